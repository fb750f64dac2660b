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
    // Only the planes of the screen's depth: a compositing window manager leaves whatever alpha
    // it drew with in the padding byte of a 24-bit screen's pixels, which shows nothing.
    const std::uint32_t planes =
        x.screen().root_depth >= 32 ? ~0u : (1u << x.screen().root_depth) - 1;
    const auto cookie = xcb_get_image(
        x.connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, x.root(), static_cast<std::int16_t>(area.left),
        static_cast<std::int16_t>(area.top), static_cast<std::uint16_t>(area.width()),
        static_cast<std::uint16_t>(area.height()), planes);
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

Area ScreenCopy::differenceFrom(const ScreenCopy& other) const {
    Area found{width_, height_, 0, 0};
    if (pixels_.size() != other.pixels_.size() || pixels_.empty())
        return pixels_ == other.pixels_ ? Area{0, 0, 0, 0} : Area{0, 0, width_, height_};
    const std::size_t pixelBytes = pixels_.size() / static_cast<std::size_t>(width_ * height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const std::size_t at = pixelBytes * static_cast<std::size_t>(y * width_ + x);
            if (pixels_.compare(at, pixelBytes, other.pixels_, at, pixelBytes) != 0)
                found.unite({x, y, x + 1, y + 1});
        }
    return found.width() > 0 ? found : Area{0, 0, 0, 0};
}

} // namespace zorvil::bench
