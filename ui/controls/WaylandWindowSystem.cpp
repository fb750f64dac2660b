// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/controls/WaylandWindowSystem.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <dlfcn.h>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client-protocol.h>

namespace zorvil::ui {

namespace {

// The Wayland client library as Qt's Wayland platform has loaded it. The program links none, so
// that on X11 it loads none; the calls are those that wl_surface_attach and wl_surface_commit
// (inline in the protocol header) make.
struct WaylandClient {
    decltype(&wl_proxy_marshal_flags) marshalFlags = nullptr;
    decltype(&wl_proxy_get_version) version = nullptr;
};

const WaylandClient* LoadedWaylandClient() {
    static const WaylandClient client = [] {
        WaylandClient loaded;
        if (void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD)) {
            loaded.marshalFlags = reinterpret_cast<decltype(&wl_proxy_marshal_flags)>(
                dlsym(library, "wl_proxy_marshal_flags"));
            loaded.version = reinterpret_cast<decltype(&wl_proxy_get_version)>(
                dlsym(library, "wl_proxy_get_version"));
            dlclose(library); // Qt's platform keeps it loaded
        }
        return loaded;
    }();
    return client.marshalFlags && client.version ? &client : nullptr;
}

} // namespace

void WaylandWindowSystem::unmapAtOnce(QWidget* box) {
    QWindow* handle = box->windowHandle();
    if (!handle)
        return;
    const WaylandClient* client = LoadedWaylandClient();
    auto* surface = static_cast<wl_proxy*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", handle));
    if (!client || !surface)
        return;
    const std::uint32_t version = client->version(surface);
    client->marshalFlags(surface, WL_SURFACE_ATTACH, nullptr, version, 0, nullptr, 0, 0);
    client->marshalFlags(surface, WL_SURFACE_COMMIT, nullptr, version, 0);
}

} // namespace zorvil::ui
