// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/controls/WaylandProtocol.h"

#include <QGuiApplication>
#include <cstring>
#include <dlfcn.h>
#include <qpa/qplatformnativeinterface.h>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <vector>
#include <wayland-client-protocol.h>

namespace zorvil::ui::wayland {

namespace {

// The calls the inline requests of the protocol header (wl_surface_attach, wl_registry_bind, ...)
// make, and the interfaces they name.
struct Library {
    decltype(&wl_proxy_marshal_flags) marshalFlags = nullptr;
    decltype(&wl_proxy_get_version) version = nullptr;
    decltype(&wl_proxy_add_listener) addListener = nullptr;
    decltype(&wl_proxy_destroy) destroy = nullptr;
    decltype(&wl_proxy_create_wrapper) createWrapper = nullptr;
    decltype(&wl_proxy_wrapper_destroy) destroyWrapper = nullptr;
    decltype(&wl_proxy_set_queue) setQueue = nullptr;
    decltype(&wl_display_create_queue) createQueue = nullptr;
    decltype(&wl_event_queue_destroy) destroyQueue = nullptr;
    decltype(&wl_display_roundtrip_queue) roundtripQueue = nullptr;
    decltype(&wl_display_flush) flush = nullptr;
    const wl_interface* registryInterface = nullptr;
    const wl_interface* keyboardInterface = nullptr;
    const wl_interface* surfaceInterface = nullptr;
    const wl_interface* seatInterface = nullptr;

    bool complete() const {
        return marshalFlags && version && addListener && destroy && createWrapper &&
               destroyWrapper && setQueue && createQueue && destroyQueue && roundtripQueue &&
               flush && registryInterface && keyboardInterface && surfaceInterface && seatInterface;
    }
};

const Library* Loaded() {
    static const Library library = [] {
        Library loaded;
        void* handle = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (!handle)
            return loaded;
        const auto load = [handle](auto& symbol, const char* name) {
            symbol =
                reinterpret_cast<std::remove_reference_t<decltype(symbol)>>(dlsym(handle, name));
        };
        load(loaded.marshalFlags, "wl_proxy_marshal_flags");
        load(loaded.version, "wl_proxy_get_version");
        load(loaded.addListener, "wl_proxy_add_listener");
        load(loaded.destroy, "wl_proxy_destroy");
        load(loaded.createWrapper, "wl_proxy_create_wrapper");
        load(loaded.destroyWrapper, "wl_proxy_wrapper_destroy");
        load(loaded.setQueue, "wl_proxy_set_queue");
        load(loaded.createQueue, "wl_display_create_queue");
        load(loaded.destroyQueue, "wl_event_queue_destroy");
        load(loaded.roundtripQueue, "wl_display_roundtrip_queue");
        load(loaded.flush, "wl_display_flush");
        load(loaded.registryInterface, "wl_registry_interface");
        load(loaded.keyboardInterface, "wl_keyboard_interface");
        load(loaded.surfaceInterface, "wl_surface_interface");
        load(loaded.seatInterface, "wl_seat_interface");
        dlclose(handle); // Qt's platform keeps it loaded
        return loaded;
    }();
    return library.complete() ? &library : nullptr;
}

template <typename Listener>
void Listen(const Library& library, wl_proxy* proxy, const Listener& listener, void* data) {
    library.addListener(proxy, reinterpret_cast<void (**)(void)>(const_cast<Listener*>(&listener)),
                        data);
}

// An event queue of this program's own on Qt's connection: the events for the objects made on
// it are dispatched only while this waits for them, never among those Qt's platform handles.
class Queue {
public:
    Queue(const Library& library, wl_display* display)
        : library_(library), display_(display), queue_(library.createQueue(display)) {}
    ~Queue() {
        for (wl_proxy* wrapper : wrappers_)
            library_.destroyWrapper(wrapper);
        library_.destroyQueue(queue_);
    }
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    // The proxy as seen from this queue: the objects it makes come to this queue.
    wl_proxy* wrap(void* proxy) {
        auto* wrapper = static_cast<wl_proxy*>(library_.createWrapper(proxy));
        library_.setQueue(wrapper, queue_);
        wrappers_.push_back(wrapper);
        return wrapper;
    }
    // Until the compositor has handled every request so far, and their events are dispatched.
    bool roundtrip() { return library_.roundtripQueue(display_, queue_) >= 0; }

private:
    const Library& library_;
    wl_display* display_;
    wl_event_queue* queue_;
    std::vector<wl_proxy*> wrappers_;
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
wl_proxy* ListGlobals(const Library& library, Queue& queue, wl_display* display, Listing& listing) {
    wl_proxy* onQueue = queue.wrap(display);
    wl_proxy* registry =
        library.marshalFlags(onQueue, WL_DISPLAY_GET_REGISTRY, library.registryInterface,
                             library.version(onQueue), 0, nullptr);
    Listen(library, registry, kListingListener, &listing);
    queue.roundtrip();
    return registry;
}

// xdg-activation-v1 as wayland-scanner would describe it; the core interfaces it names are the
// loaded library's.
struct ActivationProtocol {
    enum Activation : std::uint32_t { kDestroy, kGetActivationToken, kActivate };
    enum Token : std::uint32_t { kSetSerial, kSetAppId, kSetSurface, kCommit, kDestroyToken };

    const wl_interface* none[2] = {nullptr, nullptr};
    const wl_interface* newToken[1] = {&token};
    const wl_interface* tokenAndSurface[2];
    const wl_interface* serialAndSeat[2];
    const wl_interface* surface[1];
    const wl_message activationRequests[3] = {
        {"destroy", "", none},
        {"get_activation_token", "n", newToken},
        {"activate", "so", tokenAndSurface},
    };
    const wl_message tokenRequests[5] = {
        {"set_serial", "uo", serialAndSeat},
        {"set_app_id", "s", none},
        {"set_surface", "o", surface},
        {"commit", "", none},
        {"destroy", "", none},
    };
    const wl_message tokenEvents[1] = {{"done", "s", none}};
    const wl_interface activation = {"xdg_activation_v1", 1, 3, activationRequests, 0, nullptr};
    const wl_interface token = {"xdg_activation_token_v1", 1, 5, tokenRequests, 1, tokenEvents};

    explicit ActivationProtocol(const Library& library)
        : tokenAndSurface{nullptr, library.surfaceInterface},
          serialAndSeat{nullptr, library.seatInterface}, surface{library.surfaceInterface} {}
};

// gtk-shell as wayland-scanner would describe it, up to what this program asks, at version 1: a
// compositor sends only that version's events (each listed, since the client library must read
// every event it is sent).
struct GtkShellProtocol {
    enum Shell : std::uint32_t { kGetGtkSurface };
    enum Surface : std::uint32_t { kSetDbusProperties, kSetModal };

    const wl_interface* none[6] = {};
    const wl_interface* newSurfaceOf[2];
    const wl_message shellRequests[1] = {{"get_gtk_surface", "no", newSurfaceOf}};
    const wl_message shellEvents[1] = {{"capabilities", "u", none}};
    const wl_message surfaceRequests[2] = {
        {"set_dbus_properties", "?s?s?s?s?s?s", none},
        {"set_modal", "", none},
    };
    const wl_message surfaceEvents[1] = {{"configure", "a", none}};
    const wl_interface shell = {"gtk_shell1", 1, 1, shellRequests, 1, shellEvents};
    const wl_interface surface = {"gtk_surface1", 1, 2, surfaceRequests, 1, surfaceEvents};

    explicit GtkShellProtocol(const Library& library)
        : newSurfaceOf{&surface, library.surfaceInterface} {}
};

struct TokenListener {
    void (*done)(void* data, void* token, const char* text);
};

const TokenListener kTokenListener = {
    [](void* data, void*, const char* text) { *static_cast<std::string*>(data) = text; },
};

// Where the compositor has put the keyboard among the program's surfaces, as a keyboard made now
// hears it: a compositor tells a new keyboard of the client it has focused at once.
struct Focus {
    wl_proxy* surface = nullptr;
    std::uint32_t serial = 0;
};

const wl_keyboard_listener kFocusListener = {
    [](void*, wl_keyboard*, std::uint32_t, std::int32_t keymap, std::uint32_t) { close(keymap); },
    [](void* data, wl_keyboard*, std::uint32_t serial, wl_surface* surface, wl_array*) {
        auto* focus = static_cast<Focus*>(data);
        focus->surface = reinterpret_cast<wl_proxy*>(surface);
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

// wl_keyboard.release, a request from version 3 on.
constexpr std::uint32_t kKeyboardRelease = 0;
constexpr std::uint32_t kKeyboardReleaseSince = 3;
// xdg_toplevel.set_parent, the request after destroy.
constexpr std::uint32_t kXdgToplevelSetParent = 1;

} // namespace

wl_display* Display() {
    if (!Loaded())
        return nullptr;
    return static_cast<wl_display*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display"));
}

bool CompositorOffers(const char* interfaceName) {
    const Library* library = Loaded();
    wl_display* display = Display();
    if (!library || !display)
        return false;
    Queue queue(*library, display);
    Listing listing{interfaceName};
    library->destroy(ListGlobals(*library, queue, display, listing));
    return listing.name != 0;
}

void Unmap(wl_proxy* surface) {
    const Library* library = Loaded();
    if (!library || !surface)
        return;
    const std::uint32_t version = library->version(surface);
    library->marshalFlags(surface, WL_SURFACE_ATTACH, nullptr, version, 0, nullptr, 0, 0);
    library->marshalFlags(surface, WL_SURFACE_COMMIT, nullptr, version, 0);
}

bool SetParent(wl_proxy* toplevel, wl_proxy* parent) {
    const Library* library = Loaded();
    if (!library || !toplevel)
        return false;
    library->marshalFlags(toplevel, kXdgToplevelSetParent, nullptr, library->version(toplevel), 0,
                          parent);
    return true;
}

bool MarkModal(wl_proxy* surface) {
    const Library* library = Loaded();
    wl_display* display = Display();
    if (!library || !display || !surface)
        return false;
    Queue queue(*library, display);
    Listing listing{"gtk_shell1"};
    wl_proxy* registry = ListGlobals(*library, queue, display, listing);
    if (listing.name != 0) {
        static const GtkShellProtocol protocol(*library);
        wl_proxy* shell =
            library->marshalFlags(registry, WL_REGISTRY_BIND, &protocol.shell, 1, 0, listing.name,
                                  protocol.shell.name, std::uint32_t{1}, nullptr);
        wl_proxy* gtkSurface = library->marshalFlags(shell, GtkShellProtocol::kGetGtkSurface,
                                                     &protocol.surface, 1, 0, nullptr, surface);
        library->marshalFlags(gtkSurface, GtkShellProtocol::kSetModal, nullptr, 1, 0);
        // Neither has a destructor at version 1: the compositor keeps both, and the surface's
        // mark with them, for as long as the surface lives; this side forgets them, its client
        // library dropping what the compositor sends them.
        library->destroy(gtkSurface);
        library->destroy(shell);
    }
    library->destroy(registry);
    library->flush(display);
    return listing.name != 0;
}

bool ActivateWithToken(wl_proxy* seat, wl_proxy* surface) {
    const Library* library = Loaded();
    wl_display* display = Display();
    if (!library || !display || !seat || !surface)
        return false;
    // Every object here is made, used and destroyed in this call, each round trip waiting for
    // the compositor to have handled what came before, the previous call's activation included.
    Queue queue(*library, display);
    Listing listing{"xdg_activation_v1"};
    wl_proxy* registry = ListGlobals(*library, queue, display, listing);
    bool asked = false;
    if (listing.name != 0) {
        static const ActivationProtocol protocol(*library);
        wl_proxy* activation = library->marshalFlags(
            registry, WL_REGISTRY_BIND, &protocol.activation, 1, 0, listing.name,
            protocol.activation.name, std::uint32_t{1}, nullptr);

        Focus focus;
        wl_proxy* seatOnQueue = queue.wrap(seat);
        wl_proxy* keyboard =
            library->marshalFlags(seatOnQueue, WL_SEAT_GET_KEYBOARD, library->keyboardInterface,
                                  library->version(seatOnQueue), 0, nullptr);
        Listen(*library, keyboard, kFocusListener, &focus);
        queue.roundtrip();

        if (focus.surface) {
            std::string token;
            wl_proxy* request =
                library->marshalFlags(activation, ActivationProtocol::kGetActivationToken,
                                      &protocol.token, 1, 0, nullptr);
            Listen(*library, request, kTokenListener, &token);
            library->marshalFlags(request, ActivationProtocol::kSetSerial, nullptr, 1, 0,
                                  focus.serial, seat);
            library->marshalFlags(request, ActivationProtocol::kSetSurface, nullptr, 1, 0,
                                  focus.surface);
            library->marshalFlags(request, ActivationProtocol::kCommit, nullptr, 1, 0);
            queue.roundtrip();
            library->marshalFlags(request, ActivationProtocol::kDestroyToken, nullptr, 1,
                                  WL_MARSHAL_FLAG_DESTROY);
            if (!token.empty()) {
                library->marshalFlags(activation, ActivationProtocol::kActivate, nullptr, 1, 0,
                                      token.c_str(), surface);
                asked = true;
            }
        }

        const std::uint32_t keyboardVersion = library->version(keyboard);
        if (keyboardVersion >= kKeyboardReleaseSince)
            library->marshalFlags(keyboard, kKeyboardRelease, nullptr, keyboardVersion,
                                  WL_MARSHAL_FLAG_DESTROY);
        else
            library->destroy(keyboard);
        library->marshalFlags(activation, ActivationProtocol::kDestroy, nullptr, 1,
                              WL_MARSHAL_FLAG_DESTROY);
    }
    library->destroy(registry);
    library->flush(display);
    return asked;
}

} // namespace zorvil::ui::wayland
