// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

// The X requests the X11 back end makes, each a plain call on a connection.
namespace zorvil::ui::x11 {

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPtr<Reply> Owned(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

// A 32-bit property of the given type as a list; empty where it is not set.
template <typename Value>
std::vector<Value> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                            xcb_atom_t type) {
    std::vector<Value> values;
    const auto reply = Owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, 1024), nullptr));
    if (reply && reply->format == 32 && reply->type == type) {
        const auto* first = static_cast<const Value*>(xcb_get_property_value(reply.get()));
        values.assign(first, first + xcb_get_property_value_length(reply.get()) / 4);
    }
    return values;
}

// Whether the window is on the screen (mapped, and its ancestors too).
inline bool IsViewable(xcb_connection_t* connection, xcb_window_t window) {
    const auto reply = Owned(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The window that has the keyboard: a window, or XCB_NONE, or XCB_INPUT_FOCUS_POINTER_ROOT.
inline xcb_window_t InputFocus(xcb_connection_t* connection) {
    const auto reply =
        Owned(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return reply ? reply->focus : xcb_window_t{XCB_NONE};
}

// Gives a viewable window the keyboard; should it go, the keyboard goes to its parent.
inline void GiveFocus(xcb_connection_t* connection, xcb_window_t window) {
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
}

// Gives the window the keyboard afresh, by way of PointerRoot, so that its client hears of it
// again (a FocusIn) where the window had the keyboard already.
inline void GiveFocusAgain(xcb_connection_t* connection, xcb_window_t window) {
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT,
                        XCB_CURRENT_TIME);
    GiveFocus(connection, window);
    xcb_flush(connection);
}

// Maps a window past a window manager that holds on to the request without answering it:
// windows that override the redirection are mapped by the server at once, unmanaged.
inline void MapPastWindowManager(xcb_connection_t* connection, xcb_window_t window) {
    const std::uint32_t overrideRedirect = 1;
    xcb_change_window_attributes(connection, window, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_map_window(connection, window);
}

} // namespace zorvil::ui::x11
