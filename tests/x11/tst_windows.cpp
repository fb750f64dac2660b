// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// The program's windows under a real X server and window manager: where they open and which is
// in front, the results window coming to the front, minimizing together and the taskbar hint.

#include "tests/support/Fields.h"
#include "tests/support/Typing.h"
#include "tests/support/x11/RealKeys.h"
#include "tests/x11/ProgramUnderWindowManager.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/controls/CaptionLabel.h"
#include "ui/controls/TextField.h"

#include <QApplication>
#include <QHash>
#include <QTest>
#include <algorithm>

using namespace zorvil;
using namespace zorvil::testing;

namespace {

constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;

} // namespace

class TestWindows : public ProgramUnderWindowManager {
    Q_OBJECT

private Q_SLOTS:
    void startsWithMainWindowInFrontOfTeamsWindow();
    void windowOpensFramedAtItsDesignedSizeWithoutAResize();
    void resultsWindowComesToFrontOnlyWhenItOpens();
    void closedResultsWindowOpensAgain();
    void minimizingMainWindowTakesOpenSideWindows_data();
    void minimizingMainWindowTakesOpenSideWindows();
    void keysTypedWhileMinimizedChangeNothing();
    void clickAfterRestoreGivesTheKeyboard_data();
    void clickAfterRestoreGivesTheKeyboard();
    void sideWindowsStayOutOfTaskbar();
};

void TestWindows::windowOpensFramedAtItsDesignedSizeWithoutAResize() {
    // The window manager is asked for the frame before the window is mapped, so the window is
    // mapped at the client size it keeps, instead of growing a frame and being shrunk to fit.
    ui::TForm2 window;
    window.show();
    const QSize mappedSize = window.size();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE_WITH_TIMEOUT(x_.frameGeometry(XId(&window)), QRect(454, 1, 425, 480),
                              kWindowManagerTimeout);
    // A window manager that takes no such request (kwin) says the frame once it has drawn it.
    const std::vector<std::uint32_t> supported =
        x_.property32(x_.root(), x_.atom("_NET_SUPPORTED"), XCB_ATOM_ATOM);
    if (std::find(supported.begin(), supported.end(), x_.atom("_NET_REQUEST_FRAME_EXTENTS")) ==
        supported.end())
        QSKIP("the window manager tells no frame before it maps a window");
    QCOMPARE(window.size(), mappedSize);
    // Destroyed only once the window manager has handled all the window told it (cleanup()).
    QGuiApplication::sync();
    x_.waitForWindowManager(kWindowManagerTimeout);
}

void TestWindows::startsWithMainWindowInFrontOfTeamsWindow() {
    ui::TForm1* form1 = ui::Form1;
    ui::TForm3* form3 = ui::Form3;

    // Framed windows keep their designed outer size and position, on the screen. (icewm tells
    // a window that carries the skip-taskbar state as it is mapped that it stands 5 pixels up and
    // left of where it does, and Qt's frameGeometry() believes it until icewm says otherwise.)
    QTRY_COMPARE_WITH_TIMEOUT(x_.frameGeometry(XId(form1)), QRect(219, 199, 842, 527),
                              kWindowManagerTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(x_.frameGeometry(XId(form3)), QRect(251, 109, 330, 367),
                              kWindowManagerTimeout);

    QVERIFY(form3->isVisible());
    QCOMPARE(QApplication::activeWindow(), form1);
    // Some window managers say which window is active a little after giving it the focus.
    QTRY_COMPARE_WITH_TIMEOUT(x_.activeWindow(), XId(form1), kWindowManagerTimeout);
    QVERIFY(x_.hasInputFocus(XId(form1)));
    // The main window covers the lower part of the teams window.
    QVERIFY(x_.frameGeometry(XId(form1)).intersects(x_.frameGeometry(XId(form3))));
    QVERIFY(x_.isStackedAbove(XId(form1), XId(form3)));

    // The results window stays hidden: the window manager has only the other two.
    QVERIFY(!ui::Form2->isVisible());
    QCOMPARE(x_.clientList().size(), 2);

    // Typing goes to the first cell, over its selected "0".
    QCOMPARE(QApplication::focusWidget(), form1->cellField(1, 1));
    QCOMPARE(form1->cellField(1, 1)->selectedText(), QStringLiteral("0"));

    // Once painted, the row captions show the teams window's names, which start empty.
    QTRY_COMPARE_WITH_TIMEOUT(form1->rowCaptionLabel(1)->caption(), QString(),
                              kWindowManagerTimeout);
    QCOMPARE(form1->rowCaptionLabel(10)->caption(), QString());
}

void TestWindows::resultsWindowComesToFrontOnlyWhenItOpens() {
    ui::TForm1* form1 = ui::Form1;
    ui::TForm2* form2 = ui::Form2;

    QVERIFY(bringToFront(ui::Form3));
    TypeText(ui::Form3->nameField(3), QStringLiteral("Орлы"));
    TypeText(ui::Form3->nameField(5), QStringLiteral("Ежи"));
    QVERIFY(bringToFront(form1));
    TypeOver(form1->cellField(3, 1), QStringLiteral("7"));

    pressResults();
    ZORVIL_TRY_VERIFY_IN_FRONT(form2);
    QCOMPARE(form2->nameLabel(1)->caption(), QStringLiteral("Орлы"));
    QCOMPARE(form2->pointsLabel(1)->caption(), QStringLiteral("7"));
    QCOMPARE(form2->pointsLabel(2)->caption(), QStringLiteral("0"));

    // With the results window open but behind, the next press only refreshes it.
    QVERIFY(bringToFront(form1));
    TypeOver(form1->cellField(5, 3), QStringLiteral("12"));
    pressResults();
    QCOMPARE(form2->nameLabel(1)->caption(), QStringLiteral("Ежи"));
    QCOMPARE(form2->pointsLabel(1)->caption(), QStringLiteral("12"));
    QCOMPARE(form2->nameLabel(2)->caption(), QStringLiteral("Орлы"));
    settle();
    QVERIFY(form2->isVisible());
    QVERIFY2(isInFront(form1), qPrintable(describeFront()));
    QVERIFY(x_.isStackedAbove(XId(form1), XId(form2)));
    QVERIFY(answerer_->seen().isEmpty());
}

void TestWindows::closedResultsWindowOpensAgain() {
    ui::TForm2* form2 = ui::Form2;

    pressResults();
    ZORVIL_TRY_VERIFY_IN_FRONT(form2);
    x_.requestClose(XId(form2));
    QTRY_VERIFY_WITH_TIMEOUT(!form2->isVisible(), kWindowManagerTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!x_.clientList().contains(XId(form2)), kWindowManagerTimeout);
    QVERIFY(ui::Form1->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(ui::Form1->isActiveWindow(), kWindowManagerTimeout);

    pressResults();
    ZORVIL_TRY_VERIFY_IN_FRONT(form2);
    QTRY_COMPARE_WITH_TIMEOUT(x_.frameGeometry(XId(form2)), QRect(454, 1, 425, 480),
                              kWindowManagerTimeout);
}

void TestWindows::minimizingMainWindowTakesOpenSideWindows_data() {
    QTest::addColumn<bool>("resultsOpen");

    QTest::newRow("teams window open") << false;
    QTest::newRow("teams and results windows open") << true;
}

void TestWindows::minimizingMainWindowTakesOpenSideWindows() {
    QFETCH(bool, resultsOpen);
    ui::TForm1* form1 = ui::Form1;
    ui::TForm2* form2 = ui::Form2;
    ui::TForm3* form3 = ui::Form3;
    // Moved off their designed places first, so that where they stand is the operator's choice.
    for (const auto& [window, offset] :
         {std::pair<QWidget*, QPoint>(form3, QPoint(40, 30)), {form1, QPoint(-60, 40)}}) {
        const QPoint target = x_.frameGeometry(XId(window)).topLeft() + offset;
        x_.requestMove(XId(window), target);
        QTRY_COMPARE_WITH_TIMEOUT(x_.frameGeometry(XId(window)).topLeft(), target,
                                  kWindowManagerTimeout);
    }
    if (resultsOpen) {
        pressResults();
        ZORVIL_TRY_VERIFY_IN_FRONT(form2);
        QVERIFY(bringToFront(form1));
    }
    QList<QWidget*> open = {form3};
    if (resultsOpen)
        open.append(form2);
    // Where the operator sees each window, frame and all, as the X server has it.
    QHash<QWidget*, QRect> stoodAt;
    for (QWidget* window : open + QList<QWidget*>{form1})
        stoodAt.insert(window, x_.frameGeometry(XId(window)));

    // Minimized, as Qt and the window manager see it; or, where the window manager will not
    // minimize a window that has no taskbar entry (mutter), or brings it back (icewm may give it
    // the focus the main window had), taken off the screen.
    const auto offTheScreen = [&](QWidget* window) {
        const std::optional<std::uint32_t> state = x_.wmState(XId(window));
        if (x_.isViewable(XId(window)))
            return false;
        if (!window->isVisible())
            return state != std::optional(kNormalState);
        return state == std::optional(kIconicState) && window->isMinimized() &&
               x_.hasNetWmState(XId(window), "_NET_WM_STATE_HIDDEN");
    };
    x_.requestIconify(XId(form1));
    QTRY_VERIFY_WITH_TIMEOUT(form1->isMinimized(), kWindowManagerTimeout);
    for (QWidget* window : open) {
        QVERIFY2(QTest::qWaitFor([&] { return offTheScreen(window); }, kWindowManagerTimeout),
                 qPrintable(describeFront()));
    }

    // Restored from the taskbar.
    QVERIFY(activateFromTaskbar(form1));
    QTRY_VERIFY_WITH_TIMEOUT(!form1->isMinimized(), kWindowManagerTimeout);
    for (QWidget* window : open) {
        QTRY_VERIFY2_WITH_TIMEOUT(window->isVisible() && !window->isMinimized(),
                                  qPrintable(QStringLiteral("%1 visible %2 minimized %3")
                                                 .arg(window->metaObject()->className())
                                                 .arg(window->isVisible())
                                                 .arg(window->isMinimized())),
                                  kWindowManagerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(x_.wmState(XId(window)), std::optional(kNormalState),
                                  kWindowManagerTimeout);
        QVERIFY(!x_.hasNetWmState(XId(window), "_NET_WM_STATE_HIDDEN"));
        QVERIFY(QTest::qWaitForWindowExposed(window, kWindowManagerTimeout));
    }
    QVERIFY(!x_.hasNetWmState(XId(form1), "_NET_WM_STATE_HIDDEN"));
    // Each window back where it stood, not where the program first placed it.
    for (auto stood = stoodAt.cbegin(); stood != stoodAt.cend(); ++stood) {
        QTRY_COMPARE_WITH_TIMEOUT(x_.frameGeometry(XId(stood.key())), stood.value(),
                                  kWindowManagerTimeout);
    }
    settle();
    QCOMPARE(form2->isVisible(), resultsOpen);
    // The main window comes back as it went, active and in front of the windows it took along,
    // with the keyboard.
    QVERIFY2(isInFront(form1) && x_.hasInputFocus(XId(form1)), qPrintable(describeFront()));
}

// Keys typed while the program is minimized, from the moment the window manager has minimized
// the main window, reach none of its windows: not the teams window, which a window manager that
// will not minimize it may give the keyboard to as the main window goes, nor any field nobody
// sees. Restored, the main window takes the keys again.
void TestWindows::keysTypedWhileMinimizedChangeNothing() {
    const auto fieldTexts = [] {
        QStringList texts;
        for (const FieldId& id : AllFields())
            texts.append(id.field()->text());
        return texts;
    };
    const QStringList before = fieldTexts();
    const QStringList keys = {QStringLiteral("7"), QStringLiteral("a"), QStringLiteral("BackSpace"),
                              QStringLiteral("Tab"), QStringLiteral("x")};

    // Minimized once the window manager has the main window in front, as the operator sees it
    // before minimizing it: on a loaded machine kwin once passed over a request sent just after
    // start-up.
    QVERIFY2(bringToFront(ui::Form1), qPrintable(describeFront()));
    x_.requestIconify(XId(ui::Form1));
    QVERIFY2(
        QTest::qWaitFor([&] { return x_.wmState(XId(ui::Form1)) == std::optional(kIconicState); },
                        kWindowManagerTimeout),
        qPrintable(describeFront()));
    QVERIFY(TypeKeys(keys)); // at once, as the operator goes on typing
    QVERIFY2(QTest::qWaitFor([&] { return !x_.isViewable(XId(ui::Form3)); }, kWindowManagerTimeout),
             qPrintable(describeFront()));
    QVERIFY(TypeKeys(keys)); // and once the teams window is off the screen
    settle();
    const QStringList after = fieldTexts();
    for (qsizetype i = 0; i < before.size(); ++i)
        QVERIFY2(after.at(i) == before.at(i),
                 qPrintable(QStringLiteral("%1 went from '%2' to '%3'; %4")
                                .arg(AllFields().at(i).name(), before.at(i), after.at(i),
                                     describeFront())));

    x_.requestActivate(XId(ui::Form1));
    QVERIFY2(
        QTest::qWaitFor([&] { return isInFront(ui::Form1) && x_.hasInputFocus(XId(ui::Form1)); },
                        kWindowManagerTimeout),
        qPrintable(describeFront()));
    QVERIFY(QTest::qWaitForWindowExposed(ui::Form3, kWindowManagerTimeout));
    QVERIFY(TypeKeys({QStringLiteral("5")}));
    QTRY_COMPARE_WITH_TIMEOUT(ui::Form1->cellField(1, 1)->text(), QStringLiteral("5"),
                              kWindowManagerTimeout);
}

void TestWindows::clickAfterRestoreGivesTheKeyboard_data() {
    QTest::addColumn<bool>("resultsOpen");
    QTest::addColumn<bool>("desktopClickedFirst");

    QTest::newRow("teams window open") << false << false;
    QTest::newRow("teams and results windows open") << true << false;
    // Openbox leaves the keyboard with no window at all after a click on the desktop.
    QTest::newRow("the desktop clicked in between") << true << true;
}

// Restored from the taskbar, the main window takes the keyboard with the operator's first click
// into it once it is back on the screen: the digits typed then land in the cell clicked.
void TestWindows::clickAfterRestoreGivesTheKeyboard() {
    QFETCH(bool, resultsOpen);
    QFETCH(bool, desktopClickedFirst);
    ui::TForm1* form1 = ui::Form1;
    if (resultsOpen) {
        pressResults();
        ZORVIL_TRY_VERIFY_IN_FRONT(ui::Form2);
    }
    QVERIFY2(bringToFront(form1), qPrintable(describeFront()));
    // Where it stands once framed at its designed size: kwin frames a window only after mapping
    // it, and on a busy machine the window may still stand unfitted here.
    QTRY_COMPARE_WITH_TIMEOUT(x_.frameGeometry(XId(form1)).size(), QSize(842, 527),
                              kWindowManagerTimeout);
    const QRect stood = x_.frameGeometry(XId(form1));
    x_.requestIconify(XId(form1));
    QVERIFY2(QTest::qWaitFor([&] { return x_.wmState(XId(form1)) == std::optional(kIconicState); },
                             kWindowManagerTimeout),
             qPrintable(describeFront()));
    QVERIFY(activateFromTaskbar(form1));
    // Back as the operator sees it: whole, where it stood. A window manager may give it the
    // keyboard before it shows it there (openbox draws it rising from the bottom of the screen
    // for some 150 ms), and a click meanwhile falls on the desktop.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return !form1->isMinimized() && x_.frameGeometry(XId(form1)) == stood &&
                            x_.shownPlace(XId(form1)) == x_.placeOnScreen(XId(form1)) &&
                            x_.hasInputFocus(XId(form1));
                 },
                 kWindowManagerTimeout),
             qPrintable(describeFront()));
    if (desktopClickedFirst) {
        // Below and to the right of all three windows, above any taskbar.
        const QPoint desktop(1200, 900);
        for (QWidget* window : QList<QWidget*>{form1, ui::Form2, ui::Form3})
            QVERIFY(!x_.frameGeometry(XId(window)).contains(desktop));
        QVERIFY(ClickAt(desktop));
        settle();
    }

    ui::TextField* cell = form1->cellField(4, 7);
    QVERIFY(ClickAt(cell->mapToGlobal(cell->rect().center())));
    QVERIFY(TypeKeys(
        {QStringLiteral("ctrl+a"), QStringLiteral("7"), QStringLiteral("4"), QStringLiteral("0")}));
    QVERIFY2(QTest::qWaitFor([&] { return cell->text() == QLatin1String("740"); },
                             kWindowManagerTimeout),
             qPrintable(cell->text() + QStringLiteral("; ") + describeFront()));
    QVERIFY2(x_.hasInputFocus(XId(form1)), qPrintable(describeFront()));
}

void TestWindows::sideWindowsStayOutOfTaskbar() {
    ui::TForm2* form2 = ui::Form2;
    const char* skip = "_NET_WM_STATE_SKIP_TASKBAR";

    pressResults();
    ZORVIL_TRY_VERIFY_IN_FRONT(form2);
    QVERIFY(x_.hasNetWmState(XId(ui::Form3), skip));
    QVERIFY(x_.hasNetWmState(XId(form2), skip));
    QVERIFY(!x_.hasNetWmState(XId(ui::Form1), skip));

    x_.requestClose(XId(form2));
    QTRY_VERIFY_WITH_TIMEOUT(!x_.clientList().contains(XId(form2)), kWindowManagerTimeout);
    pressResults();
    ZORVIL_TRY_VERIFY_IN_FRONT(form2);
    QVERIFY(x_.hasNetWmState(XId(form2), skip));
    QVERIFY(!x_.hasNetWmState(XId(ui::Form1), skip));
}

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
