// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/QtWindowSystem.h"

#include <QPointer>
#include <optional>

namespace zorvil::ui {

// The window system on Wayland, which gives a client no say over the taskbar or the frame.
class WaylandWindowSystem : public QtWindowSystem {
public:
    ~WaylandWindowSystem() override;

    // Only the compositor moves the keyboard from one window to another. Where it offers the
    // activation protocol (xdg_activation_v1: mutter, KWin, wlroots), it is asked with a token for
    // the window that has the keyboard, and decides. Where it offers none (Weston), the window is
    // made the child of a window of no size that is mapped for the moment: such a compositor
    // activates a newly mapped window, handing the activation on to its last mapped child. The
    // window keeps its place and its contents; a window that is not yet mapped gets the keyboard
    // as it maps.
    void activate(QWidget* window) override;

    // A compositor minimizes a window only when asked, and tells the window neither that it is
    // minimized nor that it is restored.
    bool tellsMinimizing() override { return false; }
    void afterActivationsUnderWay(std::function<void()> then) override;

    // A box is a modal dialog of the window it belongs to, its toplevel a child of that window's
    // (Qt names the parent); a compositor that tells dialogs from other windows only by GTK's
    // protocol (GNOME's mutter) would otherwise place it as a window of its own, wherever there
    // is room, and leave it behind its window when that is clicked. It is marked modal before it
    // is first drawn, at each show.
    void watchModal(QWidget* box) override;

    // A compositor that fades closing windows out (Weston) gives the keyboard back to the window
    // beneath only once the fade is over, and drops the keys typed meanwhile; a surface unmapped
    // (given no buffer) before it is destroyed has nothing to fade.
    void unmapAtOnce(QWidget* box) override;

private:
    class Handover;

    bool offersActivation();

    std::optional<bool> offersActivation_; // asked of the compositor once, on first need
    QPointer<Handover> handover_;          // the one under way, if any
};

} // namespace zorvil::ui
