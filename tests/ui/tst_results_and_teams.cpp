// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// The results command, the results window, the teams window and the row captions it feeds,
// over the three windows made as at start-up.
#include "tests/support/Fields.h"
#include "tests/support/StartedProgram.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/controls/CaptionLabel.h"
#include "ui/controls/TextField.h"

#include <QPushButton>
#include <QTest>
#include <memory>

using namespace zorvil::ui;
using zorvil::testing::StartedProgram;

namespace {

constexpr int kTeams = zorvil::testing::kRows;

void SetTotals(const QStringList& totals) {
    for (int row = 1; row <= kTeams; ++row)
        Form1->totalField(row)->setText(totals.at(row - 1));
}

void NameTeams() {
    for (int row = 1; row <= kTeams; ++row)
        Form3->nameField(row)->setText(QStringLiteral("Команда %1").arg(row));
}

// What the main window does whenever it repaints its own surface.
void RepaintMainWindow() {
    Form1->surface()->repaint();
}

void PressResults() {
    QTest::mouseClick(Form1->resultsButton(), Qt::LeftButton);
}

QStringList NameColumn() {
    QStringList names;
    for (int place = 1; place <= kTeams; ++place)
        names << Form2->nameLabel(place)->caption();
    return names;
}

QStringList PointsColumn() {
    QStringList points;
    for (int place = 1; place <= kTeams; ++place)
        points << Form2->pointsLabel(place)->caption();
    return points;
}

QStringList RowCaptions() {
    QStringList captions;
    for (int row = 1; row <= kTeams; ++row)
        captions << Form1->rowCaptionLabel(row)->caption();
    return captions;
}

QStringList TeamNamesOfRows(const QList<int>& rows) {
    QStringList names;
    for (const int row : rows)
        names << QStringLiteral("Команда %1").arg(row);
    return names;
}

} // namespace

class ResultsAndTeamsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<StartedProgram> program_;

private Q_SLOTS:
    void init() {
        Standings.reset(); // every test starts as the program does, before the first results
        program_ = std::make_unique<StartedProgram>();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
    }
    void cleanup() { program_.reset(); }

    void startUpShowsTheTeamsAndMainWindowsWithEmptyCaptions() {
        QVERIFY(Form3->isVisible());
        QVERIFY(!Form2->isVisible());
        // The first paint copies the (empty) names before any caption is drawn.
        QCOMPARE(RowCaptions(), QStringList(kTeams, QString()));
    }

    void resultsRankTheTeamsByTheirTotals_data() {
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<QList<int>>("rowsByPlace");
        QTest::addColumn<QStringList>("points");
        QTest::newRow("ties go to the lower row")
            << QStringList{"10", "30", "20", "0", "40", "0", "0", "40", "-5", "0"}
            << QList<int>{5, 8, 2, 3, 1, 4, 6, 7, 10, 9}
            << QStringList{"40", "40", "30", "20", "10", "0", "0", "0", "0", "-5"};
        QTest::newRow("all zero keeps row order")
            << QStringList(kTeams, QStringLiteral("0")) << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}
            << QStringList(kTeams, QStringLiteral("0"));
        QTest::newRow("totals are read with the integer rules")
            << QStringList{" 7", "$10", "-0", "+3", "0", "0", "0", "0", "0", "-2147483648"}
            << QList<int>{2, 1, 4, 3, 5, 6, 7, 8, 9, 10}
            << QStringList{"16", "7", "3", "0", "0", "0", "0", "0", "0", "-2147483648"};
    }
    void resultsRankTheTeamsByTheirTotals() {
        QFETCH(QStringList, totals);
        QFETCH(QList<int>, rowsByPlace);
        QFETCH(QStringList, points);
        NameTeams();
        RepaintMainWindow();
        SetTotals(totals);
        PressResults();
        QVERIFY(program_->failures().isEmpty());
        QVERIFY(Form2->isVisible());
        QCOMPARE(NameColumn(), TeamNamesOfRows(rowsByPlace));
        QCOMPARE(PointsColumn(), points);
        for (int place = 1; place <= kTeams; ++place)
            QCOMPARE(Form2->placeLabel(place)->caption(), QString::number(place));
    }

    void aTotalTypedByHandIsRankedAsItStands() {
        NameTeams();
        RepaintMainWindow();
        for (int row = 1; row <= kTeams; ++row)
            Form1->cellField(row, 1)->setText(QString::number(row));
        Form1->totalField(3)->setText(QStringLiteral("500"));
        PressResults();
        QCOMPARE(NameColumn().first(), QStringLiteral("Команда 3"));
        QCOMPARE(PointsColumn().first(), QStringLiteral("500"));
        QCOMPARE(PointsColumn().at(1), QStringLiteral("10"));
    }

    void anInvalidTotalStopsTheFirstCommandBeforeAnyLabelIsWritten() {
        SetTotals({"1", "2", "abc", "4", "5", "6", "7", "8", "9", "10"});
        NameTeams();
        RepaintMainWindow();
        PressResults();
        QCOMPARE(program_->failures(),
                 QStringList{QStringLiteral("'abc' is not a valid integer value")});
        QVERIFY(Form2->isVisible()); // shown before the totals were read
        QCOMPARE(NameColumn(), QStringList(kTeams, QStringLiteral("Label6")));
        QCOMPARE(PointsColumn(), QStringList(kTeams, QStringLiteral("Label7")));

        // The failed command had taken in every name and the first two points; the next one
        // overwrites all of them.
        for (int row = 1; row <= kTeams; ++row)
            Form3->nameField(row)->clear();
        RepaintMainWindow();
        Form1->totalField(3)->setText(QStringLiteral("3"));
        PressResults();
        QCOMPARE(PointsColumn(), (QStringList{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
        QCOMPARE(NameColumn(), QStringList(kTeams, QString()));
    }

    void namesReachTheCaptionsOnlyWhenTheMainWindowRepaints() {
        TextField* name = Form3->nameField(1);
        name->insert(QStringLiteral("Орлы")); // as typed
        QCOMPARE(Form1->rowCaptionLabel(1)->caption(), QString());
        PressResults(); // results meanwhile list the earlier name
        QCOMPARE(NameColumn().first(), QString());

        RepaintMainWindow();
        QCOMPARE(Form1->rowCaptionLabel(1)->caption(), QStringLiteral("Орлы"));
        QCOMPARE(Form1->rowCaptionLabel(1)->pos(), QPoint(4, 104));
        QCOMPARE(Form1->rowCaptionLabel(1)->size(), Form1->rowCaptionLabel(1)->captionSize());

        name->clear();
        RepaintMainWindow();
        QCOMPARE(Form1->rowCaptionLabel(1)->caption(), QString());
    }

    void aNameWithAmpersandsIsShownAsACaptionAndReadUnchanged() {
        Form3->nameField(2)->setText(QStringLiteral("Tom && Jerry & Co"));
        RepaintMainWindow();
        QCOMPARE(Form1->rowCaptionLabel(2)->caption(), QStringLiteral("Tom && Jerry & Co"));
        Form1->totalField(2)->setText(QStringLiteral("1"));
        PressResults();
        QCOMPARE(NameColumn().first(), QStringLiteral("Tom && Jerry & Co"));
    }

    void aClosedTeamsWindowStillFeedsTheCaptions() {
        NameTeams();
        Form3->close();
        QVERIFY(!Form3->isVisible());
        RepaintMainWindow();
        QCOMPARE(RowCaptions(), TeamNamesOfRows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        QTest::keyClicks(Form1->cellField(7, 7), QStringLiteral("5"));
        QCOMPARE(Form1->totalField(7)->text(), QStringLiteral("5"));
    }

    void theResultsWindowKeepsItsLabelsWhileClosedAndReopensOnTheNextPress() {
        SetTotals({"0", "0", "0", "0", "0", "0", "0", "0", "0", "9"});
        PressResults();
        Form2->close();
        QVERIFY(!Form2->isVisible());
        QCOMPARE(PointsColumn().first(), QStringLiteral("9"));
        Form1->totalField(1)->setText(QStringLiteral("12"));
        PressResults();
        QVERIFY(Form2->isVisible());
        QCOMPARE(PointsColumn().mid(0, 2), (QStringList{"12", "9"}));
    }

    void resultsWindowStandsAsDesigned() {
        QCOMPARE(Form2->windowTitle(), QStringLiteral("Результатиги"));
        QCOMPARE(Form2->frameGeometry(), QRect(454, 1, 425, 480));
        const struct {
            const char* name;
            const char* caption;
            QPoint position;
            int pixelHeight;
            bool bold;
        } labels[] = {
            {"Label1", "Результаты", {104, 16}, 24, true},
            {"Label2", "Место", {8, 72}, 19, true},
            {"Label3", " Название команды", {96, 72}, 19, true},
            {"Label4", "Баллы", {312, 72}, 19, true},
            {"Label5", "1", {8, 112}, 19, false},
            {"Label6", "Label6", {104, 112}, 19, false},
            {"Label7", "Label7", {312, 112}, 19, false},
            {"Label32", "10", {8, 400}, 19, false},
            {"Label33", "Label6", {104, 400}, 19, false},
            {"Label34", "Label7", {312, 400}, 19, false},
        };
        for (const auto& design : labels) {
            auto* label = Form2->findChild<CaptionLabel*>(QLatin1String(design.name));
            QVERIFY2(label, design.name);
            QCOMPARE(label->caption(), QString::fromUtf8(design.caption));
            QCOMPARE(label->geometry(), QRect(design.position, label->captionSize()));
            QCOMPARE(label->font().pixelSize(), design.pixelHeight);
            QCOMPARE(label->font().bold(), design.bold);
        }
        auto* heading = Form2->findChild<CaptionLabel*>(QStringLiteral("Label1"));
        QVERIFY(heading->font().italic());
        QCOMPARE(heading->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        for (int place = 1; place <= kTeams; ++place) {
            QCOMPARE(Form2->nameLabel(place)->objectName(),
                     QStringLiteral("Label%1").arg(3 * place + 3));
            QCOMPARE(Form2->pointsLabel(place)->y(), 112 + 32 * (place - 1));
        }
    }

    void longNamesAreCoveredByThePointsColumn() {
        Form3->nameField(1)->setText(QString(60, QLatin1Char('W')));
        RepaintMainWindow();
        Form1->totalField(1)->setText(QStringLiteral("1"));
        PressResults();
        CaptionLabel* name = Form2->nameLabel(1);
        CaptionLabel* points = Form2->pointsLabel(1);
        QVERIFY(name->geometry().right() > points->x());
        // The points label is stacked above the name label it overlaps.
        const QList<QObject*> order = Form2->surface()->children();
        QVERIFY(order.indexOf(points) > order.indexOf(name));
    }

    void teamsWindowStandsAsDesignedAndTabsRound() {
        QCOMPARE(Form3->windowTitle(), QStringLiteral("Команды"));
        QCOMPARE(Form3->frameGeometry(), QRect(251, 109, 330, 367));
        for (int row = 1; row <= kTeams; ++row) {
            TextField* field = Form3->nameField(row);
            QCOMPARE(field->objectName(), QStringLiteral("Edit%1").arg(row));
            QCOMPARE(field->pos(), QPoint(96, 56 + 24 * (row - 1)));
            QCOMPARE(field->width(), 185);
            QCOMPARE(field->font().pixelSize(), 16);
            QVERIFY(field->text().isEmpty());
            auto* number = Form3->findChild<CaptionLabel*>(QStringLiteral("Label%1").arg(row + 2));
            QVERIFY(number);
            QCOMPARE(number->caption(), QString::number(row));
            QCOMPARE(number->x(), 8);
        }
        QCOMPARE(Form3->findChild<CaptionLabel*>(QStringLiteral("Label1"))->caption(),
                 QStringLiteral("Номер"));
        QCOMPARE(Form3->findChild<CaptionLabel*>(QStringLiteral("Label2"))->caption(),
                 QStringLiteral("Название"));

        Form3->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form3));
        QCOMPARE(QApplication::focusWidget(), Form3->nameField(1));
        for (int row = 2; row <= kTeams; ++row) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), Form3->nameField(row));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Form3->nameField(1));
    }
};

QTEST_MAIN(ResultsAndTeamsTest)
#include "tst_results_and_teams.moc"
