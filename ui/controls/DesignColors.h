// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>

class QWidget;

namespace zorvil::ui {

// The colours the windows are designed in, kept legible under whatever palette the desktop
// gives, a theme switched while the program runs included.

// Gives the window its palette's button face as its background. The window applies it again
// whenever its palette or the application's changes.
void ApplyButtonFaceBackground(QWidget* window);

// The control's text is drawn in the designed colour on a light palette, exactly. On a dark one
// the designed colour, drawn on the dark button face, would be hard to read: it is lightened,
// its hue kept, until it stands out from the button face at 4.5:1. Follows later changes of the
// application's palette.
void UseDesignedTextColor(QWidget* control, const QColor& designed);

// The contrast ratio of two colours as WCAG defines it, from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The designed text colour as it is drawn on the background: itself where the text colour the
// palette gives is darker than the background, else its lightened tint.
QColor LegibleTextColor(const QColor& designed, const QColor& background,
                        const QColor& paletteText);

} // namespace zorvil::ui
