// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "platform/WindowSystemBackEnd.h"

#include <QGuiApplication>
#include <QPointer>
#include <memory>

#if defined(ZORVIL_HAVE_XCB)
#include "platform/x11/X11WindowSystem.h"
#endif
#if defined(ZORVIL_HAVE_WAYLAND)
#include "platform/wayland/WaylandWindowSystem.h"
#endif
#if defined(ZORVIL_HAVE_WINDOWS)
#include "platform/windows/WindowsWindowSystem.h"
#endif

namespace zorvil::ui {

namespace {

std::unique_ptr<WindowSystem> BackEndFor(const QString& platform) {
#if defined(ZORVIL_HAVE_XCB)
    if (platform == QLatin1String("xcb")) {
        if (auto x11 = X11WindowSystem::Connect())
            return x11;
    }
#endif
#if defined(ZORVIL_HAVE_WAYLAND)
    if (platform.startsWith(QLatin1String("wayland")))
        return std::make_unique<WaylandWindowSystem>();
#endif
#if defined(ZORVIL_HAVE_WINDOWS)
    if (platform == QLatin1String("windows"))
        return std::make_unique<WindowsWindowSystem>();
#endif
    (void)platform;
    return std::make_unique<WindowSystem>();
}

} // namespace

WindowSystem& TheWindowSystem() {
    // One per application object: a test process may make another once the first is gone.
    static std::unique_ptr<WindowSystem> backEnd;
    static QPointer<QCoreApplication> madeFor;
    if (!backEnd || madeFor != QCoreApplication::instance()) {
        backEnd = BackEndFor(QGuiApplication::platformName());
        madeFor = QCoreApplication::instance();
    }
    return *backEnd;
}

} // namespace zorvil::ui
