// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/QtWindowSystem.h"
#include "platform/x11/X11Server.h"
#include "platform/x11/X11Uncovering.h"
#include "platform/x11/X11WindowManagerWatch.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <xcb/xcb.h>

namespace zorvil::ui {

// Tells of every mouse button pressed in one of the program's windows, whatever control it
// lands on.
class X11OperatorClicks : public QObject {
public:
    explicit X11OperatorClicks(std::function<void(QWindow*)> clicked);
    ~X11OperatorClicks() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QWindow*)> clicked_;
};

// The window system on X11: the window manager is told and asked through EWMH, on Qt's own
// connection to the X server. What it knows of the server and of the frame is asked once. Where
// the window manager goes away or stops answering, the program shows its windows and gives them
// the keyboard itself.
class X11WindowSystem : public QtWindowSystem {
public:
    // The back end on Qt's connection; none where Qt has no X connection.
    static std::unique_ptr<X11WindowSystem> Connect();
    explicit X11WindowSystem(xcb_connection_t* connection);

    void activate(QWidget* window) override;
    void keepOutOfTaskbar(QWidget* window) override;
    void askForFrame(QWidget* window) override;
    std::optional<QMargins> expectedFrame(QWidget* window) override;
    QPoint framePosition(QWidget* window) override;
    void watchModal(QWidget* box) override;
    bool isMinimized(QWidget* window) override;
    QList<QWidget*> stackingOrder(const QList<QWidget*>& windows) override;
    void showWithoutActivating(QWidget* window) override;
    void watchUncovering(QWidget* window, std::function<void()> uncovered) override;

private:
    friend class X11ModalReach;

    // The server learned at the first request, and the window manager watched from then on.
    void learnServer(xcb_window_t window);
    std::optional<QMargins> readFrame(xcb_connection_t* connection, xcb_window_t window) const;
    std::optional<QMargins> waitForFrame(xcb_window_t window, std::chrono::milliseconds patience);

    // The window the program is working in: the box in front, else the window last activated,
    // else Qt's active window.
    QWidget* workingWindow() const;
    // Whether the keyboard is with none of the windows of other programs: nowhere, on the root,
    // or in one of the program's own windows. Only then does the program take it itself.
    bool keyboardIsFree() const;
    // Gives a window the keyboard and the top of the stack straight away, where it is on screen.
    bool takeKeyboard(QWidget* window);
    // A window manager that did not give the keyboard to a window the program asked it to
    // activate: the program gives it the keyboard itself. Once the window has had the keyboard,
    // or the operator has clicked elsewhere, wherever the keyboard goes next is the operator's
    // doing or the window manager's.
    void insistOnActivation(QWidget* window, int turnsLeft);
    // Qt has taken another window for the one with the keyboard than the one the server gives
    // the keys to, among the program's windows: the server's is given the keyboard again.
    void keepKeysWithFocus();
    // The window manager has gone: the windows it was asked to map but never did are mapped, and
    // the keyboard goes to the window the program is working in.
    void takeOver();
    // Maps a window that a window manager which does not answer holds on to past it, unmanaged
    // and without a frame, until a window manager is at work again and is handed it back.
    void mapPast(QWidget* window);
    // A window manager at work again: the windows mapped past it are mapped anew for it to
    // frame, the one with the keyboard asked to be active again.
    void handBack();
    // A window manager that has just started, at work on the windows already on the screen: once
    // it has taken on the window the program works in, that window is asked to be active again,
    // and given the keyboard should the window manager leave it nowhere.
    void lookAtTakingOn();

    X11Server server_; // shared with the window manager's watch and the uncovering
    xcb_connection_t* connection_;
    std::unique_ptr<X11WindowManagerWatch> windowManager_; // from the server's learning on
    std::unique_ptr<X11OperatorClicks> clicks_;            // likewise

    // The window manager frames the program's windows alike: the first window made asks, and its
    // answer is expected for every window.
    QPointer<QWidget> frameAskedOf_;
    std::optional<QMargins> frame_;
    bool waitedForFrame_ = false;

    // The window last asked to be activated, whether it has had the keyboard since, and whether
    // the operator has clicked into another of the program's windows since.
    QPointer<QWidget> activated_;
    bool activationAnswered_ = false;
    bool clickedElsewhere_ = false;
    // The last of the program's windows that Qt has been told got the keyboard.
    xcb_window_t lastFocusedHeard_ = XCB_WINDOW_NONE;

    // The windows mapped past a window manager that did not answer.
    QList<QPointer<QWidget>> mappedPast_;

    // Whether there was no window manager, or it went away, since one was last at work; and the
    // looks at a new one taking on the windows.
    bool windowManagerWasGone_ = false;
    QTimer takingOn_;
    int takingOnLooks_ = 0;
    int framedLooks_ = 0;

    std::unique_ptr<X11Uncovering> uncovering_; // from the first window watched
};

} // namespace zorvil::ui
