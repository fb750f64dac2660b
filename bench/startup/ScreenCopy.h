// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <xcb/xcb.h>

namespace zorvil::x11 {
class XConnection;
}

namespace zorvil::bench {

// A rectangle of the screen; right and bottom exclusive.
struct Area {
    int left, top, right, bottom;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    void unite(const Area& other);
};

// The screen's pixels as they were last read back, area by area.
class ScreenCopy {
public:
    struct FreeReply {
        void operator()(xcb_get_image_reply_t* reply) const { std::free(reply); }
    };
    using Image = std::unique_ptr<xcb_get_image_reply_t, FreeReply>;

    ScreenCopy(int width, int height) : width_(width), height_(height) {}

    // The area's pixels as the server has them; fails the benchmark if it cannot read them.
    // Leaves the copy alone, so that the caller can ask without holding its lock.
    static Image Read(x11::XConnection& x, const Area& area);

    // Writes the image of the area into the copy; true if any pixel differed.
    bool update(const Area& area, const xcb_get_image_reply_t& image);

    bool operator==(const ScreenCopy& other) const = default;
    // The smallest area holding every pixel that differs from other's; empty if none does.
    Area differenceFrom(const ScreenCopy& other) const;

private:
    int width_;
    int height_;
    std::string pixels_; // made at the first update, when the bytes per pixel are known
};

} // namespace zorvil::bench
