// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// The error box when the window manager fails: it hangs, or dies, just as the box or the results
// window opens, or while the box is up. The box must still show, take Return and give the
// keyboard back, so that the keys typed after OK land; no modal box may be left unmapped or
// deaf. The keys are real ones, typed on the X server, so that they go where the X focus is.

#include "tests/support/x11/RealKeys.h"
#include "tests/support/x11/SessionWindowManager.h"
#include "tests/x11/ProgramUnderWindowManager.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/controls/CaptionLabel.h"
#include "ui/controls/TextField.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace zorvil;
using namespace zorvil::testing;

namespace {

// How long the window manager hangs before it dies or goes on; and a hang long enough for the
// program to show the box past it first.
constexpr int kHang = 300;
constexpr int kLongHang = 3000;

} // namespace

class WindowManagerFailure : public ProgramUnderWindowManager {
    Q_OBJECT

private Q_SLOTS:
    void theErrorBoxTakesReturnWhenTheWindowManagerFails_data();
    void theErrorBoxTakesReturnWhenTheWindowManagerFails();
    void theResultsWindowAndItsBoxShowWhenTheWindowManagerDiesAsTheyOpen_data();
    void theResultsWindowAndItsBoxShowWhenTheWindowManagerDiesAsTheyOpen();

private:
    // The window manager back at work after each test, whatever the test left it as, for the
    // next test's windows.
    struct Restorer {
        WindowManagerFailure* test;
        ~Restorer() {
            if (!test->windowManager_.restore(test->x_, kWindowManagerTimeout))
                qWarning("the window manager could not be started again");
        }
    };

    bool isViewable(QWidget* window) { return x_.isViewable(XId(window)); }

    SessionWindowManager windowManager_;
};

void WindowManagerFailure::theErrorBoxTakesReturnWhenTheWindowManagerFails_data() {
    QTest::addColumn<QString>("failure");

    QTest::newRow("dies as the box opens") << QStringLiteral("dies as it opens");
    QTest::newRow("dies with the box up") << QStringLiteral("dies with it up");
    QTest::newRow("hangs as the box opens, for good") << QStringLiteral("hangs");
    QTest::newRow("hangs as the box opens, then goes on") << QStringLiteral("hangs, goes on");
    QTest::newRow("hangs as the box opens, goes on once the box is shown past it")
        << QStringLiteral("hangs long, goes on");
}

void WindowManagerFailure::theErrorBoxTakesReturnWhenTheWindowManagerFails() {
    QFETCH(QString, failure);
    QVERIFY2(windowManager_.isKnown(), "the session does not say which process its window "
                                       "manager is");
    const Restorer restorer{this};
    ui::TextField* cell = ui::Form1->cellField(1, 1);
    QCOMPARE(QApplication::focusWidget(), cell);

    answerer_.reset();
    KeyAnswerer answerer({QStringLiteral("Return")}, 3 * kLongHang);
    QElapsedTimer resumed;
    answerer.opened = [&](QMessageBox*) {
        if (failure == QLatin1String("hangs long, goes on")) {
            QTimer::singleShot(kLongHang, [&] {
                windowManager_.resume();
                resumed.start();
            });
        }
        if (failure == QLatin1String("dies as it opens"))
            windowManager_.kill(x_, kWindowManagerTimeout);
        if (failure == QLatin1String("hangs, goes on")) {
            QThread::msleep(kHang);
            windowManager_.resume();
        }
    };
    // An operator answers the box once it shows with the keyboard in it; with it up, the window
    // manager dies first.
    answerer.ready = [&](QMessageBox* box) {
        if (failure == QLatin1String("dies with it up") && !windowManager_.isDead()) {
            if (box->isActiveWindow() && x_.hasInputFocus(XId(box)))
                windowManager_.kill(x_, kWindowManagerTimeout);
            return false;
        }
        // Shown past the window manager, the box is handed back to it once it goes on, and
        // framed.
        if (failure == QLatin1String("hangs long, goes on") &&
            (!resumed.isValid() || !x_.wmState(XId(box)).has_value()))
            return false;
        return isViewable(box) && x_.hasInputFocus(XId(box));
    };

    // The window manager hangs before it is asked to show the box.
    if (failure.startsWith(QLatin1String("hangs")))
        windowManager_.stop();
    // Backspace over the selected "0" empties the cell: the error box opens.
    QVERIFY(TypeKeys({QStringLiteral("BackSpace")}));
    QTRY_VERIFY_WITH_TIMEOUT(answerer.allDone(), 3 * kWindowManagerTimeout);
    QCOMPARE(answerer.answers().size(), 1);
    QCOMPARE(answerer.answers().first().text, QStringLiteral("'' is not a valid integer value."));
    QVERIFY2(answerer.answers().first().wasReady, "the error box never showed");
    QVERIFY2(answerer.answers().first().closedByKeys,
             qPrintable(QStringLiteral("Return did not reach the error box; ") + describeFront()));

    // The keys typed after OK land in the cell the operator was typing in.
    QVERIFY(TypeKeys({QStringLiteral("5")}));
    QVERIFY2(
        QTest::qWaitFor([&] { return cell->text() == QLatin1String("5"); }, kWindowManagerTimeout),
        qPrintable(QStringLiteral("the cell holds '%1'; %2").arg(cell->text(), describeFront())));
    QCOMPARE(ui::Form1->totalField(1)->text(), QStringLiteral("5"));
}

void WindowManagerFailure::theResultsWindowAndItsBoxShowWhenTheWindowManagerDiesAsTheyOpen_data() {
    QTest::addColumn<QString>("failure");

    QTest::newRow("hangs, then goes on") << QStringLiteral("goes on");
    QTest::newRow("hangs for good") << QStringLiteral("for good");
    QTest::newRow("hangs, then dies") << QStringLiteral("dies");
    QTest::newRow("hangs, then dies, and a new one starts") << QStringLiteral("replaced");
}

// A failing first press: the results window opens, and over it the error box naming "abc"; both
// are asked for while the window manager hangs. After OK the results window is in front with the
// keyboard, and the keys typed next go on from there.
void WindowManagerFailure::theResultsWindowAndItsBoxShowWhenTheWindowManagerDiesAsTheyOpen() {
    QFETCH(QString, failure);
    QVERIFY2(windowManager_.isKnown(), "the session does not say which process its window "
                                       "manager is");
    const Restorer restorer{this};
    ui::Form1->totalField(3)->setText(QStringLiteral("abc"));
    QCOMPARE(QApplication::focusWidget(), ui::Form1->cellField(1, 1));

    answerer_.reset();
    KeyAnswerer answerer({QStringLiteral("Return")});
    answerer.opened = [&](QMessageBox*) {
        QThread::msleep(kHang);
        if (failure == QLatin1String("for good"))
            return;
        if (failure == QLatin1String("goes on")) {
            windowManager_.resume();
            return;
        }
        windowManager_.kill(x_, kWindowManagerTimeout);
        if (failure == QLatin1String("replaced") && !windowManager_.start())
            qWarning("no new window manager");
    };
    // An operator answers the box once it shows with the keyboard in it. A window manager just
    // started passes the keyboard among the windows it takes on, the box among them, which it
    // frames anew (on a busy machine a while after it started): an operator answers once the box
    // is its own, as the box then stays.
    int looksWithTheKeyboard = 0;
    answerer.ready = [&](QMessageBox* box) {
        const bool settled =
            failure != QLatin1String("replaced") || x_.clientList().contains(XId(box));
        looksWithTheKeyboard =
            settled && isViewable(box) && x_.hasInputFocus(XId(box)) ? looksWithTheKeyboard + 1 : 0;
        return looksWithTheKeyboard >= 3;
    };

    windowManager_.stop();
    // From the first cell, Shift+Tab goes to the results button, and Return presses it.
    QVERIFY(TypeKeys({QStringLiteral("shift+Tab"), QStringLiteral("Return")}));
    QTRY_VERIFY_WITH_TIMEOUT(answerer.allDone(), 3 * kWindowManagerTimeout);
    QCOMPARE(answerer.answers().size(), 1);
    QCOMPARE(answerer.answers().first().text,
             QStringLiteral("'abc' is not a valid integer value."));
    QVERIFY2(answerer.answers().first().wasReady, "the error box never showed");
    QVERIFY2(answerer.answers().first().closedByKeys,
             qPrintable(QStringLiteral("Return did not reach the error box; ") + describeFront()));

    // The results window shows, as the failed command left it, and has the keyboard.
    QVERIFY2(QTest::qWaitFor([&] { return isViewable(ui::Form2); }, kWindowManagerTimeout),
             "the results window never showed");
    QCOMPARE(ui::Form2->nameLabel(1)->caption(), QStringLiteral("Label6"));
    // A new window manager takes on the windows already on the screen, framing each anew: a
    // window with the keyboard taken into a frame loses it for a moment. An operator goes on once
    // the window manager has done so, and keys typed then must land.
    if (failure == QLatin1String("replaced")) {
        QVERIFY2(QTest::qWaitFor([&] { return x_.clientList().contains(XId(ui::Form2)); },
                                 kWindowManagerTimeout),
                 qPrintable(QStringLiteral("the new window manager never took on the results "
                                           "window; ") +
                            describeFront()));
    }
    QVERIFY2(QTest::qWaitFor(
                 [&] { return ui::Form2->isActiveWindow() && x_.hasInputFocus(XId(ui::Form2)); },
                 kWindowManagerTimeout),
             qPrintable(describeFront()));

    // The key to the next window goes on to the score sheet, Tab from its results
    // button to the first cell, and the digit replaces the cell's selected "0".
    QVERIFY(TypeKeys({SessionWindowManager::nextWindowKey()}));
    QVERIFY2(
        QTest::qWaitFor([&] { return x_.hasInputFocus(XId(ui::Form1)); }, kWindowManagerTimeout),
        qPrintable(QStringLiteral("the key to the next window was lost; ") + describeFront()));
    QVERIFY(TypeKeys({QStringLiteral("Tab"), QStringLiteral("5")}));
    ui::TextField* cell = ui::Form1->cellField(1, 1);
    QVERIFY2(
        QTest::qWaitFor([&] { return cell->text() == QLatin1String("5"); }, kWindowManagerTimeout),
        qPrintable(QStringLiteral("the cell holds '%1'; %2").arg(cell->text(), describeFront())));

    // A window manager at work again takes on the results window shown past it, framed.
    if (failure == QLatin1String("for good")) {
        windowManager_.resume();
        QVERIFY2(
            QTest::qWaitFor(
                [&] { return x_.wmState(XId(ui::Form2)).has_value() && isViewable(ui::Form2); },
                kWindowManagerTimeout),
            qPrintable(QStringLiteral("the results window was not handed back; ") +
                       describeFront()));
    }
}

QTEST_MAIN(WindowManagerFailure)
#include "tst_window_manager_failure.moc"
