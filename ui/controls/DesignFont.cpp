#include "ui/controls/DesignFont.h"

#include <QFontMetricsF>
#include <cmath>

namespace zorvil::ui {

namespace {

// Liberation Sans has Arial's metrics, close to the design face's, and covers Cyrillic; the
// generic sans serif face is the fallback where it is not installed.
constexpr const char* kSubstitute = "Liberation Sans";

void InstallSubstituteOnce() {
    static const bool installed = [] {
        QFont::insertSubstitutions(kDesignFace, {kSubstitute, "Arial", "sans-serif"});
        return true;
    }();
    (void)installed;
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
    InstallSubstituteOnce();
    QFont font(kDesignFace);
    // Qt's pixel size is the em height, which is the character height without internal leading.
    font.setPixelSize(style.pixelHeight);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    return font;
}

} // namespace zorvil::ui
