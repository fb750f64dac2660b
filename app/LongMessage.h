// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

class QMessageBox;

namespace zorvil::app {

// Keeps a message box on its screen whatever the length of its text. A text that would make the
// box taller than half the screen, or that holds a word wider than the box, is shown whole in a
// read-only text area of that size instead, wrapped anywhere and scrolled, where it can be read,
// selected and copied; the box's own text stays the whole message. Call before the box is shown.
void KeepMessageOnScreen(QMessageBox& box);

} // namespace zorvil::app
