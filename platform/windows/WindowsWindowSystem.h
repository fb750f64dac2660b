// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/QtWindowSystem.h"

#include <QPointer>

class QCoreApplication;

namespace zorvil::ui {

class ApplicationWindow;

// The window system on Windows, the way a Windows program of the program's kind has it: an
// application window of its own, made with the first window kept out of the taskbar, carries the
// program's single taskbar entry, labelled with the application title, and owns every window of
// the program, which Windows therefore leaves out of the taskbar, keeps in front of it, and hides
// while it is minimized. Each frame is Windows' own metric for the window's style, known as soon as
// the native window exists; the error box is Windows' message box.
class WindowsWindowSystem : public QtWindowSystem {
public:
    WindowsWindowSystem();
    ~WindowsWindowSystem() override;

    StartRequest startRequest() override;
    void minimizeProgram(QWidget* mainWindow) override;
    void keepOutOfTaskbar(QWidget* window) override;
    void windowHidden(QWidget* window) override;
    bool ownByApplicationWindow(QWidget* mainWindow) override;
    std::optional<QMargins> expectedFrame(QWidget* window) override;
    QPoint framePosition(QWidget* window) override;
    QMargins frame(QWidget* window) override;
    void placeFrame(QWidget* window, QPoint position, const QMargins& frame) override;
    bool showErrorBox(QWidget* owner, const QString& title, const QString& text) override;

private:
    ApplicationWindow& applicationWindow();

    QPointer<QCoreApplication> madeFor_;
    QPointer<ApplicationWindow> applicationWindow_;
};

} // namespace zorvil::ui
