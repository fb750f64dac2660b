// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/controls/FormWindow.h"

#include "platform/Activation.h"
#include "platform/WindowSystemBackEnd.h"
#include "ui/accessible/AccessibleRole.h"
#include "ui/controls/CaptionLabel.h"
#include "ui/controls/ControlNames.h"
#include "ui/controls/DesignColors.h"
#include "ui/controls/FrameFitting.h"
#include "ui/controls/PushButton.h"
#include "ui/controls/RepaintOnUncover.h"
#include "ui/controls/ScrollWhenSmaller.h"
#include "ui/controls/TextField.h"

#include <QPaintEvent>
#include <QWindow>
#include <algorithm>

namespace zorvil::ui {

namespace {

void ApplyColor(QWidget* control, const FontSpec& font) {
    if (font.color)
        UseDesignedTextColor(control, *font.color);
}

void ApplyFont(QWidget* control, const FontSpec& font) {
    if (!font.isWindowFont()) // else the control has it from its window
        control->setFont(DesignFont(font));
    ApplyColor(control, font);
}

} // namespace

class FormWindow::Surface : public QWidget {
public:
    Surface() { setAutoFillBackground(true); }
    std::function<void()> paintHandler;

protected:
    // A repaint that lies wholly under controls is theirs, not the surface's own: a field being
    // typed into has Qt paint the surface behind its rounded frame too. Only the surface's own
    // repaints run the handler.
    void paintEvent(QPaintEvent* event) override {
        if (paintHandler && !liesUnderControls(event->region()))
            paintHandler();
    }

private:
    bool liesUnderControls(const QRegion& region) const {
        for (const QRect& part : region) {
            const QObjectList& controls = children();
            const bool covered =
                std::any_of(controls.begin(), controls.end(), [&part](const QObject* child) {
                    if (!child->isWidgetType())
                        return false;
                    const auto* control = static_cast<const QWidget*>(child);
                    return control->isVisible() && control->geometry().contains(part);
                });
            if (!covered)
                return false;
        }
        return true;
    }
};

FormWindow::FormWindow(const WindowDesign& design) : QWidget(nullptr, Qt::Window), design_(design) {
    // Read as a window named by its caption, not as a mere client area.
    GiveAccessibleRole<FormWindow, QAccessible::Window>();
    setWindowTitle(design.caption);
    setFont(DesignFont(FontSpec{}));
    ApplyButtonFaceBackground(this);

    surface_ = new Surface;
    scrolling_ = std::make_unique<ScrollWhenSmaller>(this, surface_);
    frameFitting_ = std::make_unique<FrameFitting>(this, design.position, design.outerSize);
}

FormWindow::~FormWindow() = default;

void FormWindow::showInFront() {
    if (isVisible())
        return;
    show();
    Activate(this);
}

CaptionLabel* FormWindow::addLabel(const LabelDesign& design) {
    const QFont font = DesignFont(design.font);
    auto* label =
        new CaptionLabel(design.caption, design.font.isWindowFont() ? nullptr : &font, surface_);
    label->setObjectName(LabelName(design.number));
    ApplyColor(label, design.font);
    label->move(design.position);
    return label;
}

TextField* FormWindow::addField(const FieldDesign& design) {
    auto* field = new TextField(surface_);
    field->setObjectName(EditName(design.number));
    ApplyFont(field, design.font);
    field->setText(design.text);
    field->move(design.position);
    field->resize(design.width, field->height());
    return field;
}

QPushButton* FormWindow::addButton(const ButtonDesign& design) {
    auto* button = new PushButton(design.caption, surface_);
    button->setObjectName(ButtonName(design.number));
    ApplyFont(button, design.font);
    button->setGeometry(design.geometry);
    button->setAutoFillBackground(true); // opaque, like the fields
    return button;
}

void FormWindow::onSurfacePainted(std::function<void()> handler) {
    static_cast<Surface*>(surface_)->paintHandler = std::move(handler);
    uncoverRepaints_ = std::make_unique<RepaintOnUncover>(this, surface_);
}

bool FormWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
        ApplyButtonFaceBackground(this);
        break;
    case QEvent::WindowActivate:
        if (uncoverRepaints_)
            uncoverRepaints_->onActivated();
        break;
    default:
        break;
    }
    return handled;
}

void FormWindow::setVisible(bool visible) {
    // Hidden (closed) by the program: where it stood is asked while the window manager still has
    // it framed.
    const bool hiding = !visible && isVisible();
    if (hiding)
        frameFitting_->beforeHide();
    QWidget::setVisible(visible);
    if (hiding)
        TheWindowSystem().windowHidden(this);
}

void FormWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Before the window is mapped, in this order: the outer size it opens at, the scroll bars
    // that size calls for, and what the window manager reads as it maps the window. A window the
    // window system shows again by itself (restored from minimized) is already where it stood.
    if (!event->spontaneous())
        frameFitting_->beforeShow();
    scrolling_->onShow();
    if (!design_.showsInTaskbar)
        TheWindowSystem().keepOutOfTaskbar(this);
    // The native window exists from the first show on.
    if (!watchingExposures_) {
        windowHandle()->installEventFilter(this);
        watchingExposures_ = true;
    }
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scrolling_->onResize();
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        // The frame first: fitting it resizes the window, whose surface is then painted whole.
        frameFitting_->onExposed();
        if (uncoverRepaints_)
            uncoverRepaints_->onExposed();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zorvil::ui
