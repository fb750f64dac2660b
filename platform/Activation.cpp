// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "platform/Activation.h"

#include "platform/WindowSystemBackEnd.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace zorvil::ui {

namespace {

// The window asked to be active, forgotten at the window system's next change of the focus
// window, whichever window that gives the focus to.
QPointer<QWidget>& Requested() {
    static QPointer<QWidget> requested;
    static const bool watching = [] {
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp,
                         [] { requested.clear(); });
        return true;
    }();
    (void)watching;
    return requested;
}

} // namespace

void Activate(QWidget* window) {
    TheWindowSystem().activate(window);
    if (!window->isActiveWindow())
        Requested() = window;
}

QWidget* CurrentWindow() {
    const QPointer<QWidget>& requested = Requested();
    if (requested && requested->isVisible())
        return requested;
    return QApplication::activeWindow();
}

} // namespace zorvil::ui
