// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "bench/startup/ScreenCopy.h"

#include <optional>
#include <xcb/xcb.h>

namespace zorvil::x11 {
class XConnection;
}

namespace zorvil::bench {

// The X server's reports of drawing anywhere on the screen (the DAMAGE extension, at the level
// of raw rectangles: an event for every drawing operation and nothing to acknowledge), so that
// only the area drawn needs reading back.
class DamageReports {
public:
    // Starts the reports on the root window of x's screen; none where the server lacks DAMAGE.
    explicit DamageReports(x11::XConnection& x);

    bool isActive() const { return notifyEvent_ >= 0; }

    // The area the event reports drawn, cut to the screen; none for any other event, or for a
    // drawing wholly off the screen.
    std::optional<Area> drawnArea(const xcb_generic_event_t& event) const;

private:
    int notifyEvent_ = -1;
    int width_;
    int height_;
};

} // namespace zorvil::bench
