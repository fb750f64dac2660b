// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

namespace zorvil::app {

// Chooses the window system before the application object is made: X11 where the session offers
// an X server and the user has named no platform (QT_QPA_PLATFORM, or -platform over it), since
// only there can the program keep to one taskbar entry and place its windows; else Qt's choice.
// Only where Qt runs on X11 at all: on Windows and macOS the platform is always Qt's choice.
void PreferX11Platform();

} // namespace zorvil::app
