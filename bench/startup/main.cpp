// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

// How long the program takes to come up on an X server, how much CPU time that takes and how
// much memory it holds then, against two baselines: the same three windows in plain Qt
// (bench_naive_window, the floor the program is held to) and one bare window of the score
// sheet's size (bench_bare_window, the least a Qt Widgets program does).
//
//   bench_startup --program PATH --naive PATH --bare PATH [--rounds N] [--warmup N]
//                 [--quiet MS] [--damage off] [--trace on]
//
// Runs inside an X session with a window manager (bench/startup.sh makes one). Each round starts
// the three in turn, each on an otherwise empty screen, and the order moves on by one every
// round so that no program always follows the same one; the first --warmup rounds fill the
// caches and are not counted. For every run it measures, from the launch:
//
//   mapped   the moment the window captioned "Зорвиль" is mapped, as the X server reports it
//            (MapWatcher), whichever of the process's windows comes first;
//   stable   the last change of the screen's pixels before they stay unchanged for --quiet
//            milliseconds (ScreenWatcher);
//   CPU      the process's CPU time, all threads, at the mapping;
//   RSS, USS the resident memory and the part of it no other process shares, one second after
//            the mapping.
//
// It prints each run, then the medians and the medians of the per-round ratios of the program to
// each baseline. --damage off reads the whole screen over and over instead of where the server
// reports drawing (which loads the server and slows all programs down); --trace on prints every
// change of the screen with its area.

#include "bench/startup/MapWatcher.h"
#include "bench/startup/Options.h"
#include "bench/startup/Report.h"
#include "bench/startup/Run.h"
#include "bench/startup/ScreenWatcher.h"

#include <vector>

using namespace zorvil::bench;

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    const std::string files[kContenderCount] = {options.program, options.naive, options.bare};

    MapWatcher windows("Зорвиль");
    ScreenWatcher screen(options.damage);
    screen.waitForQuiet(std::chrono::milliseconds(500));
    screen.takeBaseline();

    std::vector<Round> rounds;
    double readMs = 0;
    long reads = 0;
    long runs = 0;
    PrintRunHeader();
    for (int number = 0; number < options.warmup + options.rounds; ++number) {
        const bool counted = number >= options.warmup;
        Round round;
        for (int turn = 0; turn < kContenderCount; ++turn) {
            const auto contender = static_cast<Contender>((number + turn) % kContenderCount);
            round[contender] = Run(files[contender], screen, windows, options);
            if (number == 0 && turn == 0) {
                // mutter paints the desktop's background only once a first window has come and
                // gone: the empty screen each run starts from is the one after that.
                screen.waitForQuiet(std::chrono::seconds(1));
                screen.takeBaseline();
            }
            readMs += screen.meanReadMilliseconds();
            reads += screen.reads();
            ++runs;
            PrintRun(contender, number + 1, round[contender], counted);
        }
        if (counted)
            rounds.push_back(round);
    }

    PrintSummary(rounds, options.quietMs,
                 {screen.usesDamage(), static_cast<double>(reads) / static_cast<double>(runs),
                  readMs / static_cast<double>(runs)});
    return 0;
}
