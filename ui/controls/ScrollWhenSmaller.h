// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

class QScrollArea;
class QWidget;

namespace zorvil::ui {

// Lets a window's surface fill its client area, and gives it scroll bars once the window is made
// smaller than the surface's controls. The scroll machinery is made then, on the first such
// resize: most windows never need it.
class ScrollWhenSmaller {
public:
    ScrollWhenSmaller(QWidget* window, QWidget* surface);

    // The controls are all in place by the first show, which measures how far they reach.
    void onShow();
    void onResize();

private:
    void measureExtent();
    void fit();
    void makeScrollArea();

    QWidget* window_;
    QWidget* surface_;
    QScrollArea* scrollArea_ = nullptr;
    bool extentKnown_ = false;
};

} // namespace zorvil::ui
