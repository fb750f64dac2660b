// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/WindowSystem.h"

namespace zorvil::ui {

// The window system's back end for the platform the application runs on, chosen on first use:
// X11, Wayland, Windows, or QtWindowSystem where the platform has no notion of what the windows
// ask. A ScopedWindowSystem in place comes first.
WindowSystem& TheWindowSystem();

// While it lives, TheWindowSystem() is the back end given (a test's fake); on its end the one
// before is back. Made and ended in the order of a stack, on the GUI thread.
class ScopedWindowSystem {
public:
    explicit ScopedWindowSystem(WindowSystem& backEnd);
    ~ScopedWindowSystem();
    ScopedWindowSystem(const ScopedWindowSystem&) = delete;
    ScopedWindowSystem& operator=(const ScopedWindowSystem&) = delete;

private:
    WindowSystem* previous_;
};

} // namespace zorvil::ui
