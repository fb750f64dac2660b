// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "platform/BackEnds.h"
#include "platform/wayland/WaylandWindowSystem.h"

namespace zorvil::ui {

std::unique_ptr<WindowSystem> MakeWaylandWindowSystem() {
    return std::make_unique<WaylandWindowSystem>();
}

} // namespace zorvil::ui
