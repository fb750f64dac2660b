#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
"""How long Orca takes, from a key typed into a score cell to the row's new total spoken, by
Orca's own timestamps; and how many events the program sends it for the key.

Starts Debian's Orca (speech into its debug log, as tests/a11y/orca_speech.py does) and the
program, and types scores with real keys (xdotool) into the cells Tab reaches from the first
one: in each cell one digit over its selected "0", or two digits in quick succession (the
second 60 ms after the first). For each key, the time runs from the moment Orca begins to handle
the key press to the moment it logs the total ("Итог: 17."), both as Orca logs them: it takes
the program's events in turn, so every event the key makes it handle first comes in between. For
two keys it runs from the second key to the final total. The events counted are those Orca
receives from the program between the key and the next one.

Then, in the program started afresh, typing speed: the burst "1 2 5 Tab 4 0 Tab 7 Tab 3 3 Tab 2
0 0 Tab 9" (after a Tab on), again and again, at 8 and at 4 keys a second: from the last key to
the last field's total spoken, and how many of the score cells passed through (Tab) Orca read,
as tests/a11y/orca_typing.py reads its speech.

Runs inside the session of tests/a11y/with-orca-session.sh (bench/orca-latency.sh starts it).
Usage: orca_latency.py PROGRAM [--keys N] [--bursts N]
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "a11y"))

from atspi_client import fail  # noqa: E402
from orca_session import Orca, keys  # noqa: E402
from orca_typing import BURST, Sheet as Model, heard  # noqa: E402

# A cell or a total as Orca presents it when it gets the focus.
CELL_READ = re.compile(r"^Команда (\d+), этап (\d+) text\.$")
TOTAL_READ = re.compile(r"^.+, итог text\.$")
# Orca begins with the key press; its speech of the key and of the focus come after.
QUIET_BETWEEN_KEYS = 0.4
PAUSE_WITHIN_TWO_KEYS_MS = 60


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(fraction * (len(ordered) - 1))))]


def report(what, times, events):
    milliseconds = [1000 * t for t in times]
    print("%-34s %4d  median %6.1f ms  p90 %6.1f ms  max %6.1f ms  events/key median %d" %
          (what, len(milliseconds), statistics.median(milliseconds),
           percentile(milliseconds, 0.9), max(milliseconds), statistics.median(events)))


class Sheet:
    """The cells as the benchmark goes through them by Tab, and what their rows' totals are."""

    def __init__(self, orca):
        self.orca = orca
        self.totals = {}
        self.row = None

    def next_cell(self):
        """Tab on to the next score cell (past totals); its row."""
        while True:
            mark = self.orca.mark()
            keys("Tab")
            found = self.wait_read(mark)
            if found:
                self.row = found
                return found

    def wait_read(self, mark):
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            for line in self.orca.said(mark):
                cell = CELL_READ.match(line)
                if cell:
                    return int(cell.group(1))
                if TOTAL_READ.match(line):
                    return None
            time.sleep(0.02)
        fail("Orca read no field after Tab; it said: %r" % self.orca.said(mark))

    def type_score(self, digits):
        """Types the digits over the cell's "0"; the seconds from the last key to the new total
        spoken, and the events Orca received for the keys."""
        total = self.totals.get(self.row, 0) + int(digits)
        self.totals[self.row] = total
        mark = self.orca.mark()
        taken = len(self.orca.keys_taken())
        events = self.orca.event_mark()
        keys(*digits, delay=PAUSE_WITHIN_TWO_KEYS_MS)
        spoken = None
        deadline = time.monotonic() + 30
        while spoken is None and time.monotonic() < deadline:
            for when, text in self.orca.said_at(mark):
                if re.search(r"Итог: %d\.$" % total, text):
                    spoken = when
                    break
            time.sleep(0.02)
        if spoken is None:
            fail("Orca did not say the total %d; it said: %r" % (total, self.orca.said(mark)))
        pressed = [when for when, key in self.orca.keys_taken()[taken:] if key in digits]
        if len(pressed) < len(digits):
            fail("Orca took %d of the %d keys" % (len(pressed), len(digits)))
        time.sleep(QUIET_BETWEEN_KEYS)  # the events the keys made all in
        received = len(self.orca.events(events))
        return spoken - pressed[len(digits) - 1], received / len(digits)


def burst_at(orca, model, delay):
    """The burst once, delay ms between keys: the seconds from the last key to its total spoken,
    and how many of the fields passed through were read, of how many."""
    sequence = ["Tab"] + BURST
    expected = model.play(sequence)
    mark = orca.mark()
    taken = len(orca.keys_taken())
    keys(*sequence, delay=delay)
    last = expected[-1]
    spoken = None
    deadline = time.monotonic() + 30
    while spoken is None and time.monotonic() < deadline:
        lines = orca.said_at(mark)
        said = heard([text for _, text in lines])
        for index, one in reversed(said):
            if one == last:
                spoken = lines[index][0]
                break
        time.sleep(0.02)
    if spoken is None:
        fail("Orca did not say the burst's last total; it said: %r" % orca.said(mark))
    pressed = [when for when, key in orca.keys_taken()[taken:]]
    if len(pressed) < len(sequence):
        fail("Orca took %d of the %d keys" % (len(pressed), len(sequence)))
    time.sleep(1.0)  # what comes late comes now
    # Score cells by name alone: a cell a key behind is read with that key's digit.
    reads = [one[1] for one in expected if one[0] == "read" and not one[1].endswith(", итог")]
    said = [one[1] for _, one in heard(orca.said(mark)) if one[0] == "read"]
    return spoken - pressed[-1], sum(1 for name in reads if name in said), len(reads)


def typing_speed(orca, program, bursts):
    process = subprocess.Popen([program])
    try:
        mark = orca.mark()
        orca.wait_for("the first cell", r"^Команда 1, этап 1 text\.$", mark)
        time.sleep(1.0)
        model = Model()
        results = {}
        for delay in (125, 250):
            runs = [burst_at(orca, model, delay) for _ in range(bursts)]
            results[delay] = runs
    finally:
        process.terminate()
        process.wait(timeout=30)
    for delay, runs in results.items():
        milliseconds = [1000 * took for took, _, _ in runs]
        read = sum(said for _, said, _ in runs)
        passed = sum(of for _, _, of in runs)
        print("%-34s %4d  median %6.1f ms  p90 %6.1f ms  max %6.1f ms  cells read %d of %d" %
              ("%d keys a second, last key to total" % (1000 // delay), len(runs),
               statistics.median(milliseconds), percentile(milliseconds, 0.9),
               max(milliseconds), read, passed))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--keys", type=int, default=30)
    parser.add_argument("--bursts", type=int, default=10)
    arguments = parser.parse_args()

    with tempfile.TemporaryDirectory() as workdir:
        orca = Orca(workdir)
        program = None
        try:
            orca.start()
            program = subprocess.Popen([arguments.program])
            orca.wait_for("the first cell", r"^Команда 1, этап 1 text\.$", 0)
            time.sleep(1.0)
            sheet = Sheet(orca)
            sheet.row = 1
            one, one_events, two, two_events = [], [], [], []
            for index in range(arguments.keys):
                if index:
                    sheet.next_cell()
                took, events = sheet.type_score(str(1 + index % 9))
                one.append(took)
                one_events.append(events)
            for index in range(max(1, arguments.keys // 2)):
                sheet.next_cell()
                took, events = sheet.type_score("%d%d" % (1 + index % 9, index % 10))
                two.append(took)
                two_events.append(events)
            program.terminate()
            program.wait(timeout=30)
            program = None
            print("key to total spoken, by Orca's timestamps (%s)" % arguments.program)
            report("one key over the selected 0", one, one_events)
            report("two keys, 60 ms apart (the 2nd)", two, two_events)
            typing_speed(orca, arguments.program, arguments.bursts)
        finally:
            if program:
                program.terminate()
                program.wait(timeout=30)
            orca.stop()


if __name__ == "__main__":
    main()
