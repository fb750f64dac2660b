// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "bench/startup/DamageReports.h"

#include "tools/x11/XConnection.h"

#include <algorithm>
#include <cstdlib>
#include <xcb/damage.h>

namespace zorvil::bench {

DamageReports::DamageReports(x11::XConnection& x)
    : width_(x.screen().width_in_pixels), height_(x.screen().height_in_pixels) {
    xcb_connection_t* connection = x.connection();
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection, &xcb_damage_id);
    if (!extension || !extension->present)
        return;

    // The server wants the version asked before anything else of DAMAGE.
    xcb_generic_error_t* error = nullptr;
    std::free(xcb_damage_query_version_reply(
        connection,
        xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        &error));
    if (error) {
        std::free(error);
        return;
    }

    const xcb_damage_damage_t damage = xcb_generate_id(connection);
    if (xcb_generic_error_t* failed = xcb_request_check(
            connection, xcb_damage_create_checked(connection, damage, x.root(),
                                                  XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES))) {
        std::free(failed);
        return;
    }
    notifyEvent_ = extension->first_event + XCB_DAMAGE_NOTIFY;
}

std::optional<Area> DamageReports::drawnArea(const xcb_generic_event_t& event) const {
    if (!isActive() || (event.response_type & 0x7f) != notifyEvent_)
        return std::nullopt;
    // Relative to the drawable, which is the root window.
    const xcb_rectangle_t& drawn = reinterpret_cast<const xcb_damage_notify_event_t&>(event).area;
    const Area area{std::max<int>(drawn.x, 0), std::max<int>(drawn.y, 0),
                    std::min<int>(drawn.x + drawn.width, width_),
                    std::min<int>(drawn.y + drawn.height, height_)};
    if (area.left >= area.right || area.top >= area.bottom)
        return std::nullopt;
    return area;
}

} // namespace zorvil::bench
