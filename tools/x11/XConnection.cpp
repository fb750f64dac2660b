// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "tools/x11/XConnection.h"

#include <cstdlib>
#include <cstring>

namespace zorvil::x11 {

XConnection::XConnection(const char* displayName) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(displayName, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    connection_ = connection;
    screen_ = screens.data;
}

XConnection::~XConnection() {
    if (connection_)
        xcb_disconnect(connection_);
}

xcb_atom_t XConnection::atom(const char* name) {
    if (const auto known = atoms_.find(std::string_view(name)); known != atoms_.end())
        return known->second;
    const auto cookie =
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    if (result != XCB_ATOM_NONE)
        atoms_.emplace(name, result);
    return result;
}

std::vector<std::uint32_t> XConnection::property32(xcb_window_t window, xcb_atom_t property,
                                                   xcb_atom_t type) {
    std::vector<std::uint32_t> values;
    const auto cookie = xcb_get_property(connection_, 0, window, property, type, 0, 4096);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr)) {
        if (reply->format == 32 && reply->type == type) {
            const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    return values;
}

std::string XConnection::netWmNameUtf8(xcb_window_t window) {
    std::string name;
    const auto cookie =
        xcb_get_property(connection_, 0, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 256);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr)) {
        if (reply->format == 8)
            name.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                        static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
    }
    return name;
}

std::optional<std::uint32_t> XConnection::netWmPid(xcb_window_t window) {
    const std::vector<std::uint32_t> values =
        property32(window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
    if (values.empty())
        return std::nullopt;
    return values.front();
}

bool XConnection::isWindowOf(xcb_window_t window, std::int64_t pid, std::string_view caption) {
    const std::optional<std::uint32_t> windowPid = netWmPid(window);
    return windowPid && *windowPid == pid && netWmNameUtf8(window) == caption;
}

void XConnection::sync() {
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

} // namespace zorvil::x11
