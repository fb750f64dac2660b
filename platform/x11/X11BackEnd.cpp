// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "platform/BackEnds.h"
#include "platform/x11/X11WindowSystem.h"

namespace zorvil::ui {

std::unique_ptr<WindowSystem> MakeX11WindowSystem() {
    return X11WindowSystem::Connect();
}

} // namespace zorvil::ui
