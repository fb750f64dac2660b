// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "platform/BackEnds.h"
#include "platform/windows/WindowsWindowSystem.h"

namespace zorvil::ui {

std::unique_ptr<WindowSystem> MakeWindowsWindowSystem() {
    return std::make_unique<WindowsWindowSystem>();
}

} // namespace zorvil::ui
