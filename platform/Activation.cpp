// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "platform/Activation.h"

#include "platform/WindowSystemBackEnd.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace zorvil::ui {

namespace {

// The windows asked to be active that the window system has not answered yet, oldest first. The
// window system answers them in order, each by a change of the focus window, and Qt may hear of
// an answer only after the program has asked again, or of the last of several answers alone: a
// change to a window asked for answers the requests up to the first for it and leaves the later
// ones waiting; a change to any other window is the window system's own (a click, a box) and ends
// them all. A change to no window (the keyboard between two windows, or with another program)
// answers none.
QList<QPointer<QWidget>>& Requested() {
    static QList<QPointer<QWidget>> requested;
    static const bool watching = [] {
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp,
                         [](QWindow* focused) {
                             if (!focused)
                                 return;
                             qsizetype answered = 0;
                             while (answered < requested.size() &&
                                    !(requested.at(answered) &&
                                      requested.at(answered)->windowHandle() == focused))
                                 ++answered;
                             if (answered == requested.size())
                                 requested.clear();
                             else
                                 requested.remove(0, answered + 1);
                         });
        return true;
    }();
    (void)watching;
    requested.removeAll(nullptr);
    return requested;
}

} // namespace

void Activate(QWidget* window) {
    // Asked for even where Qt already takes it for active: that may be a focus change Qt has not
    // heard of yet, the window system having moved the keyboard on since.
    QList<QPointer<QWidget>>& requested = Requested();
    if (requested.isEmpty() || requested.last() != window)
        requested.append(window);
    TheWindowSystem().activate(window);
}

QWidget* CurrentWindow() {
    const QList<QPointer<QWidget>>& requested = Requested();
    if (!requested.isEmpty() && requested.last()->isVisible())
        return requested.last();
    return QApplication::activeWindow();
}

} // namespace zorvil::ui
