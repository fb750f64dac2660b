// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "app/Startup.h"

#include "app/ApplicationTitle.h"
#include "app/ErrorBox.h"
#include "app/ProgramIcon.h"
#include "app/ProgramWindows.h"
#include "app/StartupMemory.h"

#include <QApplication>

namespace zorvil::app {

int RunProgram(QApplication& application) {
    QApplication::setApplicationName(ApplicationTitle(QApplication::applicationFilePath()));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZORVIL_APP_ID));
    // Every window that has no icon of its own carries the application's.
    QApplication::setWindowIcon(ProgramIcon());
    ErrorBox errorBox;
    ProgramWindows windows;
    windows.showMainWindow();
    ReleaseStartupMemoryOnceShown(windows.mainWindow());
    return application.exec();
}

} // namespace zorvil::app
