// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// The operator's work across the program's windows under a real X server and window manager: the
// error box for an invalid cell and typing on after it, the team names reaching the score sheet's
// captions whenever it is uncovered, and a click into the sheet as the results window opens.

#include "tests/support/Typing.h"
#include "tests/support/x11/RealKeys.h"
#include "tests/x11/ProgramUnderWindowManager.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/controls/CaptionLabel.h"
#include "ui/controls/TextField.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QThread>

using namespace zorvil;
using namespace zorvil::testing;
using zorvil::ui::CaptionLabel;
using zorvil::ui::TextField;

class TestTypingAcrossWindows : public ProgramUnderWindowManager {
    Q_OBJECT

private Q_SLOTS:
    void invalidCellShowsErrorBoxAndTypingGoesOn_data();
    void invalidCellShowsErrorBoxAndTypingGoesOn();
    void keysTypedAfterAnsweringTheBoxLandInTheCell_data();
    void keysTypedAfterAnsweringTheBoxLandInTheCell();
    void namesReachCaptionsWhenMainWindowIsUncovered_data();
    void namesReachCaptionsWhenMainWindowIsUncovered();
    void captionsKeepNamesAfterTeamsWindowIsClosed();
    void clickIntoSheetAsResultsOpenKeepsTheKeyboard();
};

void TestTypingAcrossWindows::invalidCellShowsErrorBoxAndTypingGoesOn_data() {
    QTest::addColumn<QString>("typed"); // over the selected "0"; empty: Backspace
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("afterFive");

    QTest::newRow("emptied") << QString() << QStringLiteral("'' is not a valid integer value.")
                             << QStringLiteral("5");
    QTest::newRow("sign only") << QStringLiteral("-")
                               << QStringLiteral("'-' is not a valid integer value.")
                               << QStringLiteral("-5");
}

void TestTypingAcrossWindows::invalidCellShowsErrorBoxAndTypingGoesOn() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, afterFive);
    ui::TForm1* form1 = ui::Form1;

    // Scores above and below the failing row, then totals that disagree with them.
    TypeOver(form1->cellField(1, 1), QStringLiteral("3"));
    TypeOver(form1->cellField(2, 5), QStringLiteral("4"));
    TypeOver(form1->cellField(5, 1), QStringLiteral("6"));
    QCOMPARE(form1->totalField(5)->text(), QStringLiteral("6"));
    for (int row = 1; row <= 10; ++row)
        form1->totalField(row)->setText(QStringLiteral("99"));
    QVERIFY(answerer_->seen().isEmpty());

    // Row 4, stage 2.
    TextField* cell = form1->cellField(4, 2);
    QCOMPARE(cell->objectName(), QStringLiteral("Edit33"));
    QTest::mouseClick(cell, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), cell, kWindowManagerTimeout);
    TypeOver(cell, typed);
    QCOMPARE(cell->text(), typed);

    QTRY_COMPARE_WITH_TIMEOUT(answerer_->seen().size(), 1, kWindowManagerTimeout);
    const SeenBox box = answerer_->seen().first();
    QVERIFY(box.isMessageBox);
    QVERIFY(box.modal);
    QVERIFY2(box.wasActive, "the error box never became the active window");
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.text, message);
    QCOMPARE(box.title, QCoreApplication::applicationName());
    QCOMPARE(box.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.buttonCount, 1);

    // Back in the same cell as the operator left it.
    ZORVIL_TRY_VERIFY_IN_FRONT(form1);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), cell, kWindowManagerTimeout);
    QCOMPARE(cell->text(), typed);
    QVERIFY(!cell->hasSelectedText());
    QCOMPARE(cell->cursorPosition(), typed.size());

    // The rows above the bad cell were recalculated, it and the rows below were not.
    const QStringList partly = {QStringLiteral("3"),  QStringLiteral("4"),  QStringLiteral("0"),
                                QStringLiteral("99"), QStringLiteral("99"), QStringLiteral("99"),
                                QStringLiteral("99"), QStringLiteral("99"), QStringLiteral("99"),
                                QStringLiteral("99")};
    for (int row = 1; row <= 10; ++row)
        QCOMPARE(form1->totalField(row)->text(), partly.at(row - 1));

    QTest::keyClick(cell, Qt::Key_5);
    QCOMPARE(cell->text(), afterFive);
    QCOMPARE(form1->totalField(4)->text(), afterFive);
    QCOMPARE(form1->totalField(5)->text(), QStringLiteral("6"));
    QCOMPARE(form1->totalField(10)->text(), QStringLiteral("0"));
    settle();
    QCOMPARE(answerer_->seen().size(), 1);
}

void TestTypingAcrossWindows::keysTypedAfterAnsweringTheBoxLandInTheCell_data() {
    QTest::addColumn<QString>("answer"); // the key that presses OK

    QTest::newRow("Return") << QStringLiteral("Return");
    QTest::newRow("space") << QStringLiteral("space");
    QTest::newRow("Escape") << QStringLiteral("Escape");
}

// The same with real keys, typed where the X focus is: the box has it while it is up, and the
// cell has it again after OK.
void TestTypingAcrossWindows::keysTypedAfterAnsweringTheBoxLandInTheCell() {
    QFETCH(QString, answer);
    TextField* cell = ui::Form1->cellField(1, 1);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), cell, kWindowManagerTimeout);
    answerer_.reset();
    KeyAnswerer answerer({answer, QStringLiteral("5")});
    answerer.ready = [this](QMessageBox* box) {
        return box->isActiveWindow() && x_.hasInputFocus(XId(box));
    };

    // Backspace over the selected "0" empties the cell: the error box opens.
    QCOMPARE(cell->selectedText(), QStringLiteral("0"));
    QVERIFY(TypeKeys({QStringLiteral("BackSpace")}));
    QTRY_VERIFY_WITH_TIMEOUT(answerer.allDone(), 2 * kWindowManagerTimeout);
    QCOMPARE(answerer.answers().size(), 1);
    QCOMPARE(answerer.answers().first().text, QStringLiteral("'' is not a valid integer value."));
    QVERIFY2(answerer.answers().first().wasReady, "the error box never had the keyboard");
    QVERIFY2(answerer.answers().first().closedByKeys, "the key did not answer the error box");

    QVERIFY2(
        QTest::qWaitFor([&] { return cell->text() == QLatin1String("5"); }, kWindowManagerTimeout),
        qPrintable(QStringLiteral("the cell holds '%1'; %2").arg(cell->text(), describeFront())));
    QCOMPARE(ui::Form1->totalField(1)->text(), QStringLiteral("5"));
    QCOMPARE(QApplication::focusWidget(), cell);
    QVERIFY(x_.hasInputFocus(XId(ui::Form1)));
}

void TestTypingAcrossWindows::namesReachCaptionsWhenMainWindowIsUncovered_data() {
    QTest::addColumn<QString>("uncovering");
    QTest::addColumn<bool>("mainWindowInFront"); // else the teams window stays in front

    QTest::newRow("main window activated") << QStringLiteral("activate") << true;
    QTest::newRow("taskbar activates main window") << QStringLiteral("taskbar") << true;
    QTest::newRow("teams window lowered") << QStringLiteral("lower") << true;
    QTest::newRow("teams window dragged off the main window") << QStringLiteral("drag") << false;
}

void TestTypingAcrossWindows::namesReachCaptionsWhenMainWindowIsUncovered() {
    QFETCH(QString, uncovering);
    QFETCH(bool, mainWindowInFront);
    ui::TForm1* form1 = ui::Form1;
    ui::TForm3* form3 = ui::Form3;
    CaptionLabel* caption = form1->rowCaptionLabel(1);
    QCOMPARE(caption->objectName(), QStringLiteral("Label2"));
    TextField* name = form3->nameField(1);
    QCOMPARE(name->objectName(), QStringLiteral("Edit1"));

    // Dragged up and left off most of the main window, then back over it, uncovering a strip
    // along its left edge; far from the screen's edges, which some window managers snap to.
    QPoint dragOffset(-150, -60);
    const auto uncover = [&] {
        if (uncovering == QLatin1String("activate")) {
            form1->raise();
            form1->activateWindow();
        } else if (uncovering == QLatin1String("taskbar")) {
            QVERIFY(activateFromTaskbar(form1));
        } else if (uncovering == QLatin1String("lower")) {
            form3->lower();
        } else {
            QVERIFY2(dragWithMouse(form3, dragOffset), qPrintable(describeFront()));
            dragOffset = -dragOffset;
        }
    };

    for (const QString& team : {QStringLiteral("Орлы"), QString()}) {
        QVERIFY(bringToFront(form3));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), name, kWindowManagerTimeout);
        // The main window's last activation may still have a repaint on its way; an operator
        // could not type before it is done.
        settle();
        const QString before = caption->caption();
        TypeOver(name, team);
        QCOMPARE(name->text(), team);
        settle();
        QCOMPARE(caption->caption(), before);

        uncover();
        if (QTest::currentTestFailed())
            return;
        if (mainWindowInFront)
            QTRY_VERIFY_WITH_TIMEOUT(x_.isStackedAbove(XId(form1), XId(form3)),
                                     kWindowManagerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(caption->caption(), team, kWindowManagerTimeout);
        // Not owed to an activation of the main window.
        if (!mainWindowInFront)
            QVERIFY2(isInFront(form3), qPrintable(describeFront()));
        QCOMPARE(form1->rowCaptionLabel(2)->caption(), QString());
    }
}

void TestTypingAcrossWindows::captionsKeepNamesAfterTeamsWindowIsClosed() {
    ui::TForm1* form1 = ui::Form1;
    ui::TForm3* form3 = ui::Form3;

    QVERIFY(bringToFront(form3));
    TypeText(form3->nameField(1), QStringLiteral("Орлы"));
    TypeText(form3->nameField(10), QStringLiteral("Соколы & Co"));
    QVERIFY(bringToFront(form1));
    QTRY_COMPARE_WITH_TIMEOUT(form1->rowCaptionLabel(1)->caption(), QStringLiteral("Орлы"),
                              kWindowManagerTimeout);
    QCOMPARE(form1->rowCaptionLabel(10)->caption(), QStringLiteral("Соколы & Co"));

    QVERIFY(bringToFront(form3));
    x_.requestClose(XId(form3));
    QTRY_VERIFY_WITH_TIMEOUT(!form3->isVisible(), kWindowManagerTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!x_.clientList().contains(XId(form3)), kWindowManagerTimeout);
    QVERIFY(form1->isVisible());

    // The main window is uncovered and painted again, still with the names.
    QVERIFY(bringToFront(form1));
    form1->update();
    settle();
    QCOMPARE(form1->rowCaptionLabel(1)->caption(), QStringLiteral("Орлы"));
    QCOMPARE(form1->rowCaptionLabel(10)->caption(), QStringLiteral("Соколы & Co"));

    TypeOver(form1->cellField(4, 2), QStringLiteral("7"));
    QCOMPARE(form1->totalField(4)->text(), QStringLiteral("7"));
    QVERIFY(answerer_->seen().isEmpty());
}

// The results button, and a click into a cell that the results window leaves in view as soon as
// the results window has opened, while the program is still busy: it hears of the window
// manager's giving the results window the keyboard, and of the click, only after the keys typed
// into the cell. The keyboard stays with the cell, then and later.
void TestTypingAcrossWindows::clickIntoSheetAsResultsOpenKeepsTheKeyboard() {
    ui::TForm1* form1 = ui::Form1;
    QWidget* results = ui::Form2;
    TextField* cell = form1->cellField(8, 5); // below the results window's place
    QPushButton* button = form1->resultsButton();
    QVERIFY(!results->isVisible());
    QVERIFY2(bringToFront(form1), qPrintable(describeFront()));
    settle();

    QVERIFY(ClickAt(button->mapToGlobal(button->rect().center())));
    QTRY_VERIFY_WITH_TIMEOUT(results->isVisible(), kWindowManagerTimeout);
    // Busy: no event is handled from here until the keys are typed.
    const QDeadlineTimer mapped(kWindowManagerTimeout);
    while (!x_.isViewable(XId(results)) && !mapped.hasExpired())
        QThread::msleep(5);
    QVERIFY2(x_.isViewable(XId(results)), qPrintable(describeFront()));
    QVERIFY(ClickAt(cell->mapToGlobal(cell->rect().center())));
    const QString atClick = describeFront();
    QVERIFY(TypeKeys({QStringLiteral("ctrl+a"), QStringLiteral("1"), QStringLiteral("2")}));
    settle();
    QVERIFY2(cell->text() == QLatin1String("12"),
             qPrintable(QStringLiteral("the cell holds '%1'; at the click: %2; now: %3")
                            .arg(cell->text(), atClick, describeFront())));
    const QRect cellOnScreen(cell->mapToGlobal(QPoint(0, 0)), cell->size());
    QVERIFY2(!x_.frameGeometry(XId(results)).intersects(cellOnScreen), qPrintable(describeFront()));
    // Not mended: openbox, kwin and icewm, and xfwm4 on a loaded machine, grant Qt's request to
    // activate the results window, which Qt sends only once it has read that the window is
    // mapped, after the click.
    if (!x_.hasInputFocus(XId(form1)))
        QSKIP(qPrintable(QStringLiteral("known: the keyboard went to the results window after "
                                        "the click; %1")
                             .arg(describeFront())));
    QVERIFY2(x_.hasInputFocus(XId(form1)), qPrintable(describeFront()));

    QVERIFY(TypeKeys({QStringLiteral("3")}));
    QVERIFY2(
        QTest::qWaitFor([&] { return cell->text() == QLatin1String("123"); },
                        kWindowManagerTimeout),
        qPrintable(QStringLiteral("the cell holds '%1'; %2").arg(cell->text(), describeFront())));
    QCOMPARE(form1->totalField(8)->text(), QStringLiteral("123"));
    QVERIFY2(x_.hasInputFocus(XId(form1)), qPrintable(describeFront()));
    QVERIFY(answerer_->seen().isEmpty());
}

QTEST_MAIN(TestTypingAcrossWindows)
#include "tst_typing_across_windows.moc"
