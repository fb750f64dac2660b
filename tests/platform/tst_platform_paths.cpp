// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// What the windows do with the window system's answers, on a fake window system: the frame fitted
// to the designed outer rectangle, the side windows minimized and brought back with the main
// window, the error box shown as the window system's own where it has one, and the window keys
// going on from the window last asked for while the window system answers late.
#include "app/ErrorBox.h"
#include "app/MinimizeTogether.h"
#include "app/WindowSwitcher.h"
#include "platform/Activation.h"
#include "tests/support/BoxAnswerer.h"
#include "tests/support/FakeWindowSystem.h"
#include "ui/EventHandlers.h"
#include "ui/controls/FormWindow.h"

#include <QApplication>
#include <QTest>
#include <optional>

using namespace zorvil;
using testing::FakeWindowSystem;

Q_DECLARE_METATYPE(std::optional<QMargins>)

namespace {

const ui::WindowDesign kDesign{QStringLiteral("Окно"), QPoint(120, 80), QSize(400, 300)};
const QRect kDesigned(kDesign.position, kDesign.outerSize);
const QMargins kFrame(4, 24, 4, 4);

} // namespace

class PlatformPathsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Zorvil")); }

    void theFrameIsFittedToTheDesignedOuterRectangle_data() {
        QTest::addColumn<std::optional<QMargins>>("expected");
        QTest::addColumn<QMargins>("actual");
        QTest::addColumn<QSize>("mappedSize");
        // Told before mapping: the window opens at the size it keeps.
        QTest::newRow("frame told before mapping")
            << std::optional(kFrame) << kFrame << kDesign.outerSize.shrunkBy(kFrame);
        // Not told: the whole size goes to the client area until the frame is known.
        QTest::newRow("frame known once framed")
            << std::optional<QMargins>() << kFrame << kDesign.outerSize;
        QTest::newRow("frame other than told") << std::optional(QMargins(1, 1, 1, 1)) << kFrame
                                               << kDesign.outerSize.shrunkBy(QMargins(1, 1, 1, 1));
    }
    void theFrameIsFittedToTheDesignedOuterRectangle() {
        QFETCH(std::optional<QMargins>, expected);
        QFETCH(QMargins, actual);
        QFETCH(QSize, mappedSize);
        FakeWindowSystem windowSystem;
        windowSystem.expectedFrameAnswer = expected;
        windowSystem.actualFrame = actual;

        ui::FormWindow window(kDesign);
        window.show();
        QCOMPARE(window.size(), mappedSize); // as the window is mapped, before it is framed
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(windowSystem.outerRect(&window), kDesigned);
    }

    void aWindowShownAgainOpensWhereItsFrameStood() {
        FakeWindowSystem windowSystem;
        windowSystem.expectedFrameAnswer = kFrame;
        windowSystem.actualFrame = kFrame;
        ui::FormWindow window(kDesign);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QPoint movedTo(300, 200); // by the operator, frame and all
        windowSystem.placeFrame(&window, movedTo, kFrame);
        QTRY_COMPARE(windowSystem.outerRect(&window).topLeft(), movedTo);
        window.hide();
        // A window manager that maps a window again by its client area: a frame's height off.
        window.move(window.pos() - QPoint(0, kFrame.top()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(windowSystem.outerRect(&window), QRect(movedTo, kDesign.outerSize));
    }

    void sideWindowsGoAndComeBackWithTheMainWindow_data() {
        QTest::addColumn<bool>("oneRefused");
        QTest::newRow("the window manager minimizes them") << false;
        QTest::newRow("it will not minimize one") << true;
    }
    void sideWindowsGoAndComeBackWithTheMainWindow() {
        QFETCH(bool, oneRefused);
        FakeWindowSystem windowSystem;
        QWidget main;
        QWidget lower;
        QWidget upper;
        QWidget closed;
        for (QWidget* window : {&main, &lower, &upper}) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        // Stacked otherwise than they were listed or shown.
        windowSystem.stacking = {&lower, &upper, &main};
        if (oneRefused)
            windowSystem.refusesToMinimize = {&upper};
        app::MinimizeTogether together(&main, {&upper, &closed, &lower});

        main.setWindowState(Qt::WindowMinimized);
        QVERIFY(lower.isMinimized());
        QVERIFY(!closed.isVisible());
        if (oneRefused) // off the screen all the same, once the window manager has had its time
            QTRY_VERIFY(!upper.isVisible());
        else
            QVERIFY(upper.isMinimized());

        main.setWindowState(Qt::WindowNoState);
        // Bottom first, without the keyboard, and the main window active in front of them.
        const QList<QPointer<QWidget>> order = {&lower, &upper};
        QCOMPARE(windowSystem.shownWithoutActivating, order);
        QVERIFY(!windowSystem.activated.isEmpty());
        QCOMPARE(windowSystem.activated.last(), &main);
        for (QWidget* window : {&lower, &upper})
            QVERIFY(window->isVisible() && !window->isMinimized());
        QVERIFY(!closed.isVisible());
    }

    void whereMinimizingIsNotToldSideWindowsLeaveTheScreenUntilTheMainWindowIsBack() {
        FakeWindowSystem windowSystem;
        windowSystem.tellsOfMinimizing = false;
        QWidget main;
        QWidget side;
        QWidget elsewhere; // a window of another's, active while the main window is away
        for (QWidget* window : {&side, &main}) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        app::MinimizeTogether together(&main, {&side});
        // The main window's activation still under way as it is minimized.
        QApplication::setActiveWindow(&side);

        // Minimized along, the side window would come back only by a taskbar entry of its own.
        main.setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(!side.isVisible());
        QVERIFY(!side.isMinimized());
        // That activation, sent before the window system minimized the main window, is no restore.
        QApplication::setActiveWindow(&main);
        QCOMPARE(windowSystem.afterActivations.size(), 1);
        windowSystem.afterActivations.takeFirst()();
        QTest::qWait(50);
        QVERIFY(!side.isVisible());
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);

        // The window system says only that the main window is active again.
        QApplication::setActiveWindow(&main);
        QTRY_VERIFY(side.isVisible());
        QCOMPARE(windowSystem.shownWithoutActivating, QList<QPointer<QWidget>>{&side});
        QVERIFY(!windowSystem.activated.isEmpty());
        QCOMPARE(windowSystem.activated.last(), &main);
    }

    void theErrorBoxIsTheWindowSystemsOwnWhereItHasOne() {
        FakeWindowSystem windowSystem;
        windowSystem.hasOwnErrorBox = true;
        app::ErrorBox errorBox;
        testing::BoxAnswerer answerer;
        QWidget owner;
        QWidget other;
        for (QWidget* window : {&other, &owner})
            window->show();
        ui::Activate(&owner);
        windowSystem.activated.clear();

        ui::ReportFailure(QStringLiteral("'x' is not a valid integer value"));
        QTRY_COMPARE(windowSystem.errorBoxes.size(), 1);
        const FakeWindowSystem::ShownBox& box = windowSystem.errorBoxes.first();
        QCOMPARE(box.owner, &owner);
        QCOMPARE(box.title, QStringLiteral("Zorvil"));
        QCOMPARE(box.text, QStringLiteral("'x' is not a valid integer value."));
        // The owner active again after OK.
        QCOMPARE(windowSystem.activated, QList<QPointer<QWidget>>{&owner});
        QTest::qWait(50);
        QVERIFY(answerer.seen().isEmpty()); // no box of Qt's besides
        QVERIFY(windowSystem.watchedModals.isEmpty());
    }

    void elseQtsBoxIsWatchedAndTakenOffAtOnce() {
        FakeWindowSystem windowSystem;
        app::ErrorBox errorBox;
        testing::BoxAnswerer answerer;
        ui::ReportFailure(QStringLiteral("Stop!"));
        QTRY_COMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().first().text, QStringLiteral("Stop!"));
        QCOMPARE(windowSystem.watchedModals, QList<QString>{QStringLiteral("Zorvil")});
        QTRY_COMPARE(windowSystem.unmappedAtOnce, QList<QString>{QStringLiteral("Zorvil")});
        QVERIFY(windowSystem.errorBoxes.isEmpty());
    }

    // The window system answers each activation by a change of the focus window, in order, and
    // may answer after the program has handled the next key (a loaded machine, or keys typed
    // faster than the compositor answers). Each step: "open" asks for the results window as it
    // opens; "next" and "previous" are the window keys, handled in the window Qt has active;
    // "answer" is the window system's answer to the oldest request not yet answered; "click
    // teams" its own move of the keyboard. Then every request left is answered.
    void theWindowKeysGoOnFromTheWindowLastAskedFor_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("landsIn");

        QTest::newRow("two presses before any answer")
            << QStringList{"open", "next", "next"} << QStringLiteral("teams");
        QTest::newRow("an answer between two presses")
            << QStringList{"open", "next", "answer", "next"} << QStringLiteral("teams");
        QTest::newRow("back, an answer between")
            << QStringList{"open", "previous", "answer", "previous"} << QStringLiteral("main");
        QTest::newRow("forth and back before any answer")
            << QStringList{"open", "next", "previous"} << QStringLiteral("results");
        QTest::newRow("forth, an answer, and back")
            << QStringList{"open", "next", "answer", "previous"} << QStringLiteral("results");
        QTest::newRow("answered before each press")
            << QStringList{"open", "answer", "next", "answer", "next"} << QStringLiteral("teams");
        QTest::newRow("a click elsewhere ends what was asked")
            << QStringList{"open", "next", "click teams", "next"} << QStringLiteral("results");
    }
    void theWindowKeysGoOnFromTheWindowLastAskedFor() {
        QFETCH(QStringList, steps);
        QFETCH(QString, landsIn);
        FakeWindowSystem windowSystem;
        QWidget main;
        QWidget teams;
        QWidget results;
        const QList<std::pair<QString, QWidget*>> named = {{QStringLiteral("main"), &main},
                                                           {QStringLiteral("teams"), &teams},
                                                           {QStringLiteral("results"), &results}};
        for (const auto& [name, window] : named) {
            window->setWindowTitle(name);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        main.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &main);
        new app::WindowSwitcher({&main, &teams, &results}); // owned by the main window
        windowSystem.answersActivationLater = true;

        qsizetype answered = 0;
        const auto answer = [&](QWidget* window) {
            window->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), window);
        };
        for (const QString& step : steps) {
            if (step == QLatin1String("open")) {
                ui::Activate(&results);
            } else if (step == QLatin1String("answer")) {
                QVERIFY(answered < windowSystem.activated.size());
                answer(windowSystem.activated.at(answered++));
            } else if (step == QLatin1String("click teams")) {
                answered = windowSystem.activated.size();
                answer(&teams);
            } else {
                const Qt::KeyboardModifiers modifiers =
                    step == QLatin1String("next") ? Qt::ControlModifier
                                                  : Qt::ControlModifier | Qt::ShiftModifier;
                QTest::keyClick(QApplication::activeWindow(), Qt::Key_F6, modifiers);
            }
        }
        while (answered < windowSystem.activated.size())
            answer(windowSystem.activated.at(answered++));

        QStringList asked;
        for (const QPointer<QWidget>& window : windowSystem.activated)
            asked.append(window ? window->windowTitle() : QStringLiteral("(gone)"));
        QVERIFY2(QApplication::activeWindow() &&
                     QApplication::activeWindow()->windowTitle() == landsIn,
                 qPrintable(QStringLiteral("in %1, having asked for %2")
                                .arg(QApplication::activeWindow()
                                         ? QApplication::activeWindow()->windowTitle()
                                         : QStringLiteral("no window"),
                                     asked.join(QStringLiteral(", ")))));
    }
};

QTEST_MAIN(PlatformPathsTest)
#include "tst_platform_paths.moc"
