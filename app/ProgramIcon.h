// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>

namespace zorvil::app {

// The program's own icon, the one its desktop entry names, at every size it is built into the
// program in: window managers and taskbars pick the size they draw.
QIcon ProgramIcon();

} // namespace zorvil::app
