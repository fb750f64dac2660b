// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// Every window within reach under a real window manager: the results window stays in front over
// the error box of a failing first results command and is active again after OK, and the
// keyboard moves the focus among the program's visible windows. Where the keyboard is matters
// here, so the keys are real ones, typed on the X server: they go where the X focus is, past the
// window manager's own key bindings.

#include "tests/support/x11/RealKeys.h"
#include "tests/support/x11/SessionWindowManager.h"
#include "tests/x11/ProgramUnderWindowManager.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/controls/CaptionLabel.h"
#include "ui/controls/TextField.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTest>
#include <QThread>

using namespace zorvil;
using namespace zorvil::testing;

namespace {

// The program's keys to the next and the previous window, as xdotool names them.
struct RouteKeys {
    QString next;
    QString previous;
};

const RouteKeys kCtrlF6{QStringLiteral("ctrl+F6"), QStringLiteral("ctrl+shift+F6")};
const RouteKeys kAltGrave{QStringLiteral("alt+grave"), QStringLiteral("alt+shift+grave")};

} // namespace

Q_DECLARE_METATYPE(RouteKeys)

class WindowReach : public ProgramUnderWindowManager {
    Q_OBJECT

private Q_SLOTS:
    void aFailingFirstResultsCommandKeepsTheResultsWindowInFront() {
        ui::Form1->totalField(3)->setText(QStringLiteral("abc"));
        QList<xcb_window_t> stackingWithBox;
        xcb_window_t box = 0;
        answerer_->beforeAnswer = [&](QMessageBox* messageBox) {
            x_.sync();
            box = XId(messageBox);
            // Some window managers list a window they have made active a little later.
            QDeadlineTimer listed(kWindowManagerTimeout);
            while (!(stackingWithBox = x_.stackingOrder()).contains(box) && !listed.hasExpired())
                QThread::msleep(10);
        };

        pressResults();
        QTRY_COMPARE_WITH_TIMEOUT(answerer_->seen().size(), 1, kWindowManagerTimeout);
        QVERIFY2(answerer_->seen().first().wasActive, "the error box never became active");
        QCOMPARE(answerer_->texts(), QStringList{"'abc' is not a valid integer value."});
        // From the bottom: the teams window, the main window, the results, the box.
        const QList<xcb_window_t> expected = {XId(ui::Form3), XId(ui::Form1), XId(ui::Form2), box};
        QCOMPARE(stackingWithBox, expected);

        ZORVIL_TRY_VERIFY_IN_FRONT(ui::Form2);
        QCOMPARE(ui::Form2->nameLabel(1)->caption(), QStringLiteral("Label6"));
    }

    // The same pressed and answered with real keys: after OK the keyboard is in the results
    // window that the window manager shows in front, and the program's key to the next window
    // works from there.
    void afterAFailingFirstPressTheKeyboardIsInTheResultsWindow() {
        ui::Form1->totalField(3)->setText(QStringLiteral("abc"));
        answerer_.reset();
        KeyAnswerer answerer({QStringLiteral("Return")});
        answerer.ready = [this](QMessageBox* box) {
            return box->isActiveWindow() && x_.hasInputFocus(XId(box));
        };

        // From the first cell, Shift+Tab goes to the results button, and Return presses it.
        QCOMPARE(QApplication::focusWidget(), ui::Form1->cellField(1, 1));
        QVERIFY(TypeKeys({QStringLiteral("shift+Tab"), QStringLiteral("Return")}));
        QTRY_VERIFY_WITH_TIMEOUT(answerer.allDone(), 2 * kWindowManagerTimeout);
        QCOMPARE(answerer.answers().size(), 1);
        QCOMPARE(answerer.answers().first().text,
                 QStringLiteral("'abc' is not a valid integer value."));
        QVERIFY2(answerer.answers().first().wasReady, "the error box never had the keyboard");
        QVERIFY2(answerer.answers().first().closedByKeys, "Return did not answer the error box");

        QVERIFY2(QTest::qWaitFor(
                     [&] { return isInFront(ui::Form2) && x_.hasInputFocus(XId(ui::Form2)); },
                     kWindowManagerTimeout),
                 qPrintable(describeFront()));
        const QString next = SessionWindowManager::nextWindowKey();
        QVERIFY2(press(next, ui::Form1), qPrintable(describeFront()));
    }

    // The side windows have no taskbar entries, so the window manager's switcher passes them by;
    // the program's own keys reach every visible window, and the focus lands where it was.
    void keysMoveTheFocusAmongTheVisibleWindows_data() {
        QTest::addColumn<RouteKeys>("keys");

        QTest::newRow("Ctrl+F6") << kCtrlF6;
        QTest::newRow("Alt+`") << kAltGrave;
    }

    void keysMoveTheFocusAmongTheVisibleWindows() {
        QFETCH(RouteKeys, keys);
        if (SessionWindowManager::takesKeys(keys.next) ||
            SessionWindowManager::takesKeys(keys.previous))
            QSKIP("the window manager keeps these keys for itself");
        ui::TForm1* main = ui::Form1;
        ui::TForm3* teams = ui::Form3;
        ui::TForm2* results = ui::Form2;
        QCOMPARE(QApplication::focusWidget(), main->cellField(1, 1));

        QVERIFY(press(keys.next, teams));
        QCOMPARE(QApplication::focusWidget(), teams->nameField(1));
        QVERIFY(TypeKeys({QStringLiteral("Tab"), QStringLiteral("Tab")}));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), teams->nameField(3),
                                  kWindowManagerTimeout);
        // The results window is still hidden, and stays so.
        QVERIFY(press(keys.next, main));
        QVERIFY(!results->isVisible());
        QCOMPARE(QApplication::focusWidget(), main->cellField(1, 1));
        QVERIFY(press(keys.previous, teams));
        QCOMPARE(QApplication::focusWidget(), teams->nameField(3));
        QVERIFY(press(keys.previous, main));

        // With the results open, the round takes in all three, forwards and back.
        pressResults();
        QTRY_VERIFY_WITH_TIMEOUT(isActive(results), kWindowManagerTimeout);
        QVERIFY2(press(keys.next, main), qPrintable(describeFront()));
        QVERIFY(press(keys.next, teams));
        QVERIFY(press(keys.next, results));
        QVERIFY(press(keys.previous, teams));
        QVERIFY(press(keys.previous, main));

        // A closed window is passed by and stays closed.
        x_.requestClose(XId(teams));
        QTRY_VERIFY_WITH_TIMEOUT(!teams->isVisible(), kWindowManagerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(isActive(main), kWindowManagerTimeout);
        QVERIFY(press(keys.next, results));
        QVERIFY(press(keys.next, main));
        QVERIFY(!teams->isVisible());
    }

    // A window minimized on its own, which has no taskbar entry to restore it by, comes back.
    void theKeysRestoreAMinimizedSideWindow() {
        x_.requestIconify(XId(ui::Form3));
        // One that minimizes it has done so by the time it answers the question after it; one
        // that takes no such question is given the whole while.
        const bool answered = x_.waitForWindowManager(kWindowManagerTimeout);
        QGuiApplication::sync();
        if (!QTest::qWaitFor([] { return ui::Form3->isMinimized(); },
                             answered ? kSettleTime : kWindowManagerTimeout))
            QSKIP("this window manager does not minimize a window that has no taskbar entry");
        QTRY_VERIFY_WITH_TIMEOUT(isActive(ui::Form1), kWindowManagerTimeout);
        QVERIFY(press(SessionWindowManager::nextWindowKey(), ui::Form3));
        QVERIFY(!ui::Form3->isMinimized());
    }

private:
    // Active for Qt and for the window manager, with the X keyboard focus in it.
    bool isActive(QWidget* window) {
        return window->isActiveWindow() && x_.activeWindow() == XId(window) &&
               x_.hasInputFocus(XId(window));
    }

    // Types the keys where the X focus is and waits for the window they should lead to.
    bool press(const QString& keys, QWidget* leadsTo) {
        return TypeKeys({keys}) &&
               QTest::qWaitFor([&] { return isActive(leadsTo); }, kWindowManagerTimeout);
    }
};

QTEST_MAIN(WindowReach)
#include "tst_window_reach.moc"
