// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/controls/WindowSystem.h"

#include <QWidget>

namespace zorvil::ui {

void WindowSystem::activate(QWidget* window) {
    window->raise();
    window->activateWindow();
}

void WindowSystem::keepOutOfTaskbar(QWidget*) {}

void WindowSystem::askForFrame(QWidget*) {}

std::optional<QMargins> WindowSystem::expectedFrame(QWidget*) {
    return std::nullopt;
}

void WindowSystem::unmapAtOnce(QWidget*) {}

} // namespace zorvil::ui
