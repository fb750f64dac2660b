// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "app/ProgramWindows.h"

#include "app/MinimizeTogether.h"
#include "app/WindowSwitcher.h"
#include "platform/Activation.h"
#include "platform/WindowSystemBackEnd.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/controls/DesignFont.h"

#include <QApplication>

namespace zorvil::app {

ProgramWindows::ProgramWindows() {
    // Every text of the program is in the design face, its error box's too; and what Qt lays
    // out before a control has its window's font then needs no other face.
    QApplication::setFont(ui::DesignFont({}));
    form1_ = std::make_unique<ui::TForm1>();
    ui::Form1 = form1_.get();
    form3_ = std::make_unique<ui::TForm3>();
    ui::Form3 = form3_.get();
    form2_ = std::make_unique<ui::TForm2>();
    ui::Form2 = form2_.get();

    // Closing a side window only hides it; closing the main window ends the program.
    form2_->setAttribute(Qt::WA_QuitOnClose, false);
    form3_->setAttribute(Qt::WA_QuitOnClose, false);
    // Where the window system's application window owns the windows, it minimizes them with the
    // main window; elsewhere the program does.
    if (!ui::TheWindowSystem().ownByApplicationWindow(form1_.get())) {
        minimizeTogether_ = std::make_unique<MinimizeTogether>(
            form1_.get(), QList<QWidget*>{form2_.get(), form3_.get()});
    }
    new WindowSwitcher({form1_.get(), form3_.get(), form2_.get()}); // the main window owns it
}

ProgramWindows::~ProgramWindows() {
    minimizeTogether_.reset();
    ui::Form2 = nullptr;
    ui::Form3 = nullptr;
    ui::Form1 = nullptr;
}

QWidget* ProgramWindows::mainWindow() const {
    return form1_.get();
}

void ProgramWindows::showMainWindow() {
    using StartRequest = ui::WindowSystem::StartRequest;
    const StartRequest request = ui::TheWindowSystem().startRequest();
    if (request == StartRequest::Maximized)
        form1_->showMaximized();
    else
        form1_->show();
    ui::Activate(form1_.get());
    // Shown and active first, so that bringing the program back brings the main window back in
    // front, as after the operator minimized it.
    if (request == StartRequest::Minimized)
        ui::TheWindowSystem().minimizeProgram(form1_.get());
}

} // namespace zorvil::app
