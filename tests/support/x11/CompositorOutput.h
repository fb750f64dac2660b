// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QRect>
#include <optional>

class QWidget;

namespace zorvil::testing {

// What a nested Wayland compositor (tests/x11/with-wayland.sh) shows, as its window on the outer X
// server has it: the only view of a Wayland client's windows from outside, since Wayland tells a
// client nothing of where its windows stand.
QImage CompositorOutput();

// Colours that one of the program's windows has and no other, nor the compositors' backgrounds:
// the red of the error box's icon, the green of the score sheet's results button caption.
bool IsErrorRed(QRgb pixel);
bool IsCaptionGreen(QRgb pixel);

// Where a window stands within the output, found by where the pixels of its own colour lie there
// against where they lie in the window's own drawing; none where the output does not show them all.
std::optional<QRect> PlaceInOutput(const QImage& output, QWidget* window, bool (*ownColour)(QRgb));

// How many pixels of the output are of the colour.
int PixelsOfColour(const QImage& output, QColor colour);

} // namespace zorvil::testing
