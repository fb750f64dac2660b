// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "ui/controls/DesignFont.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QPushButton;

namespace zorvil::ui {

class CaptionLabel;
class FrameFitting;
class RepaintOnUncover;
class ScrollWhenSmaller;
class TextField;

// A top-level window as designed: caption, screen position, outer size (frame included).
struct WindowDesign {
    QString caption;
    QPoint position;
    QSize outerSize;
    // Side windows leave the program's single taskbar entry to the main window.
    bool showsInTaskbar = true;
};

// A window's controls as its design places them; the number gives the control's name
// ("Label3", "Edit23", "Button1"). Positions are in the client area.
struct LabelDesign {
    int number;
    QString caption;
    QPoint position; // the caption sizes itself from there
    FontSpec font = {};
};

struct FieldDesign {
    int number;
    QString text;
    QPoint position;
    int width; // the height follows the font
    FontSpec font = {};
};

struct ButtonDesign {
    int number;
    QString caption;
    QRect geometry;
    FontSpec font = {};
};

// The base of every window of the program. Its controls stand on a surface at fixed client-area
// pixel positions; the window has an ordinary sizeable frame, keeps its designed outer size
// under any window manager, and shows scroll bars when it is made smaller than its controls.
// Its background is the button-face colour and its default font the design face.
class FormWindow : public QWidget {
    Q_OBJECT
public:
    explicit FormWindow(const WindowDesign& design);
    ~FormWindow() override;

    // The client area that the controls stand on.
    QWidget* surface() const { return surface_; }
    const WindowDesign& design() const { return design_; }

    // Makes a hidden window visible, in front and active. A window already visible is left
    // exactly as it is, even when it is minimized or behind another window.
    void showInFront();

protected:
    CaptionLabel* addLabel(const LabelDesign& design);
    TextField* addField(const FieldDesign& design);
    QPushButton* addButton(const ButtonDesign& design);

    // Runs the handler each time part of the surface is painted, before the controls on it are
    // drawn; and has the surface painted whenever the window is uncovered or activated, so that
    // the handler hears of every uncovering.
    void onSurfacePainted(std::function<void()> handler);

    // The window's own events, each handed on to the helpers that need it in the order written
    // there; the native window's exposures come through eventFilter.
    bool event(QEvent* event) override;
    void setVisible(bool visible) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Surface;

    WindowDesign design_;
    QWidget* surface_ = nullptr; // a Surface
    std::unique_ptr<ScrollWhenSmaller> scrolling_;
    std::unique_ptr<FrameFitting> frameFitting_;
    std::unique_ptr<RepaintOnUncover> uncoverRepaints_; // only with a surface paint handler
    bool watchingExposures_ = false;
};

} // namespace zorvil::ui
