// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "bench/startup/Clock.h"
#include "bench/startup/ScreenCopy.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace zorvil::x11 {
class XConnection;
}

namespace zorvil::bench {

class DamageReports;

// Keeps a copy of the screen's pixels and notes when they change, on a thread and an X
// connection of its own. Where the server reports drawing (DamageReports) only the area drawn is
// read back and compared, so that watching costs the server next to nothing while the programs
// start; without it the whole screen is read over and over.
class ScreenWatcher {
public:
    struct Change {
        Clock::time_point time;
        Area area; // the area read back in which the change was seen
    };

    explicit ScreenWatcher(bool useDamage);
    ~ScreenWatcher();
    ScreenWatcher(const ScreenWatcher&) = delete;
    ScreenWatcher& operator=(const ScreenWatcher&) = delete;

    bool usesDamage() const;

    // Reads the whole screen once and tells whether the copy had missed anything; a watcher
    // that relies on DAMAGE checks with this that it saw every drawing.
    bool copyWasComplete();

    // Takes the screen as it is now as the empty screen each run starts from.
    void takeBaseline();
    // Waits until the screen is back to the empty screen and has stayed so for quiet.
    void waitForBaseline(Clock::duration quiet);
    // Waits until the screen has not changed for quiet.
    void waitForQuiet(Clock::duration quiet);

    // The last change at or after from that was followed by quiet, if it has been yet.
    std::optional<Clock::time_point> settledAfter(Clock::time_point from,
                                                  Clock::duration quiet) const;

    // Forgets the changes and the reads so far, for the next run.
    void clearChanges();
    std::vector<Change> changes() const;
    // How often the screen was read since clearChanges, and how long a read took on average.
    long reads() const;
    double meanReadMilliseconds() const;

private:
    void watch(bool useDamage);
    void watchDamage(x11::XConnection& x, const DamageReports& damage, const Area& screen);
    void checkCopyIfAsked(x11::XConnection& x, const Area& screen);
    // Reads the area back and compares it with the copy; a change is dated to when, and counted
    // as one of the screen's changes unless only the copy is being checked.
    void read(x11::XConnection& x, const Area& area, Clock::time_point when, bool record = true);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool usesDamage_ = false;
    std::optional<ScreenCopy> current_;
    std::optional<ScreenCopy> baseline_;
    std::vector<Change> changes_;
    Clock::time_point lastChange_{};
    Clock::time_point lastPoll_{};
    long polls_ = 0;
    long reads_ = 0;
    long changeCount_ = 0;
    long completedChecks_ = 0;
    bool lastCheckMissed_ = false;
    std::atomic<bool> checkRequested_{false};
    Clock::duration readTime_{};
    std::atomic<bool> running_{true};
    std::thread thread_;
};

} // namespace zorvil::bench
