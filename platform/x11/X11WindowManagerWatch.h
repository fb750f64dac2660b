// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractNativeEventFilter>
#include <functional>
#include <vector>
#include <xcb/xcb.h>

namespace zorvil::ui {

class X11Server;

// Whether a window manager runs on the X server, and whether it is at work: one that has stopped
// (hung) holds on to every request to map or activate a window without doing anything. It hears
// of the window manager through the events Qt reads on its connection, and of each of the
// program's windows getting the keyboard.
class X11WindowManagerWatch : public QAbstractNativeEventFilter {
public:
    // Watching starts at once, on a server already learned; `gone` runs whenever the window
    // manager goes away, `back` whenever one is at work again after it was taken as not
    // answering, or after none was there, and `focused` whenever one of the program's windows
    // gets the keyboard.
    X11WindowManagerWatch(const X11Server& server, std::function<void()> gone,
                          std::function<void()> back, std::function<void(xcb_window_t)> focused);
    ~X11WindowManagerWatch() override;
    X11WindowManagerWatch(const X11WindowManagerWatch&) = delete;
    X11WindowManagerWatch& operator=(const X11WindowManagerWatch&) = delete;

    bool isPresent() const { return checkWindow_ != XCB_WINDOW_NONE; }
    // Present and, as far as the program has seen, handling its requests. One taken as not
    // answering is looked at afresh: the signs of its work may have changed since without the
    // program having heard of it yet.
    bool isAnswering();
    // A request went unanswered: until the window manager is seen at work again, it is taken as
    // not answering.
    void noteUnanswered();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // Follows the window manager the root names now: EWMH has it keep a window that names itself,
    // which goes with it. A name left behind by one that died names no such window.
    void follow();
    // Seen at work: answering from now on.
    void seenAtWork();
    // The root properties that only a window manager at work changes, as they stand.
    std::vector<std::vector<xcb_window_t>> readWorkSigns() const;
    // Asks the window manager for something it answers whenever it is at work, however idle:
    // the frame it would give a window of the program's that is never shown. One that has hung
    // answers once it goes on, though it may change none of the root's properties then.
    void askForAnswer();

    const X11Server& server_;
    std::function<void()> gone_;
    std::function<void()> back_;
    std::function<void(xcb_window_t)> focused_;
    xcb_window_t checkWindow_ = XCB_WINDOW_NONE;
    bool answering_ = true;
    std::vector<std::vector<xcb_window_t>> signsWhenUnanswered_;
    xcb_window_t probe_ = XCB_WINDOW_NONE; // made at the first request unanswered
};

} // namespace zorvil::ui
