// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QFont>
#include <optional>

namespace zorvil::ui {

// The character height of every window's own font, which its controls use unless their design
// gives another.
inline constexpr int kWindowFontHeight = 11;

// A font as the window designs give it: the height of the characters in pixels (without
// internal leading), a style, and optionally a colour other than the window text colour.
struct FontSpec {
    int pixelHeight = kWindowFontHeight;
    bool bold = false;
    bool italic = false;
    std::optional<QColor> color = std::nullopt;

    // Whether text in this style is drawn in the window's own font.
    bool isWindowFont() const { return pixelHeight == kWindowFontHeight && !bold && !italic; }
};

// The face every window is designed in.
inline constexpr const char* kDesignFace = "MS Sans Serif";

// The design face at the given size and style, where it is installed and drawn at the designed
// sizes; elsewhere its substitute (on Windows, where Qt draws the design face a size too large).
QFont DesignFont(const FontSpec& style);

// The height of one line of text in the font, as the design measures it: the ascent and the
// descent each rounded up to whole pixels (11 pixels of the design face give 13).
int LineHeight(const QFont& font);

// The face that stands in for the design face where it is missing (on Linux it always is) or
// not drawn as designed.
QString DesignFaceSubstitute();

} // namespace zorvil::ui
