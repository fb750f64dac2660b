// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "bench/startup/MapWatcher.h"

#include "bench/startup/Fail.h"
#include "tools/x11/XConnection.h"

#include <cstdlib>
#include <poll.h>

namespace zorvil::bench {

MapWatcher::MapWatcher(const std::string& caption)
    : caption_(caption), thread_([this] { watch(); }) {
    std::unique_lock lock(mutex_);
    while (!listening_)
        listeningChanged_.wait(lock);
}

MapWatcher::~MapWatcher() {
    running_ = false;
    thread_.join();
}

void MapWatcher::expect(pid_t pid, std::function<double()> atMapping) {
    std::lock_guard lock(mutex_);
    pid_ = pid;
    atMapping_ = std::move(atMapping);
    mapped_.reset();
}

std::optional<MapWatcher::Mapping> MapWatcher::mapped() const {
    std::lock_guard lock(mutex_);
    return mapped_;
}

void MapWatcher::watch() {
    x11::XConnection x;
    if (!x.isConnected())
        Fail("cannot connect to the X server (is DISPLAY set?)");
    xcb_connection_t* connection = x.connection();
    // Interned before any program starts, so that no request waits on them while one does.
    x.atom("_NET_WM_NAME");
    x.atom("_NET_WM_PID");
    x.atom("UTF8_STRING");
    const std::uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, x.root(), XCB_CW_EVENT_MASK, &rootMask);
    x.sync();
    {
        std::lock_guard lock(mutex_);
        listening_ = true;
    }
    listeningChanged_.notify_all();

    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (running_) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            if (xcb_connection_has_error(connection))
                Fail("lost the X server");
            poll(&descriptor, 1, 20);
            continue;
        }
        // Dated as it is read: this thread does nothing else while the program starts.
        const Clock::time_point seen = Clock::now();
        const auto type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            // Each new top-level window is watched itself too: once the window manager has
            // reparented it, its own mapping is no longer reported on the root window.
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(connection, created->window, XCB_CW_EVENT_MASK, &mask);
            xcb_flush(connection);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            std::function<double()> atMapping;
            {
                std::lock_guard lock(mutex_);
                if (!mapped_)
                    atMapping = atMapping_;
            }
            if (atMapping) {
                const double figure = atMapping();
                if (isExpectedWindow(x, map->window)) {
                    std::lock_guard lock(mutex_);
                    if (!mapped_)
                        mapped_ = Mapping{seen, figure};
                }
            }
        }
        std::free(event);
    }
}

bool MapWatcher::isExpectedWindow(x11::XConnection& x, xcb_window_t window) const {
    pid_t expected;
    {
        std::lock_guard lock(mutex_);
        expected = pid_;
    }
    return x.isWindowOf(window, expected, caption_);
}

} // namespace zorvil::bench
