// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "platform/QtWindowSystem.h"

#include <QWidget>
#include <QWindow>

namespace zorvil::ui {

namespace {

// Answers each request with a plain QWidget or QWindow call, or with an empty body, false or
// nullopt where the caller must manage without. The object keeps no state, so the methods need no
// order among themselves. frame and placeFrame do need a window whose QWindow already exists,
// since they use windowHandle() unchecked.
constexpr const char* kShowWithoutActivating = "_q_showWithoutActivating";

} // namespace

WindowSystem::StartRequest QtWindowSystem::startRequest() {
    return StartRequest::AsDesigned;
}

void QtWindowSystem::minimizeProgram(QWidget* mainWindow) {
    mainWindow->showMinimized();
}

void QtWindowSystem::activate(QWidget* window) {
    window->raise();
    window->activateWindow();
}

void QtWindowSystem::keepOutOfTaskbar(QWidget*) {}

void QtWindowSystem::windowHidden(QWidget*) {}

bool QtWindowSystem::ownByApplicationWindow(QWidget*) {
    return false;
}

void QtWindowSystem::askForFrame(QWidget*) {}

std::optional<QMargins> QtWindowSystem::expectedFrame(QWidget*) {
    return std::nullopt;
}

QPoint QtWindowSystem::framePosition(QWidget* window) {
    return window->frameGeometry().topLeft();
}

QMargins QtWindowSystem::frame(QWidget* window) {
    return window->windowHandle()->frameMargins();
}

// The margins go unused because setFramePosition takes the frame's outer corner itself, the same
// point framePosition returns.
void QtWindowSystem::placeFrame(QWidget* window, QPoint position, const QMargins&) {
    window->windowHandle()->setFramePosition(position);
}

void QtWindowSystem::watchModal(QWidget*) {}

void QtWindowSystem::unmapAtOnce(QWidget*) {}

bool QtWindowSystem::showErrorBox(QWidget*, const QString&, const QString&) {
    return false;
}

bool QtWindowSystem::isMinimized(QWidget* window) {
    return window->isMinimized();
}

bool QtWindowSystem::tellsMinimizing() {
    return true;
}

// Runs then before returning, so whatever it relies on must be set up before the call.
void QtWindowSystem::afterActivationsUnderWay(std::function<void()> then) {
    then(); // activations reach the windows as Qt hears of them
}

QList<QWidget*> QtWindowSystem::stackingOrder(const QList<QWidget*>& windows) {
    return windows;
}

void QtWindowSystem::showWithoutActivating(QWidget* window) {
    // Drops only the minimized bit: maximized plus minimized (2 | 1 = 3) becomes 2, so the window
    // returns maximized. This precedes the visibility check because Qt counts a minimized window
    // as visible.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    if (window->isVisible())
        return;
    // Qt hands Qt::WA_ShowWithoutActivating to the native window as this property, but only when
    // it makes the native window; a window shown before has it set here.
    QWindow* handle = window->windowHandle();
    // Invalid if the property was unset; writing that back removes it again, so later shows
    // activate as before.
    const QVariant asked = handle ? handle->property(kShowWithoutActivating) : QVariant();
    if (handle)
        handle->setProperty(kShowWithoutActivating, true);
    window->show();
    if (handle)
        handle->setProperty(kShowWithoutActivating, asked);
}

void QtWindowSystem::watchUncovering(QWidget*, std::function<void()>) {}

} // namespace zorvil::ui
