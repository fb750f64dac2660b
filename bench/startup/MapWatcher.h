// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "bench/startup/Clock.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <xcb/xcb.h>

namespace zorvil::x11 {
class XConnection;
}

namespace zorvil::bench {

// Listens to the X server, on a thread and a connection of its own, for the mapping of the
// window with a given caption of one process: the window manager reparents it into its frame
// and then maps it. The time is the moment the server's notification is read.
class MapWatcher {
public:
    struct Mapping {
        Clock::time_point time;
        double figure; // what the expect call's function returned at the mapping
    };

    // Returns once the root window is watched, so that no program started after misses it.
    explicit MapWatcher(const std::string& caption);
    ~MapWatcher();
    MapWatcher(const MapWatcher&) = delete;
    MapWatcher& operator=(const MapWatcher&) = delete;

    // Watches for the window of this process from now on, forgetting the last one. The function
    // runs on the watcher's thread as each window is seen mapped, before its owner is asked, so
    // that a figure of the process (its CPU time) is taken as close to the mapping as can be.
    void expect(pid_t pid, std::function<double()> atMapping);
    std::optional<Mapping> mapped() const;

private:
    void watch();
    bool isExpectedWindow(x11::XConnection& x, xcb_window_t window) const;

    const std::string caption_; // UTF-8
    mutable std::mutex mutex_;
    std::condition_variable listeningChanged_;
    bool listening_ = false;
    pid_t pid_ = 0;
    std::function<double()> atMapping_;
    std::optional<Mapping> mapped_;
    std::atomic<bool> running_{true};
    std::thread thread_;
};

} // namespace zorvil::bench
