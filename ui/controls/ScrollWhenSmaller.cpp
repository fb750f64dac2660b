// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/controls/ScrollWhenSmaller.h"

#include "ui/controls/TextField.h"

#include <QPointer>
#include <QScrollArea>
#include <QWidget>

namespace zorvil::ui {

ScrollWhenSmaller::ScrollWhenSmaller(QWidget* window, QWidget* surface)
    : window_(window), surface_(surface) {
    surface->setParent(window);
}

void ScrollWhenSmaller::onShow() {
    if (!extentKnown_)
        measureExtent();
    fit();
}

void ScrollWhenSmaller::onResize() {
    fit();
}

void ScrollWhenSmaller::measureExtent() {
    QRect extent;
    for (const QWidget* control : surface_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        extent |= control->geometry();
    surface_->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
    extentKnown_ = true;
}

void ScrollWhenSmaller::fit() {
    const QRect client = window_->rect();
    if (scrollArea_) {
        scrollArea_->setGeometry(client);
        return;
    }
    if (extentKnown_ && (client.width() < surface_->minimumWidth() ||
                         client.height() < surface_->minimumHeight())) {
        makeScrollArea();
        scrollArea_->setGeometry(client);
        return;
    }
    surface_->setGeometry(client);
}

void ScrollWhenSmaller::makeScrollArea() {
    // Moving the surface into the scroll area takes the focus from the control that has it; it
    // gets it back as it had it.
    const QPointer<QWidget> focused = window_->focusWidget();
    auto* field = qobject_cast<TextField*>(focused);
    const TextField::Caret caret = field ? field->caret() : TextField::Caret{};

    scrollArea_ = new QScrollArea(window_);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setWidget(surface_);
    scrollArea_->show();

    if (focused && !focused->hasFocus()) {
        focused->setFocus(Qt::OtherFocusReason);
        if (field)
            field->setCaret(caret);
    }
}

} // namespace zorvil::ui
