// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace zorvil::ui {

// Brings a window to the front and asks the window system to make it active. Until the window
// system has answered, the program treats it as the active window: a box opened meanwhile
// belongs to it, and moving on from it starts from it.
void Activate(QWidget* window);

// The window the program is working in: the one it has just asked to be active while the window
// system has not answered yet, else the active window (or nullptr).
QWidget* CurrentWindow();

} // namespace zorvil::ui
