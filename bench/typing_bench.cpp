// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// What the operator waits for in the running program: the totals after a keystroke in a score
// cell, and the results command.
//
//   bench_typing [--rounds N]
//
// Makes the program's three windows as the program does and shows them, on Qt's offscreen
// platform unless QT_QPA_PLATFORM says otherwise. Then:
//
//   keystroke  each round visits every score cell, row by row, as Tab does (the cell's text
//              selected) and types four keys into it: a digit over the selection, a second digit,
//              Backspace, another digit. Every key is timed from its delivery to the cell until
//              the key press has been handled; the cell's change handler has recalculated and
//              written all ten totals by then. The repaint that follows in the event loop is
//              timed apart. Ten rounds of 400 keys are counted after one for warming up; the
//              quietest round (lowest median) is shown besides all of them.
//   results    with the results window already open, one cell is changed (untimed) and the
//              results command is timed, over and over.
//
// After each cell and each command the totals and the results are checked against the typed
// numbers, so that a fast figure cannot come from work left undone.

#include "app/ProgramWindows.h"
#include "ui/EventHandlers.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/controls/CaptionLabel.h"
#include "ui/controls/TextField.h"

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace zorvil;
using ui::Form1;
using ui::Form2;

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const QString& message) {
    std::fprintf(stderr, "bench_typing: %s\n", qPrintable(message));
    std::exit(1);
}

double Microseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::micro>(duration).count();
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

double Median(const std::vector<double>& values) {
    return Percentile(values, 0.5);
}

void PrintRow(const char* name, const std::vector<double>& values) {
    std::printf("%-26s %7zu %10.1f %10.1f %10.1f\n", name, values.size(), Median(values),
                Percentile(values, 0.99), *std::max_element(values.begin(), values.end()));
}

Qt::Key DigitKey(int digit) {
    return static_cast<Qt::Key>(Qt::Key_0 + digit);
}

// The numbers the operator has typed, to check the program's totals against.
using Sheet = std::array<std::array<int, kStageCount>, kTeamCount>;

void CheckTotals(const Sheet& sheet) {
    for (int row = 1; row <= kTeamCount; ++row) {
        int sum = 0;
        for (const int value : sheet[row - 1])
            sum += value;
        const QString shown = Form1->totalField(row)->text();
        if (shown != QString::number(sum))
            Fail(QStringLiteral("row %1 shows total %2, not %3").arg(row).arg(shown).arg(sum));
    }
}

// The change handler works at once: by the time the key press has been handled, the row's total
// already adds up the row's cells as they read now.
void CheckRowTotal(int row) {
    int sum = 0;
    for (int stage = 1; stage <= kStageCount; ++stage)
        sum += Form1->cellField(row, stage)->text().toInt();
    const QString shown = Form1->totalField(row)->text();
    if (shown != QString::number(sum))
        Fail(QStringLiteral("right after a key row %1 shows total %2, not %3")
                 .arg(row)
                 .arg(shown)
                 .arg(sum));
}

class Timer {
public:
    void start() { started_ = Clock::now(); }
    void stopInto(std::vector<double>& into) const {
        into.push_back(Microseconds(Clock::now() - started_));
    }

private:
    Clock::time_point started_;
};

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    int rounds = 10;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--rounds")
            rounds = std::max(1, std::atoi(argv[i + 1]));
    }
    ui::SetFailureReporter([](const QString& message) { Fail("the program failed: " + message); });

    app::ProgramWindows windows;
    windows.showMainWindow();
    if (!QTest::qWaitForWindowExposed(Form1))
        Fail(QStringLiteral("the score sheet was never shown"));
    QApplication::processEvents();

    Sheet sheet{};
    std::vector<double> keystrokes;
    std::vector<std::vector<double>> roundKeystrokes(static_cast<std::size_t>(rounds));
    std::vector<double> repaints;
    Timer timer;
    // The first round warms the caches and is not counted.
    for (int round = 0; round <= rounds; ++round) {
        const bool counted = round > 0;
        for (int row = 1; row <= kTeamCount; ++row) {
            for (int stage = 1; stage <= kStageCount; ++stage) {
                ui::TextField* cell = Form1->cellField(row, stage);
                cell->setFocus(Qt::TabFocusReason);
                cell->selectAll(); // as the focus by Tab leaves it, even in an inactive window
                QApplication::processEvents();
                const int first = (round + row) % 10;
                const int second = (round + stage) % 10;
                const int third = (row * stage + round) % 10;
                for (const Qt::Key key :
                     {DigitKey(first), DigitKey(second), Qt::Key_Backspace, DigitKey(third)}) {
                    timer.start();
                    QTest::keyPress(cell, key);
                    if (counted)
                        timer.stopInto(roundKeystrokes[static_cast<std::size_t>(round - 1)]);
                    CheckRowTotal(row);
                    QTest::keyRelease(cell, key);
                    timer.start();
                    QApplication::processEvents();
                    if (counted)
                        timer.stopInto(repaints);
                }
                sheet[row - 1][stage - 1] = first * 10 + third;
                if (cell->text() != QString::number(first) + QString::number(third))
                    Fail(QStringLiteral("cell %1,%2 holds \"%3\"")
                             .arg(row)
                             .arg(stage)
                             .arg(cell->text()));
                CheckTotals(sheet);
            }
        }
    }

    // The results window is open when the timed commands run.
    Form1->Button1Click();
    QApplication::processEvents();
    std::vector<double> results;
    const int commands = 100 * rounds;
    for (int command = 0; command <= commands; ++command) {
        const int row = 1 + command % kTeamCount;
        const int stage = 1 + (command / kTeamCount) % kStageCount;
        const int value = (command * 37) % 100;
        Form1->cellField(row, stage)->setText(QString::number(value));
        sheet[row - 1][stage - 1] = value;
        QApplication::processEvents();
        timer.start();
        Form1->Button1Click();
        if (command > 0)
            timer.stopInto(results);
        QApplication::processEvents();

        CheckTotals(sheet);
        for (int place = 2; place <= kTeamCount; ++place) {
            if (Form2->pointsLabel(place)->caption().toInt() >
                Form2->pointsLabel(place - 1)->caption().toInt())
                Fail(QStringLiteral("place %1 has more points than place %2")
                         .arg(place)
                         .arg(place - 1));
        }
    }

    std::printf("on the %s platform, times in microseconds\n",
                qPrintable(QGuiApplication::platformName()));
    std::printf("%-26s %7s %10s %10s %10s\n", "", "count", "median", "p99", "max");
    // On a shared machine a neighbour's burst inflates some rounds; the quietest round shows what
    // the program itself costs.
    const std::vector<double>* quietest = &roundKeystrokes.front();
    for (const std::vector<double>& times : roundKeystrokes) {
        keystrokes.insert(keystrokes.end(), times.begin(), times.end());
        if (Median(times) < Median(*quietest))
            quietest = &times;
    }
    PrintRow("keystroke to totals", keystrokes);
    PrintRow("  in the quietest round", *quietest);
    PrintRow("repaint after keystroke", repaints);
    PrintRow("results command", results);
    std::printf(
        "\ntargets: keystroke median under 50, p99 under 500; results command under 1000\n");
    return 0;
}
