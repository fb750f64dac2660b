// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "app/PlatformChoice.h"

#include <QByteArray>

namespace zorvil::app {

namespace {

// Qt runs on X11 (its xcb platform) only on the Unix-like systems other than macOS. Elsewhere an
// X server in DISPLAY is none of Qt's business: Wine, for one, hands DISPLAY to the Windows
// programs it runs, and naming xcb there would leave Qt with no platform it can load.
constexpr bool kQtRunsOnX11 =
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    true;
#else
    false;
#endif

} // namespace

void PreferX11Platform() {
    if (!kQtRunsOnX11)
        return;
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
}

} // namespace zorvil::app
