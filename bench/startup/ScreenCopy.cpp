// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "bench/startup/ScreenCopy.h"

#include "bench/startup/Fail.h"
#include "tools/x11/XConnection.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zorvil::bench {

void Area::unite(const Area& other) {
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

ScreenCopy::Image ScreenCopy::Read(x11::XConnection& x, const Area& area) {
    const auto cookie = xcb_get_image(
        x.connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, x.root(), static_cast<std::int16_t>(area.left),
        static_cast<std::int16_t>(area.top), static_cast<std::uint16_t>(area.width()),
        static_cast<std::uint16_t>(area.height()), ~0u);
    Image image(xcb_get_image_reply(x.connection(), cookie, nullptr));
    if (!image)
        Fail("cannot read the screen");
    return image;
}

bool ScreenCopy::update(const Area& area, const xcb_get_image_reply_t& image) {
    const auto* data = reinterpret_cast<const char*>(xcb_get_image_data(&image));
    const auto length = static_cast<std::size_t>(xcb_get_image_data_length(&image));
    const auto width = static_cast<std::size_t>(area.width());
    const auto height = static_cast<std::size_t>(area.height());
    const std::size_t rowBytes = length / height;
    const std::size_t pixelBytes = rowBytes / width;

    const std::size_t screenRow = pixelBytes * static_cast<std::size_t>(width_);
    if (pixels_.empty())
        pixels_.assign(screenRow * static_cast<std::size_t>(height_), '\0');
    bool changed = false;
    for (std::size_t row = 0; row < height; ++row) {
        char* copy = pixels_.data() + screenRow * (static_cast<std::size_t>(area.top) + row) +
                     pixelBytes * static_cast<std::size_t>(area.left);
        const char* read = data + rowBytes * row;
        const std::size_t bytes = pixelBytes * width;
        if (std::memcmp(copy, read, bytes) != 0) {
            std::memcpy(copy, read, bytes);
            changed = true;
        }
    }
    return changed;
}

} // namespace zorvil::bench
