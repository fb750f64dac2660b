// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "platform/wayland/WaylandProtocol.h"

#include <QGuiApplication>
#include <cstring>
#include <gtk-shell-client-protocol.h>
#include <memory>
#include <qpa/qplatformnativeinterface.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>
#include <wayland-client.h>
#include <xdg-activation-v1-client-protocol.h>
#include <xdg-shell-client-protocol.h>

namespace zorvil::ui::wayland {

namespace {

// An event queue of this program's own on Qt's connection: the events for the objects made on
// it are dispatched only while this waits for them, never among those Qt's platform handles.
class Queue {
public:
    explicit Queue(wl_display* display)
        : display_(display), queue_(wl_display_create_queue(display)) {}
    ~Queue() {
        for (void* wrapper : wrappers_)
            wl_proxy_wrapper_destroy(wrapper);
        wl_event_queue_destroy(queue_);
    }
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    // The object as seen from this queue: the objects it makes come to this queue.
    template <typename Object> Object* wrap(Object* object) {
        void* wrapper = wl_proxy_create_wrapper(object);
        wl_proxy_set_queue(static_cast<wl_proxy*>(wrapper), queue_);
        wrappers_.push_back(wrapper);
        return static_cast<Object*>(wrapper);
    }
    // Until the compositor has handled every request so far, and their events are dispatched.
    bool roundtrip() { return wl_display_roundtrip_queue(display_, queue_) >= 0; }

private:
    wl_display* display_;
    wl_event_queue* queue_;
    std::vector<void*> wrappers_;
};

// The global of one interface, as the registry lists it.
struct Listing {
    const char* interfaceName;
    std::uint32_t name = 0; // none listed
    std::uint32_t version = 0;
};

const wl_registry_listener kListingListener = {
    [](void* data, wl_registry*, std::uint32_t name, const char* interface, std::uint32_t version) {
        auto* listing = static_cast<Listing*>(data);
        if (std::strcmp(interface, listing->interfaceName) == 0) {
            listing->name = name;
            listing->version = version;
        }
    },
    [](void*, wl_registry*, std::uint32_t) {},
};

// The registry, on the queue, once it has listed the globals; the caller destroys it.
wl_registry* ListGlobals(Queue& queue, wl_display* display, Listing& listing) {
    wl_registry* registry = wl_display_get_registry(queue.wrap(display));
    wl_registry_add_listener(registry, &kListingListener, &listing);
    queue.roundtrip();
    return registry;
}

const xdg_activation_token_v1_listener kTokenListener = {
    [](void* data, xdg_activation_token_v1*, const char* text) {
        *static_cast<std::string*>(data) = text;
    },
};

// Where the compositor has put the keyboard among the program's surfaces, as a keyboard made now
// hears it: a compositor tells a new keyboard of the client it has focused at once.
struct Focus {
    wl_surface* surface = nullptr;
    std::uint32_t serial = 0;
};

const wl_keyboard_listener kFocusListener = {
    [](void*, wl_keyboard*, std::uint32_t, std::int32_t keymap, std::uint32_t) { close(keymap); },
    [](void* data, wl_keyboard*, std::uint32_t serial, wl_surface* surface, wl_array*) {
        auto* focus = static_cast<Focus*>(data);
        focus->surface = surface;
        focus->serial = serial;
    },
    [](void* data, wl_keyboard*, std::uint32_t, wl_surface*) {
        static_cast<Focus*>(data)->surface = nullptr;
    },
    [](void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {},
    [](void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
       std::uint32_t) {},
    [](void*, wl_keyboard*, std::int32_t, std::int32_t) {},
};

const wl_callback_listener kAnsweredListener = {
    [](void* data, wl_callback* callback, std::uint32_t) {
        const std::unique_ptr<std::function<void()>> answered(
            static_cast<std::function<void()>*>(data));
        wl_callback_destroy(callback);
        (*answered)();
    },
};

} // namespace

wl_display* Display() {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    return static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
}

bool CompositorOffers(const char* interfaceName) {
    wl_display* display = Display();
    if (!display)
        return false;
    Queue queue(display);
    Listing listing{interfaceName};
    wl_registry_destroy(ListGlobals(queue, display, listing));
    return listing.name != 0;
}

void OnceCompositorHasAnswered(std::function<void()> answered) {
    wl_display* display = Display();
    if (!display)
        return;
    // On the display's own queue, which Qt's platform reads and dispatches with its other events:
    // a queue of this program's own would have to be waited on.
    wl_callback* callback = wl_display_sync(display);
    wl_callback_add_listener(callback, &kAnsweredListener,
                             new std::function<void()>(std::move(answered)));
    wl_display_flush(display);
}

void Unmap(wl_proxy* surface) {
    if (!surface)
        return;
    auto* onScreen = reinterpret_cast<wl_surface*>(surface);
    wl_surface_attach(onScreen, nullptr, 0, 0);
    wl_surface_commit(onScreen);
}

bool SetParent(wl_proxy* toplevel, wl_proxy* parent) {
    if (!toplevel)
        return false;
    xdg_toplevel_set_parent(reinterpret_cast<xdg_toplevel*>(toplevel),
                            reinterpret_cast<xdg_toplevel*>(parent));
    return true;
}

bool MarkModal(wl_proxy* surface) {
    wl_display* display = Display();
    if (!display || !surface)
        return false;
    Queue queue(display);
    Listing listing{gtk_shell1_interface.name};
    wl_registry* registry = ListGlobals(queue, display, listing);
    if (listing.name != 0) {
        auto* shell = static_cast<gtk_shell1*>(
            wl_registry_bind(registry, listing.name, &gtk_shell1_interface, 1));
        gtk_surface1* marked =
            gtk_shell1_get_gtk_surface(shell, reinterpret_cast<wl_surface*>(surface));
        gtk_surface1_set_modal(marked);
        // Neither has a destructor at version 1: the compositor keeps both, and the surface's
        // mark with them, for as long as the surface lives; this side forgets them, its client
        // library dropping what the compositor sends them.
        gtk_surface1_destroy(marked);
        gtk_shell1_destroy(shell);
    }
    wl_registry_destroy(registry);
    wl_display_flush(display);
    return listing.name != 0;
}

bool ActivateWithToken(wl_proxy* seat, wl_proxy* surface) {
    wl_display* display = Display();
    if (!display || !seat || !surface)
        return false;
    // Every object here is made, used and destroyed in this call, each round trip waiting for
    // the compositor to have handled what came before, the previous call's activation included.
    Queue queue(display);
    Listing listing{xdg_activation_v1_interface.name};
    wl_registry* registry = ListGlobals(queue, display, listing);
    bool asked = false;
    if (listing.name != 0) {
        auto* activation = static_cast<xdg_activation_v1*>(
            wl_registry_bind(registry, listing.name, &xdg_activation_v1_interface, 1));

        Focus focus;
        auto* seatOnQueue = queue.wrap(reinterpret_cast<wl_seat*>(seat));
        wl_keyboard* keyboard = wl_seat_get_keyboard(seatOnQueue);
        wl_keyboard_add_listener(keyboard, &kFocusListener, &focus);
        queue.roundtrip();

        if (focus.surface) {
            std::string token;
            xdg_activation_token_v1* request = xdg_activation_v1_get_activation_token(activation);
            xdg_activation_token_v1_add_listener(request, &kTokenListener, &token);
            xdg_activation_token_v1_set_serial(request, focus.serial,
                                               reinterpret_cast<wl_seat*>(seat));
            xdg_activation_token_v1_set_surface(request, focus.surface);
            xdg_activation_token_v1_commit(request);
            queue.roundtrip();
            xdg_activation_token_v1_destroy(request);
            if (!token.empty()) {
                xdg_activation_v1_activate(activation, token.c_str(),
                                           reinterpret_cast<wl_surface*>(surface));
                asked = true;
            }
        }

        if (wl_keyboard_get_version(keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
            wl_keyboard_release(keyboard);
        else
            wl_keyboard_destroy(keyboard);
        xdg_activation_v1_destroy(activation);
    }
    wl_registry_destroy(registry);
    wl_display_flush(display);
    return asked;
}

} // namespace zorvil::ui::wayland
