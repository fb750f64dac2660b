// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/QtWindowSystem.h"
#include "platform/WindowSystemBackEnd.h"

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace zorvil::testing {

// A window system of the test's making, in place of the platform's back end for as long as it
// lives, on Qt's offscreen platform: it frames windows as told, minimizes or refuses to, stacks
// them as told, and may have an error box of its own. What Qt does itself (showing, activating,
// minimizing a window that is not refused) goes on through Qt; the fake also records what it was
// asked.
class FakeWindowSystem : public ui::QtWindowSystem {
public:
    FakeWindowSystem();

    // Frames: the one said before a window is first mapped (none: not said), and the one the
    // window gets once exposed (none: unframed). A framed window's outer rectangle is its client
    // area with the frame around it.
    std::optional<QMargins> expectedFrameAnswer;
    QMargins actualFrame;
    QRect outerRect(const QWidget* window) const;

    // Minimizing: the windows the window manager will not minimize, and how the windows stand,
    // bottom first (those left out stand below, as given).
    QList<QWidget*> refusesToMinimize;
    QList<QWidget*> stacking;
    // Whether a window hears that it was minimized and restored (Wayland tells neither).
    bool tellsOfMinimizing = true;
    // The calls waiting for the activations under way to reach the windows, until the test makes
    // them.
    QList<std::function<void()>> afterActivations;

    // Activating: whether the window system leaves a window it is asked to activate as it is,
    // answering only when the test makes the window active itself (a busy window system, or
    // the keys handled before its answer came).
    bool answersActivationLater = false;

    // The error box: whether the window system has one of its own.
    bool hasOwnErrorBox = false;
    struct ShownBox {
        QPointer<QWidget> owner;
        QString title;
        QString text;
    };

    // What it was asked.
    QList<ShownBox> errorBoxes;
    QList<QString> watchedModals;  // the titles of the modal boxes it was asked to watch
    QList<QString> unmappedAtOnce; // and of those it was asked to take off the screen at once
    QList<QPointer<QWidget>> activated;
    QList<QPointer<QWidget>> shownWithoutActivating;

    void activate(QWidget* window) override;
    std::optional<QMargins> expectedFrame(QWidget* window) override;
    QPoint framePosition(QWidget* window) override;
    QMargins frame(QWidget* window) override;
    void placeFrame(QWidget* window, QPoint position, const QMargins& frame) override;
    void watchModal(QWidget* box) override;
    void unmapAtOnce(QWidget* box) override;
    bool showErrorBox(QWidget* owner, const QString& title, const QString& text) override;
    bool isMinimized(QWidget* window) override;
    bool tellsMinimizing() override { return tellsOfMinimizing; }
    void afterActivationsUnderWay(std::function<void()> then) override {
        afterActivations.append(std::move(then));
    }
    QList<QWidget*> stackingOrder(const QList<QWidget*>& windows) override;
    void showWithoutActivating(QWidget* window) override;

private:
    bool isFramed(const QWidget* window) const;

    ui::ScopedWindowSystem inPlace_;
};

} // namespace zorvil::testing
