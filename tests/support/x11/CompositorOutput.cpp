// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "tests/support/x11/CompositorOutput.h"

#include "tests/support/x11/XServer.h"

#include <QWidget>

namespace zorvil::testing {

namespace {

// The smallest rectangle around the pixels of an image that pass the test; empty where none does.
QRect Bounds(const QImage& image, bool (*passes)(QRgb)) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (passes(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

} // namespace

QImage CompositorOutput() {
    XServer outer(qgetenv("ZORVIL_OUTER_DISPLAY").constData());
    const auto window =
        static_cast<xcb_window_t>(qEnvironmentVariable("ZORVIL_COMPOSITOR_WINDOW").toULong());
    const QRect output = outer.isConnected() ? outer.placeOnScreen(window) : QRect();
    return output.isEmpty() ? QImage() : outer.screenPixels(output);
}

bool IsErrorRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

bool IsCaptionGreen(QRgb pixel) {
    return qRed(pixel) < 60 && qGreen(pixel) > 100 && qBlue(pixel) < 60;
}

std::optional<QRect> PlaceInOutput(const QImage& output, QWidget* window, bool (*ownColour)(QRgb)) {
    const QRect drawn = Bounds(window->grab().toImage(), ownColour);
    const QRect shown = Bounds(output, ownColour);
    if (drawn.isEmpty() || shown.size() != drawn.size())
        return std::nullopt;
    return QRect(shown.topLeft() - drawn.topLeft(), window->size());
}

int PixelsOfColour(const QImage& output, QColor colour) {
    int count = 0;
    const QRgb wanted = colour.rgb();
    for (int y = 0; y < output.height(); ++y) {
        for (int x = 0; x < output.width(); ++x) {
            if ((output.pixel(x, y) & 0xffffff) == (wanted & 0xffffff))
                ++count;
        }
    }
    return count;
}

} // namespace zorvil::testing
