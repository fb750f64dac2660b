#pragma once

#include "ui/controls/DesignFont.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

class QScrollArea;

namespace zorvil::ui {

class CaptionLabel;
class TextField;

// A top-level window as designed: caption, screen position, outer size (frame included).
struct WindowDesign {
    QString caption;
    QPoint position;
    QSize outerSize;
    // Side windows leave the program's single taskbar entry to the main window.
    bool showsInTaskbar = true;
};

// The base of every window of the program. Its controls stand on a surface at fixed client-area
// pixel positions; the window has an ordinary sizeable frame, and shows scroll bars when it is
// made smaller than its controls. Its background is the button-face colour and its default font
// the design face at 11 pixels.
//
// Whenever the window system exposes the window or activates it, the surface is repainted, so a
// window that reacts to painting its surface (surfacePainted) hears of every uncovering, even
// where the toolkit would serve it from its backing store.
class FormWindow : public QWidget {
    Q_OBJECT
public:
    explicit FormWindow(const WindowDesign& design, QWidget* parent = nullptr);

    // The client area that the controls stand on.
    QWidget* surface() const { return surface_; }
    const WindowDesign& design() const { return design_; }

    // Makes a hidden window visible, in front and active. A window already visible is left
    // exactly as it is, even when it is minimized or behind another window.
    void showInFront();

protected:
    CaptionLabel* addLabel(const QString& name, const QString& caption, QPoint position,
                           const FontSpec& font);
    TextField* addField(const QString& name, const QString& text, QPoint position, int width,
                        const FontSpec& font = {});
    static void applyFont(QWidget* control, const FontSpec& font);

    // Runs each time part of the surface is painted, before the controls on it are drawn.
    virtual void surfacePainted() {}

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class Surface;
    friend class Surface;

    void fitOuterSizeToFrame();
    void updateScrollExtent();

    WindowDesign design_;
    QScrollArea* scrollArea_ = nullptr;
    QWidget* surface_ = nullptr;
    bool watchingWindow_ = false;
    bool frameFitted_ = false;
};

} // namespace zorvil::ui
