// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <vector>
#include <xcb/xcb.h>

namespace zorvil::ui {

// What the X11 back end knows of the X server, learned once and shared by its parts
// (X11WindowSystem, X11WindowManagerWatch, X11Uncovering): Qt's connection, the root of the
// program's screen, the atoms they name, what the window manager supports and where XFIXES' events
// start. Learned at the first request that needs it: every answer is a round trip, which the
// windows' first shows would otherwise wait for again and again.
class X11Server {
public:
    struct Atoms {
        xcb_atom_t wmState = XCB_ATOM_NONE;             // _NET_WM_STATE
        xcb_atom_t icccmState = XCB_ATOM_NONE;          // WM_STATE
        xcb_atom_t skipTaskbar = XCB_ATOM_NONE;         // _NET_WM_STATE_SKIP_TASKBAR
        xcb_atom_t frameExtents = XCB_ATOM_NONE;        // _NET_FRAME_EXTENTS
        xcb_atom_t requestFrameExtents = XCB_ATOM_NONE; // _NET_REQUEST_FRAME_EXTENTS
        xcb_atom_t supported = XCB_ATOM_NONE;           // _NET_SUPPORTED
        xcb_atom_t supportingCheck = XCB_ATOM_NONE;     // _NET_SUPPORTING_WM_CHECK
        xcb_atom_t activeWindow = XCB_ATOM_NONE;        // _NET_ACTIVE_WINDOW
        xcb_atom_t clientList = XCB_ATOM_NONE;          // _NET_CLIENT_LIST
        xcb_atom_t clientListStacking = XCB_ATOM_NONE;  // _NET_CLIENT_LIST_STACKING
        xcb_atom_t userTime = XCB_ATOM_NONE;            // _NET_WM_USER_TIME
        xcb_atom_t userTimeWindow = XCB_ATOM_NONE;      // _NET_WM_USER_TIME_WINDOW
        // The compositing manager's selection of the root's screen, _NET_WM_CM_S<screen>; none
        // where the root is on no screen of the setup.
        xcb_atom_t compositingManager = XCB_ATOM_NONE;
    };

    explicit X11Server(xcb_connection_t* connection) : connection_(connection) {}
    X11Server(const X11Server&) = delete;
    X11Server& operator=(const X11Server&) = delete;

    xcb_connection_t* connection() const { return connection_; }

    // Learns the server from one of the program's windows, which names the root, on the first
    // call: the atoms, the root and XFIXES in one round trip, the window manager's supported
    // features in a second. Later calls do nothing.
    void learn(xcb_window_t window);

    // Until learned: no root, no atoms, nothing supported.
    xcb_window_t root() const { return root_; }
    const Atoms& atoms() const { return atoms_; }
    // Whether the window manager names the feature among those it supports (_NET_SUPPORTED), as
    // it did when the server was learned.
    bool supports(xcb_atom_t feature) const;
    std::uint8_t xfixesFirstEvent() const { return xfixesFirstEvent_; } // 0: no XFIXES

private:
    xcb_connection_t* connection_;
    bool known_ = false;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    Atoms atoms_;
    std::vector<xcb_atom_t> supported_;
    std::uint8_t xfixesFirstEvent_ = 0;
};

} // namespace zorvil::ui
