// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/WindowSystem.h"

#include <memory>

namespace zorvil::ui {

// The back ends' makers, each defined in its back end's folder and linked in where the back end
// is built: the choice (WindowSystemBackEnd.cpp) knows them by these names alone.

// On Qt's X connection; none where Qt has no X connection.
std::unique_ptr<WindowSystem> MakeX11WindowSystem();
std::unique_ptr<WindowSystem> MakeWaylandWindowSystem();
std::unique_ptr<WindowSystem> MakeWindowsWindowSystem();

} // namespace zorvil::ui
