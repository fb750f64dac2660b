// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// The keyboard route on native Wayland, in a nested Weston with no X server at all: the windows
// are made in this process as the program makes them, on Qt's Wayland platform, and the keys are
// typed with xdotool into Weston's window on the outer X server, so that they reach the window
// Weston has given the keyboard. Once the results window has the keyboard, the program's keys to
// the next and the previous window take it on, and the keys typed after them land there.

#include "app/ApplicationTitle.h"
#include "app/ErrorBox.h"
#include "app/ProgramWindows.h"
#include "tests/support/x11/RealKeys.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/controls/TextField.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace zorvil;
using namespace zorvil::testing;

namespace {

constexpr int kTimeout = 5000;

// The windows as the program has them while its event loop runs.
struct Program {
    app::ErrorBox errorBox;
    app::ProgramWindows windows;
};

} // namespace

class TestWaylandKeyboardRoute : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void theKeysTakeTheKeyboardOnFromTheResultsWindow_data();
    void theKeysTakeTheKeyboardOnFromTheResultsWindow();

private:
    std::unique_ptr<Program> program_;
};

void TestWaylandKeyboardRoute::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    QVERIFY2(qEnvironmentVariableIsEmpty("DISPLAY"), "an X server in the Wayland session");
    QVERIFY2(!qEnvironmentVariableIsEmpty("ZORVIL_OUTER_DISPLAY"), "no X server to type on");
    QApplication::setApplicationName(app::ApplicationTitle(QApplication::applicationFilePath()));
}

void TestWaylandKeyboardRoute::init() {
    program_ = std::make_unique<Program>();
    program_->windows.showMainWindow();
    // Weston gives the keyboard to the window it maps last, the main window.
    QTRY_VERIFY_WITH_TIMEOUT(ui::Form1->isActiveWindow(), kTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), ui::Form1->cellField(1, 1), kTimeout);
}

void TestWaylandKeyboardRoute::cleanup() {
    program_.reset();
}

void TestWaylandKeyboardRoute::theKeysTakeTheKeyboardOnFromTheResultsWindow_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("toMainWindow"); // else to the teams window, the previous one

    QTest::newRow("Ctrl+F6") << QStringLiteral("ctrl+F6") << true;
    QTest::newRow("Alt+`") << QStringLiteral("alt+grave") << true;
    QTest::newRow("Ctrl+Shift+F6") << QStringLiteral("ctrl+shift+F6") << false;
}

void TestWaylandKeyboardRoute::theKeysTakeTheKeyboardOnFromTheResultsWindow() {
    QFETCH(QString, keys);
    QFETCH(bool, toMainWindow);

    // The results window opens and Weston gives it the keyboard.
    ui::Form1->resultsButton()->click();
    QTRY_VERIFY2_WITH_TIMEOUT(ui::Form2->isActiveWindow(),
                              "the results window never had the keyboard", kTimeout);

    QVERIFY(TypeKeys({keys}));
    QWidget* next = toMainWindow ? static_cast<QWidget*>(ui::Form1) : ui::Form3;
    QVERIFY2(QTest::qWaitFor([&] { return next->isActiveWindow(); }, kTimeout),
             "the keys left the keyboard in the results window");

    // The keys typed next land in the field that had the focus there.
    QVERIFY(TypeKeys({QStringLiteral("5")}));
    ui::TextField* field = toMainWindow ? ui::Form1->cellField(1, 1) : ui::Form3->nameField(1);
    QVERIFY2(QTest::qWaitFor([&] { return field->text().contains(u'5'); }, kTimeout),
             qPrintable(QStringLiteral("the field holds '%1'").arg(field->text())));
}

QTEST_MAIN(TestWaylandKeyboardRoute)
#include "tst_wayland_keyboard_route.moc"
