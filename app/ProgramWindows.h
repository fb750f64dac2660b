// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>

class QWidget;

namespace zorvil::ui {
class TForm1;
class TForm2;
class TForm3;
} // namespace zorvil::ui

namespace zorvil::app {

class MinimizeTogether;

// The program's three windows, made in start-up order and kept until they are destroyed
// together: the main window (hidden until showMainWindow), the teams window (which opens as it
// is made) and the hidden results window. Sets and clears the Form1, Form2 and Form3 globals.
class ProgramWindows {
public:
    ProgramWindows();
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    // What the event loop does first: the main window opens, active and in front; maximized, or
    // with the whole program minimized, where the program was started so.
    void showMainWindow();
    QWidget* mainWindow() const;

private:
    std::unique_ptr<ui::TForm1> form1_;
    std::unique_ptr<ui::TForm3> form3_;
    std::unique_ptr<ui::TForm2> form2_;
    std::unique_ptr<MinimizeTogether> minimizeTogether_;
};

} // namespace zorvil::app
