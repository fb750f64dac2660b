// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <functional>

struct wl_display;
struct wl_proxy;

// The few Wayland requests the window system's back end makes beyond Qt, on the objects of Qt's
// own connection, through the client library and the protocols' code that wayland-scanner
// generates. Everything here returns false (or does nothing) off Wayland.
namespace zorvil::ui::wayland {

// Qt's connection to the compositor, or nullptr off Wayland.
wl_display* Display();

// Whether the compositor lists a global of that interface.
bool CompositorOffers(const char* interfaceName);

// Calls answered once the compositor has handled every request the program has made so far, as
// Qt's platform dispatches the compositor's events, without waiting for it here; never where the
// connection fails first.
void OnceCompositorHasAnswered(std::function<void()> answered);

// Gives a surface no buffer: it leaves the screen at once.
void Unmap(wl_proxy* surface);

// xdg_toplevel.set_parent: the toplevel becomes a child of the other (nullptr: of none).
bool SetParent(wl_proxy* toplevel, wl_proxy* parent);

// Marks a toplevel's surface as a modal dialog (of the toplevel it is the child of) through GTK's
// protocol (gtk_shell1), where the compositor offers it (GNOME's mutter): such a compositor places
// the dialog over its parent, keeps it in front of it and draws it as a dialog. Asked before the
// surface is first drawn, since the compositor places a window as it maps it; false where the
// compositor offers no such protocol.
bool MarkModal(wl_proxy* surface);

// Asks the compositor through xdg_activation_v1 to activate the surface, with a token for the
// program's surface that has the keyboard and a serial the compositor gave with it; false where
// the compositor offers no such protocol or has given the program no keyboard. A token is asked
// for each request, after the compositor has seen the earlier ones through: a request right
// after another is asked from where the other has put the keyboard.
bool ActivateWithToken(wl_proxy* seat, wl_proxy* surface);

} // namespace zorvil::ui::wayland
