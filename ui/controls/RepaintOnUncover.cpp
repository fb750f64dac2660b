// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "ui/controls/RepaintOnUncover.h"

#include "platform/WindowSystemBackEnd.h"

#include <QWidget>
#include <QWindow>

namespace zorvil::ui {

RepaintOnUncover::RepaintOnUncover(QWidget* window, QWidget* surface)
    : window_(window), surface_(surface) {
    // Where the window system does not expose an uncovered window, its back end tells.
    TheWindowSystem().watchUncovering(window, [this] { paintSurface(); });
}

void RepaintOnUncover::onExposed() {
    if (window_->windowHandle()->isExposed())
        paintSurface();
}

void RepaintOnUncover::onActivated() {
    paintSurface();
}

void RepaintOnUncover::paintSurface() {
    // Qt serves the rest of an exposure from its backing store. One pixel of the surface's own is
    // enough for it to hear: the top-left one in view, which the designs leave free of controls;
    // where a control stands there (scrolled), the surface in view.
    const QPoint topLeft = surface_->mapFrom(window_, QPoint(0, 0));
    if (!surface_->childAt(topLeft))
        surface_->update(QRect(topLeft, QSize(1, 1)));
    else
        surface_->update(surface_->visibleRegion().boundingRect());
}

} // namespace zorvil::ui
