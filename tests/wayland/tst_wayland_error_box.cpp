// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// The error box on Wayland, answered with real keys: the windows are made in this process as the
// program makes them, on Qt's Wayland platform, inside a nested Weston; keys typed with xdotool
// into Weston's window on the outer X server reach the window Weston has given the keyboard.
// The key typed right after the box is answered lands in the cell, as it does on X11.

#include "app/ApplicationTitle.h"
#include "tests/support/StartedProgram.h"
#include "tests/support/x11/RealKeys.h"
#include "ui/Unit1.h"
#include "ui/controls/TextField.h"

#include <QApplication>
#include <QTest>
#include <memory>

using namespace zorvil;
using namespace zorvil::testing;
using zorvil::ui::TextField;

namespace {

constexpr int kTimeout = 5000;

} // namespace

class TestWaylandErrorBox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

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
    program_ = std::make_unique<StartedProgram>(StartedProgram::Failures::ShownInErrorBox);
    // Weston gives the keyboard to the window it maps last, the main window. (Qt's Wayland
    // platform does not claim window activation, so qWaitForWindowActive would not wait for it.)
    QTRY_VERIFY_WITH_TIMEOUT(ui::Form1->isActiveWindow(), kTimeout);
}

void TestWaylandErrorBox::cleanup() {
    program_.reset();
}

void TestWaylandErrorBox::keyTypedRightAfterAnsweringLandsInCell_data() {
    QTest::addColumn<QString>("answer"); // the key that presses OK

    QTest::newRow("Return") << QStringLiteral("Return");
    QTest::newRow("space") << QStringLiteral("space");
    QTest::newRow("Escape") << QStringLiteral("Escape");
}

void TestWaylandErrorBox::keyTypedRightAfterAnsweringLandsInCell() {
    QFETCH(QString, answer);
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
