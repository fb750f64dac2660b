// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/controls/FrameFitting.h"

#include "platform/WindowSystemBackEnd.h"

#include <QWidget>

namespace zorvil::ui {

FrameFitting::FrameFitting(QWidget* window, QPoint position, QSize outerSize)
    : window_(window), position_(position), outerSize_(outerSize) {
    window->move(position);
    window->resize(outerSize);
    TheWindowSystem().askForFrame(window);
}

void FrameFitting::beforeShow() {
    if (shown_) {
        // Some window managers (kwin, metacity) place a window mapped again by its client area,
        // a frame's height too high; its frame goes where it was.
        TheWindowSystem().placeFrame(window_, hiddenAt_, fitted_);
        return;
    }
    shown_ = true;
    if (const std::optional<QMargins> frame = TheWindowSystem().expectedFrame(window_))
        fitTo(*frame);
}

void FrameFitting::beforeHide() {
    hiddenAt_ = TheWindowSystem().framePosition(window_);
}

void FrameFitting::onExposed() {
    if (framed_ || !shown_ || window_->isMaximized() || window_->isFullScreen())
        return;
    const QMargins frame = TheWindowSystem().frame(window_);
    if (frame.isNull())
        return; // not framed (yet): nothing to take off
    framed_ = true;
    if (frame != fitted_)
        fitTo(frame);
}

void FrameFitting::fitTo(const QMargins& frame) {
    window_->resize(outerSize_.shrunkBy(frame));
    // A resize alone would have Qt place the client area where it last heard it was, which just
    // after framing may be where the window stood before the window manager framed it.
    TheWindowSystem().placeFrame(window_, position_, frame);
    fitted_ = frame;
}

} // namespace zorvil::ui
