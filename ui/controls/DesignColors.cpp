// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/controls/DesignColors.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cmath>
#include <functional>

namespace zorvil::ui {

namespace {

// What a dark palette's lightened colours reach against their background: WCAG's level for
// normal text, above the 3:1 its large-text level (the designed colours are all on large text).
constexpr double kLegibleContrast = 4.5;

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& color) {
    return 0.2126 * Linear(color.redF()) + 0.7152 * Linear(color.greenF()) +
           0.0722 * Linear(color.blueF());
}

// Runs the update now and again whenever the widget's palette changes: a window hears of the
// application's new palette first, and its controls as it reaches them. The update sets the
// palette only where it differs, so its own change ends there.
class PaletteFollower : public QObject {
public:
    PaletteFollower(QWidget* widget, std::function<void(QWidget*)> update)
        : QObject(widget), update_(std::move(update)) {
        widget->installEventFilter(this);
        update_(widget);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ApplicationPaletteChange ||
            event->type() == QEvent::PaletteChange)
            update_(static_cast<QWidget*>(watched));
        return false;
    }

private:
    std::function<void(QWidget*)> update_;
};

// Sets the roles to the colour where the widget does not have it already. A palette set on a
// window reaches every control on it as a change (a line edit lays its text out again for it),
// so where the desktop's palette already gives the colour nothing is set.
void SetColors(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles,
               const QColor& color) {
    QPalette palette = widget->palette();
    bool changed = false;
    for (const QPalette::ColorRole role : roles) {
        changed |= palette.color(role) != color;
        palette.setColor(role, color);
    }
    if (changed)
        widget->setPalette(palette);
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor LegibleTextColor(const QColor& designed, const QColor& background,
                        const QColor& paletteText) {
    // A light palette, its text darker than its background: the colour as designed. (Lightness
    // tells them apart as well as luminance does, and costs no powers.)
    if (paletteText.lightness() <= background.lightness())
        return designed;
    const QColor hsl = designed.toHsl();
    for (int lightness = hsl.lightness(); lightness <= 255; ++lightness) {
        const QColor tint = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness);
        if (ContrastRatio(tint, background) >= kLegibleContrast)
            return tint.toRgb();
    }
    return QColor(Qt::white);
}

void ApplyButtonFaceBackground(QWidget* window) {
    SetColors(window, {QPalette::Window}, QApplication::palette(window).color(QPalette::Button));
}

void UseDesignedTextColor(QWidget* control, const QColor& designed) {
    new PaletteFollower(control, [designed](QWidget* widget) {
        const QPalette given = QApplication::palette(widget);
        const QColor text = LegibleTextColor(designed, given.color(QPalette::Button),
                                             given.color(QPalette::ButtonText));
        SetColors(widget, {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}, text);
    });
}

} // namespace zorvil::ui
