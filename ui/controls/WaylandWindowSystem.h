// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "ui/controls/WindowSystem.h"

namespace zorvil::ui {

// The window system on Wayland, which gives a client no say over the taskbar or the frame.
class WaylandWindowSystem : public WindowSystem {
public:
    // A compositor that fades closing windows out (Weston) gives the keyboard back to the window
    // beneath only once the fade is over, and drops the keys typed meanwhile; a surface unmapped
    // (given no buffer) before it is destroyed has nothing to fade.
    void unmapAtOnce(QWidget* box) override;
};

} // namespace zorvil::ui
