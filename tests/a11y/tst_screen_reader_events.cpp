// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// What screen readers are told as the operator works: the accessibility events that reach Qt's
// platform bridge, recorded in its place, in-process. A screen reader takes every event as news
// and in the order it comes: a selection change before a field's focus is read out before the
// field, a deletion of the selected text as "Selection deleted.".
#include "tests/support/StartedProgram.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/controls/TextField.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <memory>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using namespace zorvil::ui;
using zorvil::testing::StartedProgram;

namespace {

// One event as the bridge would have it, and whose: "inserted 0 7", "removed 1 0",
// "selection 1-2", "caret 1", "focus", "shown", "hidden", "name", "description", or "event 8005"
// for any other, by its type.
struct Told {
    QObject* object;
    QString what;
};

QList<Told>& Record() {
    static QList<Told> told;
    return told;
}

void Recorder(QAccessibleEvent* event) {
    QString what;
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
        what = QStringLiteral("inserted %1 %2")
                   .arg(inserted->changePosition())
                   .arg(inserted->textInserted());
        break;
    }
    case QAccessible::TextRemoved: {
        const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        what = QStringLiteral("removed %1 %2")
                   .arg(removed->changePosition())
                   .arg(removed->textRemoved());
        break;
    }
    case QAccessible::TextUpdated:
        what = QStringLiteral("updated");
        break;
    case QAccessible::TextSelectionChanged: {
        const auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
        what = QStringLiteral("selection %1-%2")
                   .arg(selection->selectionStart())
                   .arg(selection->selectionEnd());
        break;
    }
    case QAccessible::TextCaretMoved:
        what = QStringLiteral("caret %1")
                   .arg(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition());
        break;
    case QAccessible::Focus:
        what = QStringLiteral("focus");
        break;
    case QAccessible::ObjectShow:
        what = QStringLiteral("shown");
        break;
    case QAccessible::ObjectHide:
        what = QStringLiteral("hidden");
        break;
    case QAccessible::NameChanged:
        what = QStringLiteral("name");
        break;
    case QAccessible::DescriptionChanged:
        what = QStringLiteral("description");
        break;
    default:
        what = QStringLiteral("event %1").arg(int(event->type()), 0, 16);
        break;
    }
    Record().append({event->object(), what});
}

// What was told of one object, in order.
QStringList ToldOf(const QObject* object) {
    QStringList told;
    for (const Told& one : Record()) {
        if (one.object == object)
            told.append(one.what);
    }
    return told;
}

qsizetype FirstOf(const QObject* object) {
    for (qsizetype i = 0; i < Record().size(); ++i) {
        if (Record()[i].object == object)
            return i;
    }
    return -1;
}

// Every event told, each as "<whose>: <what>"; whose by its accessible name ("Команда 4, этап
// 1", a phrase by its text).
QStringList ToldOfAll() {
    QStringList told;
    for (const Told& one : Record()) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(one.object);
        told.append(QStringLiteral("%1: %2").arg(
            iface ? iface->text(QAccessible::Name) : QStringLiteral("?"), one.what));
    }
    return told;
}

qsizetype FirstShownNotification() {
    for (qsizetype i = 0; i < Record().size(); ++i) {
        const Told& one = Record()[i];
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(one.object);
        if (one.what == QLatin1String("shown") && iface &&
            iface->role() == QAccessible::Notification)
            return i;
    }
    return -1;
}

} // namespace

class ScreenReaderEventsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<StartedProgram> program_;

private Q_SLOTS:
    void initTestCase() {
        // As with a screen reader running: Qt sends accessibility events only while active. The
        // recorder is installed before the program's first control, which hands its events on.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QVERIFY(QAccessible::isActive());
        QAccessible::installUpdateHandler(&Recorder);
    }
    void init() {
        program_ = std::make_unique<StartedProgram>(StartedProgram::Failures::Recorded);
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    }
    void cleanup() {
        program_.reset();
        Record().clear();
    }

    // A key's change of a field is told once the key is handled: text typed over the selection as
    // inserted, the selection it replaced not as removed; no caret or selection move with it.
    // Other removals, and keys that only move the caret or the selection, are told as they are.
    void keyTellsWhatItChangedInTheField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("told");

        const int none = Qt::NoModifier;
        QTest::newRow("typed over the selection")
            << "0" << true << int(Qt::Key_7) << none << QStringList{"inserted 0 7"};
        QTest::newRow("typed over a longer one")
            << "123" << true << int(Qt::Key_9) << none << QStringList{"inserted 0 9"};
        QTest::newRow("typed after the text")
            << "7" << false << int(Qt::Key_1) << none << QStringList{"inserted 1 1"};
        QTest::newRow("Backspace over the selection")
            << "7" << true << int(Qt::Key_Backspace) << none << QStringList{"removed 0 7"};
        QTest::newRow("Backspace after the text")
            << "71" << false << int(Qt::Key_Backspace) << none << QStringList{"removed 1 1"};
        QTest::newRow("Shift+Left selects")
            << "71" << false << int(Qt::Key_Left) << int(Qt::ShiftModifier)
            << QStringList{"selection 1-2"};
        QTest::newRow("Left moves the caret")
            << "71" << false << int(Qt::Key_Left) << none << QStringList{"caret 1"};
    }
    void keyTellsWhatItChangedInTheField() {
        QFETCH(QString, text);
        QFETCH(bool, selected);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, told);

        TextField* cell = Form1->cellField(2, 3);
        cell->setFocus(Qt::MouseFocusReason);
        cell->setText(text);
        if (selected)
            cell->selectAll();
        Record().clear();
        QTest::keyClick(cell, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(ToldOf(cell), told);
    }

    // A new total is told before the change of the cell that made it.
    void newTotalIsToldBeforeTheCellsChange() {
        TextField* cell = Form1->cellField(4, 1);
        cell->setFocus(Qt::TabFocusReason);
        Record().clear();
        QTest::keyClick(cell, Qt::Key_5);
        QCOMPARE(Form1->totalField(4)->text(), QStringLiteral("5"));
        const qsizetype shown = FirstShownNotification();
        QVERIFY(shown >= 0);
        QVERIFY2(shown < FirstOf(cell), "the cell's change was told before the total");
    }

    // A key typed into a score cell tells two things, in this order: the row's total, said by a
    // phrase of its own that is only shown, and the key's change of the cell. Nothing of the
    // total field's new text (read when it is reached), of the cell's description (read when
    // the cell is), nor a renaming; the same for a digit typed over the same digit, which
    // changes no total.
    void keyTellsTheTotalThenTheCell_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("told");

        QTest::newRow("over the selected 0")
            << "0" << int(Qt::Key_5)
            << QStringList{"Итог: 5: shown", "Команда 4, этап 1: inserted 0 5"};
        QTest::newRow("after a digit")
            << "" << int(Qt::Key_5)
            << QStringList{"Итог: 5: shown", "Команда 4, этап 1: inserted 0 5"};
        QTest::newRow("the same digit over itself")
            << "5" << int(Qt::Key_5)
            << QStringList{"Итог: 5: shown", "Команда 4, этап 1: inserted 0 5"};
    }
    void keyTellsTheTotalThenTheCell() {
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(QStringList, told);

        TextField* cell = Form1->cellField(4, 1);
        cell->setFocus(Qt::MouseFocusReason);
        cell->setText(before);
        cell->selectAll();
        Record().clear();
        QTest::keyClick(cell, Qt::Key(key));
        QCOMPARE(ToldOfAll(), told);
    }

    // Tab, Shift+Tab, Up and Down: the field reached is told by its focus, with no selection
    // change before it, and nothing of the field left (neither its selection nor its
    // description); the same for the name fields.
    void focusMoveIsToldByTheFocusAlone_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");

        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier);
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier);
        QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier);
    }
    void focusMoveIsToldByTheFocusAlone() {
        QFETCH(int, key);
        QFETCH(int, modifiers);

        TextField* left = Form1->cellField(3, 4);
        left->setFocus(Qt::TabFocusReason); // its "0" selected, as Tab leaves it
        Record().clear();
        QTest::keyClick(left, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        auto* reached = qobject_cast<TextField*>(QApplication::focusWidget());
        QVERIFY(reached && reached != left);
        QVERIFY(reached->hasSelectedText());
        QCOMPARE(ToldOfAll(), QStringList{reached->accessibleName() + QStringLiteral(": focus")});
    }

    // The score sheet minimized where the window manager leaves the other windows up: the
    // program takes them off the screen itself, and brings them back with the score sheet.
    // Screen readers hear of each window going and coming, not of every control in it, and the
    // results' notice is not read out again.
    void windowsTakenAlongAreToldOfWhole() {
        QTest::mouseClick(Form1->resultsButton(), Qt::LeftButton);
        QTRY_VERIFY(Form2->isVisible());
        Record().clear();
        Form1->showMinimized();
        // As such a window manager leaves them, whatever the program asked.
        for (QWidget* window : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3)})
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        QTRY_VERIFY(!Form2->isVisible() && !Form3->isVisible());
        Form1->showNormal();
        QTRY_VERIFY(Form2->isVisible() && Form3->isVisible());

        QStringList controls; // shown or hidden, each with its class and name
        for (const Told& one : Record()) {
            const auto* widget = qobject_cast<const QWidget*>(one.object);
            if ((one.what == QLatin1String("shown") || one.what == QLatin1String("hidden")) &&
                !(widget && widget->isWindow()))
                controls.append(QStringLiteral("%1 %2 %3")
                                    .arg(one.what, one.object->metaObject()->className(),
                                         one.object->objectName()));
        }
        QCOMPARE(controls, QStringList());
        // Each window is told gone as it leaves (more than once: minimized, which makes it a new
        // object for screen readers, then hidden), and back once, last.
        for (const QWidget* window : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3)}) {
            QStringList goneAndBack = ToldOf(window);
            goneAndBack.removeIf([](const QString& what) {
                return what != QLatin1String("hidden") && what != QLatin1String("shown");
            });
            QVERIFY2(goneAndBack.size() >= 2 && goneAndBack.first() == QLatin1String("hidden") &&
                         goneAndBack.count(QStringLiteral("shown")) == 1 &&
                         goneAndBack.last() == QLatin1String("shown"),
                     qPrintable(ToldOf(window).join(u' ')));
        }
        QCOMPARE(FirstShownNotification(), -1);
    }
};

QTEST_MAIN(ScreenReaderEventsTest)
#include "tst_screen_reader_events.moc"
