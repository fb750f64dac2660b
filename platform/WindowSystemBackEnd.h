// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/WindowSystem.h"

namespace zorvil::ui {

// The window system's back end for the platform the application runs on, chosen on first use:
// X11, Wayland, Windows, or none where the platform has no notion of what the window layer asks.
WindowSystem& TheWindowSystem();

} // namespace zorvil::ui
