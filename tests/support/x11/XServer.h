// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "tools/x11/XConnection.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <xcb/xcb.h>

namespace zorvil::testing {

// The tests' connection to the X server they run on, for what only the window manager knows:
// the stacking order, window states, the taskbar hint, and for asking it to do what a user would
// (close, minimize or activate a window).
class XServer : public x11::XConnection {
public:
    using x11::XConnection::XConnection;

    // The managed windows, oldest first, and the same in stacking order, bottom first.
    QList<xcb_window_t> clientList();
    QList<xcb_window_t> stackingOrder();
    // Whether the window manager stacks window above other; false unless both are managed.
    bool isStackedAbove(xcb_window_t window, xcb_window_t other);
    // The window the window manager has made active, or 0.
    xcb_window_t activeWindow();
    // The window that has the keyboard focus: a window, or 0 (None) or 1 (PointerRoot).
    xcb_window_t inputFocus();
    // Whether the keyboard focus is in the window or in one of its descendants.
    bool hasInputFocus(xcb_window_t window);
    // Whether the window and all its ancestors are mapped, so that it can be seen.
    bool isViewable(xcb_window_t window);
    // The window's own area on the screen, as the X server has it; empty once it is gone.
    QRect placeOnScreen(xcb_window_t window);
    // Where the window stands framed, as the operator sees it: its place on the screen as the X
    // server has it, grown by the frame that the window manager says it drew around it
    // (_NET_FRAME_EXTENTS); empty where either is unknown. A window manager may misreport the
    // place to the window itself, and Qt's frameGeometry() then goes with it.
    QRect frameGeometry(xcb_window_t window);
    // The part of the window's own area that its ancestors leave on the screen: all of it once it
    // is shown, less while a window manager's frame clips it (openbox draws a window being
    // restored rising from the bottom of the screen in a frame a title bar high); empty while it
    // is not viewable.
    QRect shownPlace(xcb_window_t window);
    // The entries of the taskbar that the window manager draws itself (icewm's), left to right,
    // on the screen; none where it draws none.
    QList<QRect> ownTaskbarEntries();

    // The icons the window gives window managers and taskbars to draw (_NET_WM_ICON), one image a
    // size, in the order the window lists them; none where it gives none.
    QList<QImage> netWmIcons(xcb_window_t window);
    // The pixels of an area of the screen, as the operator sees them.
    QImage screenPixels(const QRect& area);

    bool hasNetWmState(xcb_window_t window, const char* stateName);
    // The ICCCM WM_STATE: 0 withdrawn, 1 normal, 3 iconic; none before the window is managed.
    std::optional<std::uint32_t> wmState(xcb_window_t window);
    QString netWmName(xcb_window_t window);
    using x11::XConnection::isWindowOf;
    bool isWindowOf(xcb_window_t window, std::int64_t pid, const QString& caption);
    // The managed window of the process with the given caption, or 0.
    xcb_window_t findClient(std::int64_t pid, const QString& caption);
    // The same once the window manager shows it (its WM_STATE normal), waited for up to the
    // timeout (milliseconds); 0 if it is not by then.
    xcb_window_t waitForShownClient(std::int64_t pid, const QString& caption, int timeout);
    // The same, searched for anywhere in the window tree among the windows on screen, for window
    // managers that keep no client list (Weston's, on XWayland).
    xcb_window_t findViewableWindow(std::int64_t pid, const QString& caption);

    // Requests to the window manager, as a taskbar or a frame's buttons make them.
    void requestClose(xcb_window_t window);
    void requestIconify(xcb_window_t window);
    void requestActivate(xcb_window_t window);
    // Moves the window so that its frame's top left corner stands there, as a pager does.
    void requestMove(xcb_window_t window, QPoint frameTopLeft);

    // Waits until the window manager has handled every event and request that reached it
    // before: it is asked for the frame of an unmapped window of this connection's own, which it
    // answers in turn. False where it takes no such request (kwin) or has not answered within
    // the timeout.
    bool waitForWindowManager(int timeout);

private:
    QList<xcb_window_t> children(xcb_window_t parent);
    xcb_window_t findViewableWindowNamed(xcb_window_t parent, const std::string& name);
    xcb_window_t findViewableWindowBelow(xcb_window_t parent, std::int64_t pid,
                                         const std::string& caption);
    QList<std::uint32_t> propertyList(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);
    void sendToRoot(xcb_window_t window, xcb_atom_t type, std::uint32_t d0 = 0,
                    std::uint32_t d1 = 0, std::uint32_t d2 = 0);
};

} // namespace zorvil::testing
