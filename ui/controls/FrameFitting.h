// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>
#include <QPoint>
#include <QSize>

class QWidget;

namespace zorvil::ui {

// Keeps a top-level window at its designed outer size and position, frame included, under any
// window manager: the frame is taken off the client area once it is known. It has nothing left to
// do once the window is framed.
class FrameFitting {
public:
    // Until the frame is known, the whole designed size goes to the client area.
    FrameFitting(QWidget* window, QPoint position, QSize outerSize);

    // The frame the window system expects is taken off before the window is first mapped, so that
    // it opens at its designed outer size instead of being shrunk once framed. Shown again, the
    // window opens where its frame stood when it was hidden.
    void beforeShow();
    void beforeHide();
    // Once framed, the frame is fitted again, should it differ from the one expected.
    void onExposed();

private:
    void fitTo(const QMargins& frame);

    QWidget* window_;
    QPoint position_;
    QSize outerSize_;
    QMargins fitted_;
    QPoint hiddenAt_;
    bool shown_ = false;
    bool framed_ = false;
};

} // namespace zorvil::ui
