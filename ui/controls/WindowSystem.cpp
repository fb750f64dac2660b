// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/controls/WindowSystem.h"

#include <QWidget>
#include <QWindow>

namespace zorvil::ui {

namespace {

constexpr const char* kShowWithoutActivating = "_q_showWithoutActivating";

} // namespace

void WindowSystem::activate(QWidget* window) {
    window->raise();
    window->activateWindow();
}

void WindowSystem::keepOutOfTaskbar(QWidget*) {}

bool WindowSystem::ownByApplicationWindow(QWidget*) {
    return false;
}

void WindowSystem::askForFrame(QWidget*) {}

std::optional<QMargins> WindowSystem::expectedFrame(QWidget*) {
    return std::nullopt;
}

QPoint WindowSystem::framePosition(QWidget* window) {
    return window->frameGeometry().topLeft();
}

QMargins WindowSystem::frame(QWidget* window) {
    return window->windowHandle()->frameMargins();
}

void WindowSystem::placeFrame(QWidget* window, QPoint position, const QMargins&) {
    window->windowHandle()->setFramePosition(position);
}

void WindowSystem::watchModal(QWidget*) {}

void WindowSystem::unmapAtOnce(QWidget*) {}

bool WindowSystem::showErrorBox(QWidget*, const QString&, const QString&) {
    return false;
}

bool WindowSystem::isMinimized(QWidget* window) {
    return window->isMinimized();
}

bool WindowSystem::tellsMinimizing() {
    return true;
}

QList<QWidget*> WindowSystem::stackingOrder(const QList<QWidget*>& windows) {
    return windows;
}

void WindowSystem::showWithoutActivating(QWidget* window) {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    if (window->isVisible())
        return;
    // Qt hands Qt::WA_ShowWithoutActivating to the native window as this property, but only when
    // it makes the native window; a window shown before has it set here.
    QWindow* handle = window->windowHandle();
    const QVariant asked = handle ? handle->property(kShowWithoutActivating) : QVariant();
    if (handle)
        handle->setProperty(kShowWithoutActivating, true);
    window->show();
    if (handle)
        handle->setProperty(kShowWithoutActivating, asked);
}

void WindowSystem::watchUncovering(QWidget*, std::function<void()>) {}

} // namespace zorvil::ui
