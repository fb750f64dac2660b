// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// Minimizing on native Wayland, in a nested compositor with no X server: the windows are made in
// this process as the program makes them, on Qt's Wayland platform. Wayland never tells a client
// that a window was minimized; the program hears of a minimize that Qt asks for, whether the
// program asks (QWidget::showMinimized) or the minimize button of Qt's own window decorations,
// which Qt draws where the compositor draws none (GNOME's mutter, Weston) and which asks Qt's
// window (QWindow::setWindowState). The other windows then leave the screen with the score sheet,
// as the compositor's output shows. (Qt's decorations are not loaded here: Qt's Wayland platform
// draws them only with a client buffer integration, which the Wayland tests leave out.)

#include "app/ApplicationTitle.h"
#include "tests/support/Patience.h"
#include "tests/support/StartedProgram.h"
#include "tests/support/x11/CompositorOutput.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <memory>
#include <optional>

using namespace zorvil;
using namespace zorvil::testing;

namespace {

const int kTimeout = zorvil::testing::kWindowSystemTimeout;

// How many of the output's pixels are the windows' background: none once no window of the
// program is on the screen.
int WindowPixels(const QImage& output) {
    return PixelsOfColour(output, ui::Form3->palette().color(QPalette::Window));
}

} // namespace

class TestWaylandMinimize : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void minimizingTakesTheOtherWindowsAlong_data();
    void minimizingTakesTheOtherWindowsAlong();

private:
    std::unique_ptr<StartedProgram> program_;
};

void TestWaylandMinimize::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    QVERIFY2(!qEnvironmentVariableIsEmpty("ZORVIL_OUTER_DISPLAY"), "no X server to look on");
    QApplication::setApplicationName(app::ApplicationTitle(QApplication::applicationFilePath()));
}

void TestWaylandMinimize::init() {
    // Qt Test skips cleanup() after a failed init(): the program of that row goes first, or
    // it would take down the new one's windows with its own.
    program_.reset();
    program_ = std::make_unique<StartedProgram>();
    QTRY_VERIFY_WITH_TIMEOUT(ui::Form1->isActiveWindow(), kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(ui::Form3->windowHandle() && ui::Form3->windowHandle()->isExposed(),
                             kTimeout);
}

void TestWaylandMinimize::cleanup() {
    program_.reset();
}

void TestWaylandMinimize::minimizingTakesTheOtherWindowsAlong_data() {
    QTest::addColumn<bool>("byDecoration"); // else the program asks

    QTest::newRow("as Qt's title bar asks") << true;
    QTest::newRow("as the program asks") << false;
}

void TestWaylandMinimize::minimizingTakesTheOtherWindowsAlong() {
    QFETCH(bool, byDecoration);

    // The score sheet and the teams window on the screen, drawn.
    std::optional<QRect> mainWindow;
    int before = 0;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     const QImage output = CompositorOutput();
                     mainWindow = PlaceInOutput(output, ui::Form1, IsCaptionGreen);
                     before = WindowPixels(output);
                     return mainWindow && before > ui::Form1->width() * ui::Form1->height() / 4;
                 },
                 kTimeout),
             "the score sheet is not on the screen");

    if (byDecoration)
        ui::Form1->windowHandle()->setWindowState(Qt::WindowMinimized);
    else
        ui::Form1->showMinimized();

    // Nothing of the program is left on the screen (Weston's background has a pixel or two of
    // the windows' colour).
    int after = before;
    const bool gone = QTest::qWaitFor(
        [&] {
            after = WindowPixels(CompositorOutput());
            return after * 100 < before;
        },
        kTimeout);
    QVERIFY2(gone, qPrintable(QStringLiteral("%1 pixels of the program's windows still on the "
                                             "screen, of %2 before")
                                  .arg(after)
                                  .arg(before)));
    QVERIFY(!ui::Form3->isVisible());
}

QTEST_MAIN(TestWaylandMinimize)
#include "tst_wayland_minimize.moc"
