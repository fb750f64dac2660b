// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "platform/WindowSystemBackEnd.h"

#include "platform/BackEnds.h"
#include "platform/QtWindowSystem.h"

#include <QGuiApplication>
#include <QPointer>
#include <memory>

namespace zorvil::ui {

namespace {

// Which back ends this build has comes from the build (platform/CMakeLists.txt).
std::unique_ptr<WindowSystem> BackEndFor(const QString& platform) {
#if defined(ZORVIL_X11_BACK_END)
    if (platform == QLatin1String("xcb")) {
        if (auto x11 = MakeX11WindowSystem())
            return x11;
    }
#endif
#if defined(ZORVIL_WAYLAND_BACK_END)
    if (platform.startsWith(QLatin1String("wayland")))
        return MakeWaylandWindowSystem();
#endif
#if defined(ZORVIL_WINDOWS_BACK_END)
    if (platform == QLatin1String("windows"))
        return MakeWindowsWindowSystem();
#endif
    (void)platform;
    return std::make_unique<QtWindowSystem>();
}

WindowSystem*& Override() {
    static WindowSystem* backEnd = nullptr;
    return backEnd;
}

} // namespace

WindowSystem& TheWindowSystem() {
    if (WindowSystem* backEnd = Override())
        return *backEnd;
    // One per application object: a test process may make another once the first is gone.
    static std::unique_ptr<WindowSystem> backEnd;
    static QPointer<QCoreApplication> madeFor;
    if (!backEnd || madeFor != QCoreApplication::instance()) {
        backEnd = BackEndFor(QGuiApplication::platformName());
        madeFor = QCoreApplication::instance();
    }
    return *backEnd;
}

ScopedWindowSystem::ScopedWindowSystem(WindowSystem& backEnd) : previous_(Override()) {
    Override() = &backEnd;
}

ScopedWindowSystem::~ScopedWindowSystem() {
    Override() = previous_;
}

} // namespace zorvil::ui
