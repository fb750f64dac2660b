// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "tests/support/FakeWindowSystem.h"

#include <QWindow>
#include <algorithm>

namespace zorvil::testing {

FakeWindowSystem::FakeWindowSystem() : inPlace_(*this) {}

bool FakeWindowSystem::isFramed(const QWidget* window) const {
    return window->windowHandle() && window->windowHandle()->isExposed();
}

QRect FakeWindowSystem::outerRect(const QWidget* window) const {
    const QRect client = window->geometry();
    return isFramed(window) ? client.marginsAdded(actualFrame) : client;
}

void FakeWindowSystem::activate(QWidget* window) {
    activated.append(window);
    if (!answersActivationLater)
        QtWindowSystem::activate(window);
}

std::optional<QMargins> FakeWindowSystem::expectedFrame(QWidget*) {
    return expectedFrameAnswer;
}

QPoint FakeWindowSystem::framePosition(QWidget* window) {
    return outerRect(window).topLeft();
}

QMargins FakeWindowSystem::frame(QWidget* window) {
    return isFramed(window) ? actualFrame : QMargins();
}

void FakeWindowSystem::placeFrame(QWidget* window, QPoint position, const QMargins&) {
    // The window system puts the frame it gives the window there (before it is framed too),
    // whatever frame the program took off.
    window->setGeometry(
        QRect(position + QPoint(actualFrame.left(), actualFrame.top()), window->size()));
}

void FakeWindowSystem::watchModal(QWidget* box) {
    watchedModals.append(box->windowTitle());
}

void FakeWindowSystem::unmapAtOnce(QWidget* box) {
    unmappedAtOnce.append(box->windowTitle());
}

bool FakeWindowSystem::showErrorBox(QWidget* owner, const QString& title, const QString& text) {
    if (!hasOwnErrorBox)
        return false;
    errorBoxes.append({owner, title, text});
    return true;
}

bool FakeWindowSystem::isMinimized(QWidget* window) {
    return !refusesToMinimize.contains(window) && window->isMinimized();
}

QList<QWidget*> FakeWindowSystem::stackingOrder(const QList<QWidget*>& windows) {
    QList<QWidget*> ordered = windows;
    std::stable_sort(ordered.begin(), ordered.end(), [this](QWidget* a, QWidget* b) {
        return stacking.indexOf(a) < stacking.indexOf(b);
    });
    return ordered;
}

void FakeWindowSystem::showWithoutActivating(QWidget* window) {
    shownWithoutActivating.append(window);
    QtWindowSystem::showWithoutActivating(window);
}

} // namespace zorvil::testing
