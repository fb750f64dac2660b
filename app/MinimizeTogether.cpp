// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "app/MinimizeTogether.h"

#include "ui/controls/AccessibleEvents.h"
#include "ui/controls/Activation.h"

#include <QEvent>
#include <QWidget>

namespace zorvil::app {

MinimizeTogether::MinimizeTogether(QWidget* mainWindow, QList<QWidget*> otherWindows)
    : mainWindow_(mainWindow) {
    for (QWidget* window : otherWindows)
        otherWindows_.append(window);
    mainWindow_->installEventFilter(this);
}

bool MinimizeTogether::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mainWindow_ && event->type() == QEvent::WindowStateChange) {
        if (mainWindow_->isMinimized()) {
            for (const QPointer<QWidget>& window : otherWindows_) {
                if (window && window->isVisible() && !window->isMinimized()) {
                    window->setWindowState(window->windowState() | Qt::WindowMinimized);
                    minimizedWithMain_.append(window);
                }
            }
        } else if (!minimizedWithMain_.isEmpty()) {
            // The window manager activates each window it maps again, and then the main window
            // once more: a screen reader hears only that the main window is back.
            ui::SettleActivations(mainWindow_);
            for (const QPointer<QWidget>& window : minimizedWithMain_) {
                if (window && window->isVisible())
                    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            }
            minimizedWithMain_.clear();
            // The window manager raises and focuses each window it maps again; the main window
            // was the one restored, so it goes back in front and active.
            ui::Activate(mainWindow_);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zorvil::app
