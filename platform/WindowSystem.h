// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <functional>
#include <optional>

class QString;
class QWidget;

namespace zorvil::ui {

// What the windows ask of the window system beyond what Qt offers, grouped by who asks. Each
// platform has a back end (WindowSystemBackEnd.h picks it); QtWindowSystem is the one for a
// platform with no such notions, and the back ends build on it.
class WindowSystem {
public:
    // How the program was asked to show itself as it starts: as designed, its main window
    // maximized, or the whole program minimized.
    enum class StartRequest { AsDesigned, Maximized, Minimized };

    virtual ~WindowSystem() = default;

    // Asked by ProgramWindows as the program starts.
    // The request the program was started with, where the window system passes one on (Windows:
    // a shortcut's "Run" setting, start /max or /min); as designed elsewhere.
    virtual StartRequest startRequest() = 0;
    // Minimizes the whole program, as minimizing its main window does.
    virtual void minimizeProgram(QWidget* mainWindow) = 0;

    // Asked by Activation.

    // Brings a window to the front and gives it the keyboard, as far as the window system lets a
    // program do so.
    virtual void activate(QWidget* window) = 0;

    // Asked by FormWindow.
    // Leaves a window out of the taskbar, so that the program keeps a single entry. Asked before
    // every show of the window.
    virtual void keepOutOfTaskbar(QWidget* window) = 0;
    // The program has hidden (closed) the window: told once it is hidden. The back ends hear of a
    // window's events only through FormWindow, in its order.
    virtual void windowHidden(QWidget* window) = 0;

    // Asked by ProgramWindows.
    // Where the window system has an application window of the program's own (Windows): a window
    // that carries the program's single taskbar entry, labelled with the application title, and
    // owns its windows, each side window from when it is first kept out of the taskbar. Puts the
    // main window under it too, so that the main window has no entry of its own and minimizing it
    // minimizes the whole program, which the entry brings back whole; and answers true. False
    // where there is none: the main window keeps the entry, and the program minimizes the other
    // windows with it itself.
    virtual bool ownByApplicationWindow(QWidget* mainWindow) = 0;

    // Asked by FrameFitting.
    // Asks now for the frame the window manager will put around the window, so that the answer
    // is in by the time the window is first shown.
    virtual void askForFrame(QWidget* window) = 0;
    // The frame a window about to be shown for the first time is expected to get; none where the
    // window system does not say before the window is framed.
    virtual std::optional<QMargins> expectedFrame(QWidget* window) = 0;
    // Where the window's frame stands on the screen, as the window system has it (Qt's own
    // notion may lag behind what some window managers did).
    virtual QPoint framePosition(QWidget* window) = 0;
    // The frame around a window that has been framed, as the window system measures the window's
    // outer rectangle; and a window with that frame moved so that the frame's outer corner is at a
    // screen position, one that framePosition gives among them.
    virtual QMargins frame(QWidget* window) = 0;
    virtual void placeFrame(QWidget* window, QPoint position, const QMargins& frame) = 0;

    // Asked by ErrorBox.
    // Sees to it that a modal box being opened reaches the screen and the keyboard, even where
    // the window manager fails to show it or to give it the keyboard.
    virtual void watchModal(QWidget* box) = 0;
    // Takes an answered modal box off the screen at once, ahead of Qt closing it.
    virtual void unmapAtOnce(QWidget* box) = 0;

    // Shows a text in the window system's own modal error box, where it has one (Windows): titled
    // as given, with the error icon and one OK button, in front of the owner (where there is one).
    // While it is up, none of the program's windows takes input, and they go on repainting. Returns
    // true once it has been answered, with the owner active again; false at once where there is no
    // such box.
    virtual bool showErrorBox(QWidget* owner, const QString& title, const QString& text) = 0;

    // Asked by MinimizeTogether.
    // For minimizing the program's windows with its main window: whether a window is minimized as
    // the window system has it (Qt takes a window it asked to minimize as minimized); the windows
    // as they are stacked, bottom first; and bringing a window back, from minimized or hidden,
    // without giving it the keyboard.
    virtual bool isMinimized(QWidget* window) = 0;
    // Whether the window system tells the program that a window was minimized or restored. Where
    // it does not (Wayland), the program hears only of a minimize that Qt asks for, its own or its
    // window decorations', and takes a minimized window as restored once it is active again.
    virtual bool tellsMinimizing() = 0;
    // Calls then once every activation the window system sent before now has reached the windows
    // (as QEvent::WindowActivate), so that an activation already under way when a window was
    // minimized is not taken for its restore.
    virtual void afterActivationsUnderWay(std::function<void()> then) = 0;
    virtual QList<QWidget*> stackingOrder(const QList<QWidget*>& windows) = 0;
    virtual void showWithoutActivating(QWidget* window) = 0;

    // Asked by RepaintOnUncover.
    // Calls uncovered whenever a part of the window that other windows covered is uncovered
    // without the window system exposing the window for it, as it does elsewhere. One watcher per
    // window: a later one takes the place of the earlier.
    virtual void watchUncovering(QWidget* window, std::function<void()> uncovered) = 0;
};

} // namespace zorvil::ui
