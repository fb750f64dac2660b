// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "ui/controls/WindowSystem.h"

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <memory>
#include <xcb/xcb.h>

namespace zorvil::ui {

// The window system on X11: the window manager is told and asked through EWMH, on Qt's own
// connection to the X server. What it knows of the server and of the frame is asked once.
class X11WindowSystem : public WindowSystem {
public:
    // The back end on Qt's connection; none where Qt has no X connection.
    static std::unique_ptr<X11WindowSystem> Connect();
    explicit X11WindowSystem(xcb_connection_t* connection);

    void keepOutOfTaskbar(QWidget* window) override;
    void askForFrame(QWidget* window) override;
    std::optional<QMargins> expectedFrame(QWidget* window) override;

private:
    // The atoms, the root and the window manager's features, asked at the first request: each
    // answer is a round trip, which the windows' first shows would otherwise wait for again and
    // again.
    void learnServer(xcb_window_t window);
    std::optional<QMargins> readFrame(xcb_connection_t* connection, xcb_window_t window) const;
    std::optional<QMargins> waitForFrame(xcb_window_t window, std::chrono::milliseconds patience);

    xcb_connection_t* connection_;
    bool serverKnown_ = false;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t wmState_ = XCB_ATOM_NONE;
    xcb_atom_t skipTaskbar_ = XCB_ATOM_NONE;
    xcb_atom_t frameExtents_ = XCB_ATOM_NONE;
    xcb_atom_t requestFrameExtents_ = XCB_ATOM_NONE;
    bool takesFrameRequests_ = false;

    // The window manager frames the program's windows alike: the first window made asks, and its
    // answer is expected for every window.
    QPointer<QWidget> frameAskedOf_;
    std::optional<QMargins> frame_;
    bool frameUnanswered_ = false; // no such request taken, or no answer in time
};

} // namespace zorvil::ui
