// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// What a screen reader finds in the three windows, asked in-process through Qt's accessibility
// interfaces: every control named for what it holds, with the role and value an assistive tool
// acts on, and the error box reading its message.
#include "tests/support/BoxAnswerer.h"
#include "tests/support/Fields.h"
#include "tests/support/StartedProgram.h"
#include "tests/support/Typing.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/controls/CaptionLabel.h"
#include "ui/controls/TextField.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <memory>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using namespace zorvil::ui;
using zorvil::testing::FieldId;
using zorvil::testing::StartedProgram;

namespace {

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Every accessible object below root, found by walking the children as an assistive tool does.
void CollectDescendants(QAccessibleInterface* root, QList<QAccessibleInterface*>& found) {
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (!child)
            continue;
        found.append(child);
        CollectDescendants(child, found);
    }
}

QList<QAccessibleInterface*> Named(QWidget* window, const QString& name) {
    QList<QAccessibleInterface*> all;
    CollectDescendants(Accessible(window), all);
    QList<QAccessibleInterface*> named;
    for (QAccessibleInterface* iface : all) {
        if (iface->text(QAccessible::Name) == name)
            named.append(iface);
    }
    return named;
}

QString Value(QWidget* control) {
    return Accessible(control)->text(QAccessible::Value);
}

QString AllText(QWidget* control) {
    QAccessibleTextInterface* text = Accessible(control)->textInterface();
    return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text interface>");
}

QList<CaptionLabel*> CaptionsOf(FormWindow* window) {
    return window->surface()->findChildren<CaptionLabel*>(Qt::FindDirectChildrenOnly);
}

// The name a screen reader reads for the field, which is all an operator hears of its place.
QString AccessibleNameOf(const FieldId& id) {
    switch (id.kind) {
    case FieldId::Kind::Cell:
        return QStringLiteral("Команда %1, этап %2").arg(id.row).arg(id.stage);
    case FieldId::Kind::Total:
        return QStringLiteral("Команда %1, итог").arg(id.row);
    case FieldId::Kind::Name:
        break;
    }
    return QStringLiteral("Название команды %1").arg(id.row);
}

// Arrives in the field by Tab, as an operator does, and types the text over its selected text.
void TabInAndTypeOver(TextField* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    zorvil::testing::TypeOver(field, text);
}

// A step of the operator's, "cell 5 2: -" or "total 2: 5": the text typed over that field.
void TypeStep(const QString& step) {
    static const QRegularExpression kStep(
        QStringLiteral("^(cell|total) (\\d+)(?: (\\d+))?: (.*)$"));
    const QRegularExpressionMatch match = kStep.match(step);
    QVERIFY2(match.hasMatch(), qPrintable(step));
    const int row = match.captured(2).toInt();
    TextField* field = match.captured(1) == QLatin1String("cell")
                           ? Form1->cellField(row, match.captured(3).toInt())
                           : Form1->totalField(row);
    TabInAndTypeOver(field, match.captured(4));
}

// A field of the score sheet by the way the tests speak of it: "cell 5 2", "total 4".
TextField* SheetField(const QString& name) {
    const QStringList words = name.split(u' ');
    if (words.value(0) == QLatin1String("total"))
        return Form1->totalField(words.value(1).toInt());
    return Form1->cellField(words.value(1).toInt(), words.value(2).toInt());
}

// What a screen reader finds shown in the window to say away from the focus: its notifications.
QStringList Notifications(QWidget* window) {
    QList<QAccessibleInterface*> all;
    CollectDescendants(Accessible(window), all);
    QStringList notifications;
    for (QAccessibleInterface* iface : all) {
        if (iface->role() == QAccessible::Notification && !iface->state().invisible)
            notifications.append(iface->text(QAccessible::Name));
    }
    return notifications;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<StartedProgram> program_;

private Q_SLOTS:
    void initTestCase() {
        // As with a screen reader running: the program says its phrases only to one.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QVERIFY(QAccessible::isActive());
    }
    void init() {
        program_ = std::make_unique<StartedProgram>(StartedProgram::Failures::ShownInErrorBox);
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
    }
    void cleanup() { program_.reset(); }

    void windowsAreAnnouncedAsWindowsByTheirCaptions() {
        for (FormWindow* window : QList<FormWindow*>{Form1, Form2, Form3}) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
            QVERIFY(iface);
            QCOMPARE(iface->role(), QAccessible::Window);
            QCOMPARE(iface->text(QAccessible::Name), window->windowTitle());
        }
    }

    // Each field is found by its name alone, walking down from its window, and is the only
    // control there of that name.
    void everyFieldIsFoundByItsNameFromItsWindow() {
        for (const FieldId& id : zorvil::testing::AllFields()) {
            const QString name = AccessibleNameOf(id);
            const QList<QAccessibleInterface*> found = Named(id.field()->window(), name);
            QVERIFY2(found.size() == 1,
                     qPrintable(QStringLiteral("%1: %2 found").arg(name).arg(found.size())));
            QCOMPARE(found.first()->object(), id.field());
            QCOMPARE(found.first()->role(), QAccessible::EditableText);
            QVERIFY(found.first()->editableTextInterface());
        }
    }

    void fieldValueIsItsText_data() {
        QTest::addColumn<QString>("typedInto");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("readFrom");
        QTest::addColumn<QString>("value");

        QTest::newRow("cell") << "Команда 3, этап 4"
                              << "12"
                              << "Команда 3, этап 4"
                              << "12";
        QTest::newRow("total follows its row") << "Команда 1, этап 1"
                                               << "7"
                                               << "Команда 1, итог"
                                               << "7";
        QTest::newRow("total of two digits typed") << "Команда 10, этап 10"
                                                   << "42"
                                                   << "Команда 10, итог"
                                                   << "42";
        QTest::newRow("team name") << "Название команды 2"
                                   << "Соколовы & Ко"
                                   << "Название команды 2"
                                   << "Соколовы & Ко";
    }
    void fieldValueIsItsText() {
        QFETCH(QString, typedInto);
        QFETCH(QString, typed);
        QFETCH(QString, readFrom);
        QFETCH(QString, value);

        QMap<QString, TextField*> fields;
        for (const FieldId& id : zorvil::testing::AllFields())
            fields.insert(AccessibleNameOf(id), id.field());
        TabInAndTypeOver(fields.value(typedInto), typed);
        QCOMPARE(Value(fields.value(readFrom)), value);
        QCOMPARE(AllText(fields.value(readFrom)), value);
    }

    // A tool that writes through the editable-text interface, not by keys, is a change like any.
    void writingThroughTheEditableTextInterfaceRecalculates() {
        QAccessibleEditableTextInterface* cell =
            Accessible(Form1->cellField(2, 5))->editableTextInterface();
        QVERIFY(cell);
        cell->replaceText(0, 1, QStringLiteral("25"));
        QCOMPARE(Form1->cellField(2, 5)->text(), QStringLiteral("25"));
        QCOMPARE(Value(Form1->totalField(2)), QStringLiteral("25"));
    }

    // Every cell carries its row's total as the total field shows it, and each change of the
    // cell being typed in has its row's total said, as a notification of its own, changed or not.
    // A recalculation that stops at a bad cell leaves that row and those below with the totals on
    // screen, and says nothing.
    void focusedCellCarriesItsRowsTotalAsShown_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<int>("failures");

        QTest::newRow("a score, key by key")
            << QStringList{"cell 3 4: 17"} << QStringList{"Итог: 1", "Итог: 17"} << 0;
        QTest::newRow("on to another row") << QStringList{"cell 3 4: 17", "cell 4 1: 2"}
                                           << QStringList{"Итог: 1", "Итог: 17", "Итог: 2"} << 0;
        QTest::newRow("a total that stays as it was")
            << QStringList{"cell 2 2: 0"} << QStringList{"Итог: 0"} << 0;
        QTest::newRow("the same digit typed over itself")
            << QStringList{"cell 2 2: 1", "cell 2 2: 1"} << QStringList{"Итог: 1", "Итог: 1"} << 0;
        QTest::newRow("a bad cell") << QStringList{"cell 5 2: -"} << QStringList{} << 1;
        QTest::newRow("a row below a bad cell")
            << QStringList{"cell 5 2: -", "cell 7 1: 4"} << QStringList{} << 2;
        QTest::newRow("a row above a bad cell")
            << QStringList{"cell 5 2: -", "cell 1 1: 9"} << QStringList{"Итог: 9"} << 2;
        QTest::newRow("a total typed over by hand")
            << QStringList{"total 2: 5"} << QStringList{} << 0;
    }
    void focusedCellCarriesItsRowsTotalAsShown() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, said);
        QFETCH(int, failures);
        // The failures recorded here rather than shown, so that no box takes the focus.
        program_.reset();
        program_ = std::make_unique<StartedProgram>(StartedProgram::Failures::Recorded);
        QVERIFY(QTest::qWaitForWindowActive(Form1));

        for (const QString& step : steps)
            TypeStep(step);

        QCOMPARE(Notifications(Form1), said);
        QCOMPARE(program_->failures().size(), failures);
        for (int row = 1; row <= zorvil::testing::kRows; ++row) {
            const QString shown = QStringLiteral("Итог: ") + Form1->totalField(row)->text();
            for (int stage = 1; stage <= zorvil::testing::kStages; ++stage) {
                TextField* cell = Form1->cellField(row, stage);
                QCOMPARE(Accessible(cell)->text(QAccessible::Description), shown);
            }
        }
    }

    // A field reports its whole text as one run of text attributes, wherever it is asked: Orca
    // reads a field's line only as far as the runs reach.
    void fieldReportsItsTextAsOneAttributeRun_data() {
        QTest::addColumn<QString>("text");
        for (const char* text : {"40", "71", "0", "-", "ab", "Tom & Jerry", "Соколы", ""})
            QTest::newRow(*text ? text : "empty") << QString::fromUtf8(text);
    }
    void fieldReportsItsTextAsOneAttributeRun() {
        QFETCH(QString, text);
        for (TextField* field : {Form1->totalField(3), Form3->nameField(2)}) {
            field->setText(text);
            QAccessibleTextInterface* iface = Accessible(field)->textInterface();
            QVERIFY(iface);
            for (int offset = 0; offset <= text.size(); ++offset) {
                int start = -1;
                int end = -1;
                QCOMPARE(iface->attributes(offset, &start, &end), QString());
                QCOMPARE(start, 0);
                QCOMPARE(end, text.size());
            }
            QCOMPARE(iface->text(0, iface->characterCount()), text);
        }
    }

    // Each cell is named for its team as the score sheet shows it, once the sheet shows it, and
    // as «Команда 4, этап 1» while the caption shows nothing; its total keeps its own name.
    void cellIsNamedForItsTeamAsShown_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("team");

        QTest::newRow("a name") << QStringList{"Орлы"} << "Орлы";
        QTest::newRow("as drawn") << QStringList{"Отцы && дети"} << "Отцы & дети";
        QTest::newRow("a mnemonic left out") << QStringList{"&Ежи"} << "Ежи";
        QTest::newRow("spaces only") << QStringList{"   "} << "Команда 4";
        QTest::newRow("an ampersand only") << QStringList{"&"} << "Команда 4";
        QTest::newRow("renamed") << QStringList{"Орлы", "Соколы"} << "Соколы";
        QTest::newRow("cleared") << QStringList{"Орлы", ""} << "Команда 4";
    }
    void cellIsNamedForItsTeamAsShown() {
        QFETCH(QStringList, names);
        QFETCH(QString, team);

        for (const QString& name : names) {
            TabInAndTypeOver(Form3->nameField(4), name);
            Form1->surface()->repaint();
        }
        for (int stage = 1; stage <= zorvil::testing::kStages; ++stage) {
            QCOMPARE(Accessible(Form1->cellField(4, stage))->text(QAccessible::Name),
                     QStringLiteral("%1, этап %2").arg(team).arg(stage));
            QCOMPARE(Accessible(Form1->cellField(5, stage))->text(QAccessible::Name),
                     QStringLiteral("Команда 5, этап %1").arg(stage));
        }
        QCOMPARE(Accessible(Form1->totalField(4))->text(QAccessible::Name),
                 QStringLiteral("%1, итог").arg(team));
        QCOMPARE(Accessible(Form1->totalField(5))->text(QAccessible::Name),
                 QStringLiteral("Команда 5, итог"));
    }

    // A name typed in the teams window is not the cells' until the sheet shows it.
    void cellTakesItsTeamWithTheCaption() {
        TabInAndTypeOver(Form3->nameField(2), QStringLiteral("Соколы"));
        QCOMPARE(Accessible(Form1->cellField(2, 3))->text(QAccessible::Name),
                 QStringLiteral("Команда 2, этап 3"));
        Form1->surface()->repaint();
        QCOMPARE(Accessible(Form1->cellField(2, 3))->text(QAccessible::Name),
                 QStringLiteral("Соколы, этап 3"));
    }

    // Up and Down move to the same stage of the row above or below, and between totals, the
    // field reached selected as by Tab; at the first and last rows, and with a modifier, the
    // focus stays.
    void upAndDownMoveInTheGrid_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("to");

        const int none = Qt::NoModifier;
        QTest::newRow("up") << "cell 3 4" << int(Qt::Key_Up) << none << "cell 2 4";
        QTest::newRow("down") << "cell 3 4" << int(Qt::Key_Down) << none << "cell 4 4";
        QTest::newRow("into row 6, late in the Tab order")
            << "cell 5 2" << int(Qt::Key_Down) << none << "cell 6 2";
        QTest::newRow("out of row 6") << "cell 6 2" << int(Qt::Key_Up) << none << "cell 5 2";
        QTest::newRow("first row, up") << "cell 1 7" << int(Qt::Key_Up) << none << "cell 1 7";
        QTest::newRow("last row, down")
            << "cell 10 10" << int(Qt::Key_Down) << none << "cell 10 10";
        QTest::newRow("between totals") << "total 5" << int(Qt::Key_Up) << none << "total 4";
        QTest::newRow("last total, down") << "total 10" << int(Qt::Key_Down) << none << "total 10";
        QTest::newRow("the keypad's Down")
            << "cell 2 1" << int(Qt::Key_Down) << int(Qt::KeypadModifier) << "cell 3 1";
        QTest::newRow("Shift+Up") << "cell 3 4" << int(Qt::Key_Up) << int(Qt::ShiftModifier)
                                  << "cell 3 4";
        QTest::newRow("Ctrl+Down")
            << "cell 3 4" << int(Qt::Key_Down) << int(Qt::ControlModifier) << "cell 3 4";
    }
    void upAndDownMoveInTheGrid() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, to);
        QVERIFY(QTest::qWaitForWindowActive(Form1));

        TextField* start = SheetField(from);
        TextField* reached = SheetField(to);
        reached->setText(QStringLiteral("12"));
        start->setFocus(Qt::MouseFocusReason); // the caret placed, nothing selected
        QTest::keyClick(start, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::focusWidget(), reached);
        if (reached != start)
            QCOMPARE(reached->selectedText(), QStringLiteral("12"));
    }

    // Tab goes on in its own order from wherever Up or Down led.
    void tabKeepsItsOrderAfterUpAndDown_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("tabbedTo");

        // Edit8, then Edit9.
        QTest::newRow("up, then Tab") << "cell 3 4" << int(Qt::Key_Up) << "cell 2 5";
        // Edit24, the first of row 6's late cells, then Edit25.
        QTest::newRow("into row 6, then Tab") << "cell 7 1" << int(Qt::Key_Up) << "cell 6 4";
        // Edit81, then Edit82: row 8's total, then row 7's, the one Down came from.
        QTest::newRow("down a total, then Tab") << "total 7" << int(Qt::Key_Down) << "total 7";
    }
    void tabKeepsItsOrderAfterUpAndDown() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, tabbedTo);
        QVERIFY(QTest::qWaitForWindowActive(Form1));

        SheetField(from)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), SheetField(tabbedTo));
    }

    void everyCaptionIsReadAsItsText() {
        int captions = 0;
        for (FormWindow* window : QList<FormWindow*>{Form1, Form2, Form3}) {
            for (CaptionLabel* label : CaptionsOf(window)) {
                QAccessibleInterface* iface = Accessible(label);
                QCOMPARE(iface->role(), QAccessible::StaticText);
                QCOMPARE(iface->text(QAccessible::Name), label->caption());
                ++captions;
            }
        }
        // Score sheet 22, results 34, teams 12.
        QCOMPARE(captions, 68);
    }

    // The score sheet takes the names when it is redrawn; what is read is what it shows.
    void rowCaptionIsReadAsTheTeamNameOnceShown() {
        const QString shown = Form1->rowCaptionLabel(4)->caption();
        TabInAndTypeOver(Form3->nameField(4), QStringLiteral("Орлы"));
        QCOMPARE(Accessible(Form1->rowCaptionLabel(4))->text(QAccessible::Name), shown);
        Form1->surface()->repaint();
        QCOMPARE(Accessible(Form1->rowCaptionLabel(4))->text(QAccessible::Name),
                 QStringLiteral("Орлы"));
    }

    void captionIsReadAsDrawn_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("spoken");

        QTest::newRow("no ampersand") << "Итог"
                                      << "Итог";
        QTest::newRow("mnemonic") << "&Итог"
                                  << "Итог";
        QTest::newRow("doubled") << "Отцы && дети"
                                 << "Отцы & дети";
        QTest::newRow("every single one is left out") << "Ф&и&з"
                                                      << "Физ";
        QTest::newRow("doubled, then a mnemonic") << "&&&Б"
                                                  << "&Б";
        QTest::newRow("mnemonic on a space") << "А & Б"
                                             << "А  Б";
        QTest::newRow("trailing") << "Итог&"
                                  << "Итог";
        QTest::newRow("empty") << ""
                               << "";
    }
    void captionIsReadAsDrawn() {
        QFETCH(QString, caption);
        QFETCH(QString, spoken);

        CaptionLabel* label = Form2->nameLabel(1);
        label->setCaption(caption);
        QCOMPARE(Accessible(label)->text(QAccessible::Name), spoken);
        QCOMPARE(label->caption(), caption);
    }

    void resultsButtonIsReadAndPressed() {
        for (int row = 1; row <= zorvil::testing::kRows; ++row)
            Form1->totalField(row)->setText(QString::number(row));
        QAccessibleInterface* button = Accessible(Form1->resultsButton());
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Подвести результаты"));
        QVERIFY(!Form2->isVisible());

        QAccessibleActionInterface* actions = button->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction()); // an animated click
        QTRY_VERIFY(Form2->isVisible());
        QCOMPARE(Accessible(Form2->pointsLabel(1))->text(QAccessible::Name), QStringLiteral("10"));
    }

    // The results window is described by its lines as drawn, in place order, for a screen reader
    // to read as the window becomes active; a results command that fails leaves it as it was.
    void resultsWindowIsDescribedByItsLines() {
        program_.reset();
        program_ = std::make_unique<StartedProgram>(StartedProgram::Failures::Recorded);
        const QStringList names = {"Орлы", "", "Отцы && дети"};
        const QStringList totals = {"20", "35", "20", "0", "0", "-1", "1", "22", "-12", "104"};
        for (int row = 1; row <= zorvil::testing::kRows; ++row) {
            Form3->nameField(row)->setText(names.value(row - 1));
            Form1->totalField(row)->setText(totals.value(row - 1));
        }
        Form1->FormPaint();
        Form1->resultsButton()->click();
        // An unnamed team called as its cells call it, by its row; the points with their word.
        const QString lines = QStringLiteral(
            "1, Команда 10, 104 балла; 2, Команда 2, 35 баллов; 3, Команда 8, 22 балла; "
            "4, Орлы, 20 баллов; 5, Отцы & дети, 20 баллов; 6, Команда 7, 1 балл; "
            "7, Команда 4, 0 баллов; 8, Команда 5, 0 баллов; 9, Команда 6, -1 балл; "
            "10, Команда 9, -12 баллов");
        QCOMPARE(Accessible(Form2)->text(QAccessible::Description), lines);

        Form1->totalField(1)->setText(QStringLiteral("x"));
        Form1->resultsButton()->click();
        QCOMPARE(program_->failures().size(), 1);
        QCOMPARE(Accessible(Form2)->text(QAccessible::Description), lines);
    }

    // The results window reads its lines as it opens and becomes active; pressed again with the
    // window open behind the score sheet, the new lines are said, and the window stays behind.
    void resultsPressedAgainBehindTheSheetAreSaid() {
        program_.reset();
        program_ = std::make_unique<StartedProgram>(StartedProgram::Failures::Recorded);
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        Form1->totalField(2)->setText(QStringLiteral("35"));
        Form1->resultsButton()->click();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        QCOMPARE(Notifications(Form2), QStringList());

        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        Form1->totalField(3)->setText(QStringLiteral("40"));
        Form1->resultsButton()->click();
        const QString lines = QStringLiteral(
            "1, Команда 3, 40 баллов; 2, Команда 2, 35 баллов; 3, Команда 1, 0 баллов; "
            "4, Команда 4, 0 баллов; 5, Команда 5, 0 баллов; 6, Команда 6, 0 баллов; "
            "7, Команда 7, 0 баллов; 8, Команда 8, 0 баллов; 9, Команда 9, 0 баллов; "
            "10, Команда 10, 0 баллов");
        QCOMPARE(Accessible(Form2)->text(QAccessible::Description), lines);
        QCOMPARE(Notifications(Form2), QStringList{lines});
        QVERIFY(Form1->isActiveWindow());
    }

    void errorBoxReadsItsMessage() {
        QString boxText;
        QStringList spoken;
        QAccessible::Role boxRole = QAccessible::NoRole;
        QString okName;
        zorvil::testing::BoxAnswerer answerer;
        answerer.beforeAnswer = [&](QMessageBox* box) {
            boxText = box->text();
            boxRole = Accessible(box)->role();
            QList<QAccessibleInterface*> all;
            CollectDescendants(Accessible(box), all);
            for (QAccessibleInterface* iface : all) {
                if (iface->role() == QAccessible::StaticText)
                    spoken << iface->text(QAccessible::Name);
            }
            okName = Accessible(box->button(QMessageBox::Ok))->text(QAccessible::Name);
        };

        TabInAndTypeOver(Form1->cellField(5, 2), QStringLiteral("-"));
        QTRY_VERIFY(!boxText.isEmpty());
        QVERIFY2(boxText.contains(QStringLiteral("'-'")), qPrintable(boxText));
        QVERIFY2(spoken.contains(boxText), qPrintable(spoken.join(u'|')));
        QVERIFY2(boxRole == QAccessible::Dialog || boxRole == QAccessible::AlertMessage,
                 qPrintable(QString::number(boxRole)));
        QCOMPARE(okName, QStringLiteral("OK"));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
