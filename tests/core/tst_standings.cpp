// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "core/Contest.h"
#include "core/Standings.h"

#include <QTest>
#include <cstdint>
#include <limits>

using zorvil::kTeamCount;

namespace {

constexpr int kMin = std::numeric_limits<std::int32_t>::min();
constexpr int kMax = std::numeric_limits<std::int32_t>::max();

QString TeamName(int row) {
    return QString("Команда %1").arg(row);
}

} // namespace

class StandingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ranksFromTheMostPointsDownKeepingTiesInRowOrder_data();
    void ranksFromTheMostPointsDownKeepingTiesInRowOrder();
    void rowsOfPlacesAreFoundAgain_data();
    void rowsOfPlacesAreFoundAgain();
};

void StandingsTest::ranksFromTheMostPointsDownKeepingTiesInRowOrder_data() {
    // points: row 1 first; rows: the row each place goes to, from first place down
    QTest::addColumn<QList<int>>("points");
    QTest::addColumn<QList<int>>("rows");

    QTest::newRow("all 5") << QList<int>(kTeamCount, 5)
                           << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("1 to 10") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}
                             << QList<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    QTest::newRow("10 down to 1") << QList<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}
                                  << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("5 7 7 3, then zeros")
        << QList<int>{5, 7, 7, 3, 0, 0, 0, 0, 0, 0} << QList<int>{2, 3, 1, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("3 3 1 1 1 2 2 3 1 2")
        << QList<int>{3, 3, 1, 1, 1, 2, 2, 3, 1, 2} << QList<int>{1, 2, 8, 6, 7, 10, 3, 4, 5, 9};
    // Differences of these overflow 32 bits, so a comparison by subtraction gets them wrong.
    QTest::newRow("negatives and both limits")
        << QList<int>{-3, 0, kMin, 2, -1, kMax, -3, 0, 1, kMin + 1}
        << QList<int>{6, 4, 9, 2, 8, 5, 1, 7, 10, 3};
}

void StandingsTest::ranksFromTheMostPointsDownKeepingTiesInRowOrder() {
    QFETCH(QList<int>, points);
    QFETCH(QList<int>, rows);

    zorvil::TStandings standings;
    for (int row = 1; row <= kTeamCount; ++row)
        standings.at(row - 1) = {TeamName(row).toStdU16String(), points.at(row - 1)};

    zorvil::RankStandings(standings);

    for (int place = 1; place <= kTeamCount; ++place) {
        const zorvil::TTeamScore& team = standings.at(place - 1);
        const int row = rows.at(place - 1);
        QCOMPARE(QString::fromStdU16String(team.Name), TeamName(row));
        QCOMPARE(team.Points, points.at(row - 1));
    }
}

void StandingsTest::rowsOfPlacesAreFoundAgain_data() {
    ranksFromTheMostPointsDownKeepingTiesInRowOrder_data();
}

// Every team unnamed, as a sheet without names has them: the rows come back from points alone,
// equal points in row order.
void StandingsTest::rowsOfPlacesAreFoundAgain() {
    QFETCH(QList<int>, points);
    QFETCH(QList<int>, rows);

    zorvil::TStandings standings;
    for (int row = 1; row <= kTeamCount; ++row)
        standings.at(row - 1).Points = points.at(row - 1);
    const zorvil::TStandings unranked = standings;
    zorvil::RankStandings(standings);

    const zorvil::PlaceRows found = zorvil::RowsOfPlaces(unranked, standings);
    QCOMPARE(QList<int>(found.begin(), found.end()), rows);
}

QTEST_GUILESS_MAIN(StandingsTest)
#include "tst_standings.moc"
