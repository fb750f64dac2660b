// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// The application title and the error box that reports every failure escaping a handler.
#include "app/ApplicationTitle.h"
#include "app/ErrorBox.h"
#include "tests/support/BoxAnswerer.h"
#include "ui/EventHandlers.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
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
};

QTEST_MAIN(ErrorBoxTest)
#include "tst_error_box.moc"
