// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <xcb/xcb.h>

namespace zorvil::x11 {

// A connection of the caller's own to the X server, with what both the X11 tests and the
// start-up benchmark ask of it: atoms, properties, whose window a window is. Only the standard
// library here, so that the benchmark, which measures Qt programs' memory, maps no Qt pages of
// its own that they would then share. One connection serves one thread.
class XConnection {
public:
    // To the X server DISPLAY names, or the one displayName names.
    explicit XConnection(const char* displayName = nullptr);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    bool isConnected() const { return connection_ != nullptr; }
    // For what the helpers here do not cover: events, images, extensions. The screen and the
    // root window only while connected.
    xcb_connection_t* connection() const { return connection_; }
    const xcb_screen_t& screen() const { return *screen_; }
    xcb_window_t root() const { return screen_->root; }

    // Interned once per connection: atoms do not change while the server runs.
    xcb_atom_t atom(const char* name);

    // A property of 32-bit values of the given type; empty where it is not set or the window is
    // gone.
    std::vector<std::uint32_t> property32(xcb_window_t window, xcb_atom_t property,
                                          xcb_atom_t type);
    // The window's _NET_WM_NAME, UTF-8 as it is stored.
    std::string netWmNameUtf8(xcb_window_t window);
    std::optional<std::uint32_t> netWmPid(xcb_window_t window);
    // Whether the window is the process's and has the caption (UTF-8); false once it is gone.
    bool isWindowOf(xcb_window_t window, std::int64_t pid, std::string_view caption);

    // Waits until the server has handled everything sent on this connection.
    void sync();

private:
    xcb_connection_t* connection_ = nullptr;
    const xcb_screen_t* screen_ = nullptr;
    std::map<std::string, xcb_atom_t, std::less<>> atoms_;
};

} // namespace zorvil::x11
