#include "app/Startup.h"

#include "app/ApplicationTitle.h"
#include "app/ErrorBox.h"
#include "app/MinimizeTogether.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

#include <QApplication>
#include <memory>

namespace zorvil::app {

int RunProgram(QApplication& application) {
    QApplication::setApplicationName(ApplicationTitle(QApplication::applicationFilePath()));
    ErrorBox errorBox;

    // The main window first, hidden until the loop runs; then the teams window, which opens as
    // it is made; then the hidden results window.
    const auto form1 = std::make_unique<ui::TForm1>();
    ui::Form1 = form1.get();
    const auto form3 = std::make_unique<ui::TForm3>();
    ui::Form3 = form3.get();
    const auto form2 = std::make_unique<ui::TForm2>();
    ui::Form2 = form2.get();

    // Closing a side window only hides it; closing the main window ends the program.
    form2->setAttribute(Qt::WA_QuitOnClose, false);
    form3->setAttribute(Qt::WA_QuitOnClose, false);
    MinimizeTogether minimizeTogether(form1.get(), {form2.get(), form3.get()});

    // Shown last, the main window opens active and in front of the teams window.
    form1->show();
    form1->raise();
    form1->activateWindow();
    const int exitCode = application.exec();

    ui::Form1 = nullptr;
    ui::Form2 = nullptr;
    ui::Form3 = nullptr;
    return exitCode;
}

} // namespace zorvil::app
