// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>
#include <xcb/xcb.h>

namespace zorvil::ui {

class X11Server;

// Tells when a part of a window that other top-level windows covered is uncovered, where the X
// server does not: under a compositing manager every window is drawn off-screen, and uncovering
// one sends it no Expose. While a compositing manager runs it follows the root window's children
// (the window manager's frames, any program's windows) as they are mapped, unmapped, moved,
// resized and restacked, on Qt's own connection; once a burst of such changes is in, it works out
// which part of each watched window the viewable windows stacked above it cover, and calls the
// watcher when a part that was covered is not any more.
class X11Uncovering : public QAbstractNativeEventFilter {
public:
    explicit X11Uncovering(X11Server& server);
    ~X11Uncovering() override;
    X11Uncovering(const X11Uncovering&) = delete;
    X11Uncovering& operator=(const X11Uncovering&) = delete;

    // One watcher per window: a later one takes the place of the earlier. Given up once the
    // window is destroyed.
    void watch(QWidget* window, std::function<void()> uncovered);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Watched {
        QPointer<QWidget> window;
        std::function<void()> uncovered;
        xcb_window_t frame = XCB_WINDOW_NONE; // its ancestor among the root's children
        QRegion covered;                      // in the window's own coordinates
    };

    void learnServer(xcb_window_t window);
    void follow(bool compositing);
    void look();
    xcb_window_t frameOf(xcb_window_t window) const;

    X11Server& server_;
    xcb_connection_t* connection_;
    bool serverKnown_ = false;
    // The root of the program's screen, once learned where that screen has a compositing manager's
    // selection; none: nothing to follow.
    xcb_window_t root_ = XCB_WINDOW_NONE;
    bool following_ = false;
    // Set once the root's substructure events have been asked for here: Qt never asks for them,
    // so every one that comes is this unit's, late ones included.
    bool substructureIsOurs_ = false;
    bool substructureAdded_ = false;
    QTimer burst_;
    std::vector<Watched> watched_;
};

} // namespace zorvil::ui
