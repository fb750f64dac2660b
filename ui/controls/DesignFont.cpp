// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/controls/DesignFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <cmath>
#include <map>
#include <tuple>

namespace zorvil::ui {

namespace {

// Liberation Sans has Arial's metrics, close to the design face's, and covers Cyrillic; the
// generic sans serif face is the fallback where it is not installed.
constexpr const char* kSubstitute = "Liberation Sans";

// The line of the windows' own font in the design face: 11-pixel characters on 13-pixel lines,
// its 8-point size.
constexpr int kDesignedLineHeight = 13;

// Whether Qt draws the design face at the size the windows are designed in. Windows has the
// design face as a bitmap font in a few sizes, which Qt (6.4) knows by their line heights but
// asks Windows for by their character heights: for 11-pixel characters it takes the 13-pixel
// line, then gets the size with 13-pixel characters (10 points, 16-pixel lines), and every field
// and caption would outgrow its place in the design.
bool DrawsDesignFaceAsDesigned() {
    QFont font(QString::fromLatin1(kDesignFace));
    font.setPixelSize(kWindowFontHeight);
    return QFontInfo(font).family() == font.family() && LineHeight(font) == kDesignedLineHeight;
}

// The face the fonts are made in: the design face where it is installed and Qt draws it as
// designed, else the first installed of its stand-ins. Looked up once, so that Qt resolves each
// style's font straight to an installed face instead of searching the font configuration for a
// missing one every time.
const QString& InstalledFace() {
    static const QString face = [] {
        // The installed families as they are; asking for one by name would have the font
        // configuration resolve it as an alias first, which costs more than the list.
        const QStringList installed = QFontDatabase::families();
        if (installed.contains(QLatin1String(kDesignFace)) && DrawsDesignFaceAsDesigned())
            return QString::fromLatin1(kDesignFace);
        for (const char* candidate : {kSubstitute, "Arial"}) {
            if (installed.contains(QLatin1String(candidate)))
                return QString::fromLatin1(candidate);
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return face;
}

} // namespace

int LineHeight(const QFont& font) {
    const QFontMetricsF metrics(font);
    return static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
}

QString DesignFaceSubstitute() {
    return kSubstitute;
}

QFont DesignFont(const FontSpec& style) {
    // One font per style, made once: the controls of a style share it, and with it the face
    // Qt resolved for it the first time.
    static std::map<std::tuple<int, bool, bool>, QFont> fonts;
    const auto key = std::make_tuple(style.pixelHeight, style.bold, style.italic);
    if (const auto found = fonts.find(key); found != fonts.end())
        return found->second;
    QFont font(InstalledFace());
    // Qt's pixel size is the em height, which is the character height without internal leading.
    font.setPixelSize(style.pixelHeight);
    font.setBold(style.bold);
    font.setItalic(style.italic);
#if defined(Q_OS_WIN)
    // Windows' own text drawing (GDI) follows a substitute's wish to be drawn unsmoothed at small
    // sizes where the system does not smooth text (Wine, Windows without ClearType): Liberation
    // Sans and Arial then come out in hard pixels, a "0" among them as a notched lozenge. Drawn
    // through DirectWrite with vertical hinting alone, as Linux draws them, they stay legible.
    if (font.family() != QLatin1String(kDesignFace))
        font.setHintingPreference(QFont::PreferVerticalHinting);
#endif
    return fonts.emplace(key, font).first->second;
}

} // namespace zorvil::ui
