// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

namespace zorvil::testing {

// How long a test waits for a state it checks before it gives up, by kind of wait. Each is long
// enough for a machine loaded with twice as much work as it has cores: waiting for the state
// costs nothing when the state comes quickly, so only a failing test ever waits this long.
// ZORVIL_TEST_PATIENCE, a factor (1 unless set), multiplies every one; the sanitizer build's
// test preset sets it, as the program runs several times slower there.
int Patient(int milliseconds);

// The window system's answer: the window manager or compositor mapping, activating, minimizing
// or stacking a window, the keyboard focus moving, a window exposed.
inline const int kWindowSystemTimeout = Patient(20000);
// A process started, or ended once asked to: the program, xdotool's keys all typed.
inline const int kProcessTimeout = Patient(30000);

} // namespace zorvil::testing
