// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// The application title and the error box that reports every failure escaping a handler.
#include "app/ApplicationTitle.h"
#include "app/ErrorBox.h"
#include "tests/support/BoxAnswerer.h"
#include "ui/EventHandlers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

using namespace zorvil;
using testing::BoxAnswerer;
using testing::SeenBox;

class ErrorBoxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Zorvil")); }

    void titleComesFromTheProgramFileName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("upper case") << "C:/Games/SCORE.EXE"
                                    << "Score";
        QTest::newRow("this program") << "/usr/bin/Zorvil"
                                      << "Zorvil";
        QTest::newRow("first letter kept as it is") << "/opt/zorvil"
                                                    << "zorvil";
        QTest::newRow("cut before the first dot") << "/tmp/Tally.v2.bin"
                                                  << "Tally";
        QTest::newRow("Cyrillic lowered too") << "/home/u/ЗОРВИЛЬ"
                                              << "Зорвиль";
        QTest::newRow("nothing before the dot") << "/home/u/.hidden"
                                                << "";
    }
    void titleComesFromTheProgramFileName() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(app::ApplicationTitle(path), title);
    }

    void boxTextEndsInAPeriod_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("ends in a letter") << "'abc' is not a valid integer value"
                                          << "'abc' is not a valid integer value.";
        QTest::newRow("empty stays empty") << ""
                                           << "";
        QTest::newRow("already a period") << "Done."
                                          << "Done.";
        QTest::newRow("below the period") << "Stop!"
                                          << "Stop!";
        QTest::newRow("slash is above it") << "a/"
                                           << "a/.";
        QTest::newRow("non-ASCII is above it") << "Ошибка"
                                               << "Ошибка.";
    }
    void boxTextEndsInAPeriod() {
        QFETCH(QString, message);
        QFETCH(QString, text);
        QCOMPARE(app::ErrorBoxText(message), text);
    }

    void aFailureOpensTheBoxOnceItsHandlerHasReturned() {
        app::ErrorBox errorBox;
        BoxAnswerer answerer;
        ui::RunHandler([] { throw std::runtime_error("'abc' is not a valid integer value"); });
        QVERIFY(!QApplication::activeModalWidget()); // not from inside the toolkit's call
        QTRY_COMPARE(answerer.seen().size(), 1);
        const SeenBox& box = answerer.seen().first();
        QCOMPARE(box.title, QStringLiteral("Zorvil"));
        QCOMPARE(box.text, QStringLiteral("'abc' is not a valid integer value."));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttonCount, 1);
    }

    void inputBeforeTheBoxIsDroppedAndFailuresAreShownInTurn() {
        app::ErrorBox errorBox;
        BoxAnswerer answerer;
        QLineEdit field;
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));

        errorBox.report(QStringLiteral("first"));
        errorBox.report(QStringLiteral("second"));
        QTest::keyClicks(&field, QStringLiteral("5")); // the box is about to open: ignored
        QCOMPARE(field.text(), QString());

        QTRY_COMPARE(answerer.seen().size(), 2);
        QCOMPARE(answerer.seen().at(0).text, QStringLiteral("first."));
        QCOMPARE(answerer.seen().at(1).text, QStringLiteral("second."));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTest::keyClicks(&field, QStringLiteral("5"));
        QCOMPARE(field.text(), QStringLiteral("5"));
    }

    void theMessageIsShownAsPlainText() {
        app::ErrorBox errorBox;
        BoxAnswerer answerer;
        errorBox.report(QStringLiteral("'<b>1</b>' is not a valid integer value"));
        QTRY_COMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().first().textFormat, Qt::PlainText);
        QCOMPARE(answerer.seen().first().text,
                 QStringLiteral("'<b>1</b>' is not a valid integer value."));
    }

    // However long the text a field held, the box and its OK button fit on the screen, and the
    // message is there whole: in the box's own text, and where it does not fit, in a text area
    // that scrolls to its end and that a click does not keep Return from closing the box.
    void theBoxFitsOnTheScreenWhateverTheText_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("scrolled");
        QTest::newRow("a short text") << QStringLiteral("abc") << false;
        QTest::newRow("the longest a field holds, all digits") << QString(32767, u'7') << true;
        QTest::newRow("as long, in words") << QStringLiteral("word ").repeated(6553) << true;
        QTest::newRow("one word wider than the box") << QStringLiteral("x").repeated(400) << true;
        QTest::newRow("a few lines' worth of words")
            << QStringLiteral("word ").repeated(60) << false;
    }
    void theBoxFitsOnTheScreenWhateverTheText() {
        QFETCH(QString, value);
        QFETCH(bool, scrolled);
        const QString text = QStringLiteral("'%1' is not a valid integer value.").arg(value);
        app::ErrorBox errorBox;
        BoxAnswerer answerer;
        QRect screen, box, ok;
        QString shown;
        bool hasArea = false, reachedTheEnd = false, closedByReturn = false;
        answerer.beforeAnswer = [&](QMessageBox* messageBox) {
            screen = messageBox->screen()->availableGeometry();
            box = messageBox->frameGeometry();
            QAbstractButton* button = messageBox->button(QMessageBox::Ok);
            ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
            for (const QLabel* label : messageBox->findChildren<QLabel*>()) {
                if (label->isVisible() && label->text().size() > shown.size())
                    shown = label->text();
            }
            auto* area = messageBox->findChild<QPlainTextEdit*>();
            hasArea = area && area->isVisible();
            if (!hasArea)
                return;
            shown = area->toPlainText();
            QScrollBar* bar = area->verticalScrollBar();
            bar->setValue(bar->maximum());
            QTextCursor end(area->document());
            end.movePosition(QTextCursor::End);
            reachedTheEnd = area->viewport()->rect().contains(area->cursorRect(end).center());
            QTest::mouseClick(area->viewport(), Qt::LeftButton);
            QTest::keyClick(area, Qt::Key_Return);
            closedByReturn = !messageBox->isVisible();
        };
        errorBox.report(QStringLiteral("'%1' is not a valid integer value").arg(value));
        QTRY_COMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().first().text, text);
        QCOMPARE(shown, text);
        QCOMPARE(answerer.seen().first().buttonCount, 1);
        QVERIFY2(screen.contains(box), qPrintable(QStringLiteral("the box %1x%2 at %3,%4 on a "
                                                                 "screen of %5x%6")
                                                      .arg(box.width())
                                                      .arg(box.height())
                                                      .arg(box.x())
                                                      .arg(box.y())
                                                      .arg(screen.width())
                                                      .arg(screen.height())));
        QVERIFY(screen.contains(ok));
        QCOMPARE(hasArea, scrolled);
        if (scrolled) {
            QVERIFY(reachedTheEnd);
            QVERIFY(closedByReturn);
        }
    }
};

QTEST_MAIN(ErrorBoxTest)
#include "tst_error_box.moc"
