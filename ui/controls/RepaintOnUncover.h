// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace zorvil::ui {

// Has the surface of a top-level window painted again whenever the window system exposes the
// window (uncovers part of it) or activates it, and whenever part of it is uncovered where the
// window system sends no exposure for that (a compositing manager on X11). Qt would serve an
// uncovering from its backing store without painting anything; a window whose surface paint does
// work of its own must hear of every one.
class RepaintOnUncover {
public:
    RepaintOnUncover(QWidget* window, QWidget* surface);

    void onExposed();
    void onActivated();

private:
    void paintSurface();

    QWidget* window_;
    QWidget* surface_;
};

} // namespace zorvil::ui
