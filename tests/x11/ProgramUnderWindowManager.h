// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#pragma once

#include "tests/support/BoxAnswerer.h"
#include "tests/support/Patience.h"
#include "tests/support/StartedProgram.h"
#include "tests/support/x11/XServer.h"

#include <QObject>
#include <QPoint>
#include <memory>

class QWidget;

namespace zorvil::testing {

inline const int kWindowManagerTimeout = kWindowSystemTimeout;
// How long a test lets the program's own timers run once the window system has delivered
// everything, before it checks that something did not happen.
inline constexpr int kSettleTime = 200;

xcb_window_t XId(const QWidget* window);

// Waits until the window is in front (ProgramUnderWindowManager::waitUntilInFront), and fails
// with what is in front instead.
#define ZORVIL_TRY_VERIFY_IN_FRONT(window)                                                         \
    QVERIFY2(waitUntilInFront(window), qPrintable(describeFront()))

// The base of the tests of the program's windows in this process under a real X server and
// window manager: before each test the program is made as at start-up, with its error box, and
// every modal box is answered once the window manager has made it active, so that no test can
// hang on one. What the window manager says of the windows comes from a connection of its own.
class ProgramUnderWindowManager : public QObject {
    Q_OBJECT

protected:
    // Raises and activates a window the way the program's own code does, and waits until the
    // window manager has it active and above the other two windows.
    bool bringToFront(QWidget* window);
    bool isInFront(QWidget* window);
    // Waits until the window is in front and still is once the window manager has handled all it
    // was sent: on its way there a window manager may take the keyboard away for an instant and
    // give it back.
    bool waitUntilInFront(QWidget* window);
    // Which window is active and how the three are stacked, for failure messages.
    QString describeFront();
    // Waits until the window system has delivered whatever the last steps caused, before
    // checking that something did not happen.
    void settle();
    void pressResults();
    // As the operator does on the taskbar: where the window manager draws one of its own (icewm),
    // a click on the program's one entry; elsewhere the request that a desktop's taskbar sends.
    bool activateFromTaskbar(QWidget* mainWindow);
    // Drags the window by its title bar with the mouse, and waits until its frame stands that far
    // away.
    bool dragWithMouse(QWidget* window, QPoint offset);

    XServer x_;
    std::unique_ptr<BoxAnswerer> answerer_;

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

private:
    std::unique_ptr<StartedProgram> program_;
};

} // namespace zorvil::testing
