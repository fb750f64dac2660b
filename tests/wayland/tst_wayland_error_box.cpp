// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// The error box on Wayland, answered with real keys: the windows are made in this process as the
// program makes them, on Qt's Wayland platform, inside a nested compositor (Weston, and mutter as
// GNOME runs it); keys typed with xdotool into the compositor's window on the outer X server reach
// the window it has given the keyboard. The box opens over the window it belongs to, as a dialog
// of it, seen in the compositor's pixels; the key typed right after the box is answered lands in
// the cell, as it does on X11 (in Weston).

#include "app/ApplicationTitle.h"
#include "tests/support/Patience.h"
#include "tests/support/StartedProgram.h"
#include "tests/support/x11/CompositorOutput.h"
#include "tests/support/x11/RealKeys.h"
#include "ui/Unit1.h"
#include "ui/controls/TextField.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <memory>
#include <optional>

using namespace zorvil;
using namespace zorvil::testing;
using zorvil::ui::TextField;

namespace {

const int kTimeout = zorvil::testing::kWindowSystemTimeout;

} // namespace

class TestWaylandErrorBox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void boxOpensOverItsWindow();
    void keyTypedRightAfterAnsweringLandsInCell_data();
    void keyTypedRightAfterAnsweringLandsInCell();

private:
    std::unique_ptr<StartedProgram> program_;
};

void TestWaylandErrorBox::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    QVERIFY2(!qEnvironmentVariableIsEmpty("ZORVIL_OUTER_DISPLAY"), "no X server to type on");
    QApplication::setApplicationName(app::ApplicationTitle(QApplication::applicationFilePath()));
}

void TestWaylandErrorBox::init() {
    // Qt Test skips cleanup() after a failed init(): the program of that row goes first, or
    // it would take down the new one's windows with its own.
    program_.reset();
    program_ = std::make_unique<StartedProgram>(StartedProgram::Failures::ShownInErrorBox);
    // Weston gives the keyboard to the window it maps last, the main window. (Qt's Wayland
    // platform does not claim window activation, so qWaitForWindowActive would not wait for it.)
    QTRY_VERIFY_WITH_TIMEOUT(ui::Form1->isActiveWindow(), kTimeout);
}

void TestWaylandErrorBox::cleanup() {
    program_.reset();
}

void TestWaylandErrorBox::boxOpensOverItsWindow() {
    if (qEnvironmentVariable("ZORVIL_COMPOSITOR", QStringLiteral("weston")) == u"weston")
        QSKIP("Weston places every window at random, a dialog too");
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), ui::Form1->cellField(1, 1), kTimeout);

    // Where the box stands, once the compositor shows it whole with the keyboard in it.
    std::optional<QRect> box;
    std::optional<QRect> mainWindow;
    KeyAnswerer answerer({QStringLiteral("Return")});
    answerer.ready = [&](QMessageBox* shown) {
        if (!shown->isActiveWindow())
            return false;
        const QImage output = CompositorOutput();
        box = PlaceInOutput(output, shown, IsErrorRed);
        mainWindow = PlaceInOutput(output, ui::Form1, IsCaptionGreen);
        return box && mainWindow;
    };
    QVERIFY(TypeKeys({QStringLiteral("BackSpace")}));
    QTRY_VERIFY_WITH_TIMEOUT(answerer.allDone(), 3 * kTimeout);
    QVERIFY2(answerer.answers().first().wasReady,
             "the error box never stood whole on the screen with the keyboard");
    QVERIFY2(answerer.answers().first().closedByKeys, "the keys did not answer the error box");

    // A dialog of the score sheet: over it, in the middle across.
    const auto text = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    const QString where =
        QStringLiteral("box at %1, score sheet at %2").arg(text(*box), text(*mainWindow));
    QVERIFY2(mainWindow->contains(*box), qPrintable(where));
    QVERIFY2(qAbs(box->center().x() - mainWindow->center().x()) <= 16, qPrintable(where));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), ui::Form1->cellField(1, 1), kTimeout);
}

void TestWaylandErrorBox::keyTypedRightAfterAnsweringLandsInCell_data() {
    QTest::addColumn<QString>("answer"); // the key that presses OK

    QTest::newRow("Return") << QStringLiteral("Return");
    QTest::newRow("space") << QStringLiteral("space");
    QTest::newRow("Escape") << QStringLiteral("Escape");
}

void TestWaylandErrorBox::keyTypedRightAfterAnsweringLandsInCell() {
    QFETCH(QString, answer);
    if (qEnvironmentVariable("ZORVIL_COMPOSITOR") == u"mutter")
        QSKIP("mutter keeps the keyboard on an answered box for a while, and the key typed next "
              "at a fast pace goes to it");
    TextField* cell = ui::Form1->cellField(1, 1);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), cell, kTimeout);
    QCOMPARE(cell->selectedText(), QStringLiteral("0"));

    // The keys after the answer come a fast operator's pace apart: well within the time Weston
    // takes to fade a closed window out.
    KeyAnswerer answerer({answer, QStringLiteral("5")});
    // Backspace over the selected "0" empties the cell: the error box opens.
    QVERIFY(TypeKeys({QStringLiteral("BackSpace")}));
    QTRY_VERIFY_WITH_TIMEOUT(answerer.allDone(), 3 * kTimeout);
    QCOMPARE(answerer.answers().size(), 1);
    QVERIFY2(answerer.answers().first().wasReady, "the error box never got the keyboard");
    QCOMPARE(answerer.answers().first().text, QStringLiteral("'' is not a valid integer value."));
    QVERIFY2(answerer.answers().first().closedByKeys, "the keys did not answer the error box");

    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(cell->text(), QStringLiteral("5"), kTimeout);
    QCOMPARE(ui::Form1->totalField(1)->text(), QStringLiteral("5"));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), cell, kTimeout);
}

QTEST_MAIN(TestWaylandErrorBox)
#include "tst_wayland_error_box.moc"
