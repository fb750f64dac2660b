// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/controls/FrameFitting.h"

#include "ui/controls/WindowSystemBackEnd.h"

#include <QWidget>
#include <QWindow>

namespace zorvil::ui {

FrameFitting::FrameFitting(QWidget* window, QPoint position, QSize outerSize)
    : window_(window), position_(position), outerSize_(outerSize) {
    window->move(position);
    window->resize(outerSize);
    TheWindowSystem().askForFrame(window);
}

void FrameFitting::beforeShow() {
    if (shown_)
        return;
    shown_ = true;
    if (const std::optional<QMargins> frame = TheWindowSystem().expectedFrame(window_)) {
        fitTo(*frame);
        // A resize alone would have Qt place the client area, not the frame, at the position.
        window_->windowHandle()->setFramePosition(position_);
    }
}

void FrameFitting::onExposed() {
    if (framed_ || !shown_ || window_->isMaximized() || window_->isFullScreen())
        return;
    const QMargins frame = window_->windowHandle()->frameMargins();
    if (frame.isNull())
        return; // not framed (yet): nothing to take off
    framed_ = true;
    if (frame != fitted_)
        fitTo(frame);
}

void FrameFitting::fitTo(const QMargins& frame) {
    window_->resize(outerSize_.shrunkBy(frame));
    fitted_ = frame;
}

} // namespace zorvil::ui
