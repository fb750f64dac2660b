// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/WindowSystem.h"

namespace zorvil::ui {

// The back end of a platform with no notions beyond Qt's (offscreen): a request is done through
// Qt or not at all, and a question gets Qt's answer or none. The other back ends build on it and
// fall back to it for what their window system does not do.
class QtWindowSystem : public WindowSystem {
public:
    StartRequest startRequest() override;
    void minimizeProgram(QWidget* mainWindow) override;
    void activate(QWidget* window) override;
    void keepOutOfTaskbar(QWidget* window) override;
    void windowHidden(QWidget* window) override;
    bool ownByApplicationWindow(QWidget* mainWindow) override;
    void askForFrame(QWidget* window) override;
    std::optional<QMargins> expectedFrame(QWidget* window) override;
    QPoint framePosition(QWidget* window) override;
    QMargins frame(QWidget* window) override;
    void placeFrame(QWidget* window, QPoint position, const QMargins& frame) override;
    void watchModal(QWidget* box) override;
    void unmapAtOnce(QWidget* box) override;
    bool showErrorBox(QWidget* owner, const QString& title, const QString& text) override;
    bool isMinimized(QWidget* window) override;
    bool tellsMinimizing() override;
    void afterActivationsUnderWay(std::function<void()> then) override;
    QList<QWidget*> stackingOrder(const QList<QWidget*>& windows) override;
    void showWithoutActivating(QWidget* window) override;
    void watchUncovering(QWidget* window, std::function<void()> uncovered) override;
};

} // namespace zorvil::ui
