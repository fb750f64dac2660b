// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "app/MinimizeTogether.h"

#include "app/OperatorInput.h"
#include "platform/Activation.h"
#include "platform/WindowSystemBackEnd.h"
#include "ui/accessible/AccessibleEvents.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace zorvil::app {

namespace {

// How long a window manager may take to minimize a window before it is taken to refuse (some never
// minimize a window that has no taskbar entry).
constexpr auto kMinimizePatience = std::chrono::milliseconds(500);

} // namespace

MinimizeTogether::MinimizeTogether(QWidget* mainWindow, QList<QWidget*> otherWindows)
    : mainWindow_(mainWindow) {
    for (QWidget* window : otherWindows)
        otherWindows_.append(window);
    mainWindow_->installEventFilter(this);
    if (!ui::TheWindowSystem().tellsMinimizing()) {
        // Qt's window hears of the minimize as Qt asks for it, whether the program asks or Qt's
        // window decorations do; Qt takes it back at once, the window system telling nothing.
        mainWindow_->winId();
        connect(mainWindow_->windowHandle(), &QWindow::windowStateChanged, this,
                [this](Qt::WindowState state) {
                    if (state == Qt::WindowMinimized && takenAlong_.isEmpty())
                        takeAlong();
                });
    }
}

MinimizeTogether::~MinimizeTogether() = default;

bool MinimizeTogether::eventFilter(QObject* watched, QEvent* event) {
    if (watched != mainWindow_)
        return QObject::eventFilter(watched, event);
    if (!ui::TheWindowSystem().tellsMinimizing()) {
        // Active again, by an activation sent after the minimize: restored.
        if (event->type() == QEvent::WindowDeactivate)
            activationIsRestore_ = true;
        else if (event->type() == QEvent::WindowActivate && !takenAlong_.isEmpty() &&
                 activationIsRestore_)
            bringBack();
    } else if (event->type() == QEvent::WindowStateChange) {
        if (mainWindow_->isMinimized())
            takeAlong();
        else if (!takenAlong_.isEmpty())
            bringBack();
    }
    return QObject::eventFilter(watched, event);
}

void MinimizeTogether::takeAlong() {
    QList<QWidget*> open;
    for (const QPointer<QWidget>& window : otherWindows_) {
        if (window && window->isVisible() && !window->isMinimized())
            open.append(window);
    }
    if (!ui::TheWindowSystem().tellsMinimizing()) {
        // Minimized along, each would come back only through a taskbar entry of its own, the
        // program never hearing of it: they leave the screen until the main window is back.
        for (QWidget* window : open) {
            takenAlong_.append(window);
            window->hide();
        }
        activationIsRestore_ = false;
        ui::TheWindowSystem().afterActivationsUnderWay([self = QPointer<MinimizeTogether>(this)] {
            if (self)
                self->activationIsRestore_ = true;
        });
        return;
    }
    for (QWidget* window : ui::TheWindowSystem().stackingOrder(open)) {
        takenAlong_.append(window);
        window->setWindowState(window->windowState() | Qt::WindowMinimized);
    }
    droppedInput_ = std::make_unique<WindowInputDrop>(takenAlong_);
    QTimer::singleShot(kMinimizePatience, this, [this] { hideTheUnminimized(); });
}

void MinimizeTogether::hideTheUnminimized() {
    if (!mainWindow_->isMinimized())
        return; // restored meanwhile
    // Off the screen all the same, as long as the main window is minimized. Qt takes a window
    // it asked to minimize as minimized, whatever the window manager did.
    for (const QPointer<QWidget>& window : takenAlong_) {
        if (window && window->isVisible() && !ui::TheWindowSystem().isMinimized(window)) {
            const ui::WholeWindowShowing whole(window);
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->hide();
        }
    }
}

void MinimizeTogether::bringBack() {
    // The window manager may activate a window it maps again before the main window is active
    // once more: a screen reader hears only that the main window is back.
    ui::SettleActivations(mainWindow_);
    // Bottom first, each without the keyboard, so that they stand as they stood; the main window,
    // the one restored, goes back in front of them all, active.
    for (const QPointer<QWidget>& window : takenAlong_) {
        if (window) {
            const ui::WholeWindowShowing whole(window);
            ui::TheWindowSystem().showWithoutActivating(window);
        }
    }
    takenAlong_.clear();
    droppedInput_.reset();
    ui::Activate(mainWindow_);
}

} // namespace zorvil::app
