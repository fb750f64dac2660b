#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
"""What Orca speaks while a blind operator scores a whole contest at typing speed, and minimizes
and restores the score sheet by every route.

Starts Debian's Orca with its speech going to its debug log only, then the program, and drives
both with real key events (xdotool):
- row 1 named "ab" in the teams window; every score cell and total then reads its team («ab,
  этап 2», «ab, итог», «Команда 3, итог» for a row without a name);
- the score sheet minimized and restored by each route an operator has: a key bound to the window
  manager's Iconify, the window menu (Alt+Space), and a minimize from outside (as a taskbar does
  it); restored with Alt+Tab or by activation. At minimizing Orca says nothing but the keys'
  echo; on restore, the score sheet («Зорвиль frame.») and the field with the focus, once each;
- a whole contest typed at 8 keys a second, a score into every cell and Tab on through every
  field: every key's new total is said once, in order, each field read name before the digits
  typed into it, the last one too, and nothing else; Orca logs no error. (Once Orca falls
  behind, on a loaded machine, it passes over some of the fields on the way: how many it read is
  printed, and bench/orca-latency.sh measures it);
- the first cells again at 4 keys a second, where every field passed through must be read, and
  a digit typed over the same digit, whose total is said all the same;
- a score typed while Orca is held up (stopped, as a loaded machine holds it): once it goes on,
  each key's total is said once, in order;
- the results command, whose lines call a team without a name as its cells do and say the
  points as points («7, Команда 8, 6 баллов»).
What Orca says is read from the "SPEECH OUTPUT" lines of its debug log. A check that fails is
reported with the others at the end, as long as the steps after it can still be taken.

The sheet's model (Sheet) and the reading of Orca's speech (heard) serve bench/orca_latency.py
too.

Runs inside the session of with-orca-session.sh. ZORVIL_ORCA_DEBUG_FILE=path keeps Orca's
whole debug log there.
Usage: orca_typing.py PROGRAM
"""

import re
import subprocess
import sys
import time

from atspi_client import poll, text_of
from orca_session import (MINIMIZE_KEY, TIMEOUT, activate, bind_minimize_key, keys,
                          quoted, run, switch_window, type_text)
from orca_speech import (BUTTON, KEY_ECHO, MAIN_CAPTION, TEAMS_CAPTION, check,
                         orca_and_program, program_field)

# The number in each field's name by row, for stages 1 to 10 and then the total; Tab goes by
# these numbers, but for the row-6 cells among the first rows' numbers, which come after 63.
FIELD_NUMBERS = [
    [1, 2, 3, 23, 22, 21, 20, 19, 18, 17, 16],
    [5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15],
    [4, 29, 36, 37, 38, 39, 40, 41, 42, 46, 52],
    [26, 33, 31, 28, 34, 30, 45, 51, 44, 50, 49],
    [53, 57, 56, 54, 58, 55, 60, 63, 59, 62, 61],
    [24, 35, 32, 25, 43, 27, 48, 66, 47, 65, 64],
    [67, 68, 69, 89, 88, 87, 86, 85, 84, 83, 82],
    [71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81],
    [70, 92, 97, 98, 99, 100, 101, 102, 103, 106, 110],
    [90, 95, 94, 91, 96, 93, 105, 109, 104, 108, 107],
]
LATE_ROW_SIX = [24, 25, 27, 32, 35, 43, 47, 48]
TOTAL = 11  # the column of the totals, after the ten stages

# The burst: three cells of row 1, then rows 3 and 2, with Tab between.
BURST = "1 2 5 Tab 4 0 Tab 7 Tab 3 3 Tab 2 0 0 Tab 9".split()

# A field as Orca presents it when it gets the focus; the program's phrase for a total.
FIELD_READ = re.compile(r"^(.+) text\.$")
PHRASE = re.compile(r"^Итог: (-?\d+)\.$")


def tab_order():
    """The fields as Tab goes through them from the first cell: (row, column), then the button
    (None)."""
    place = {number: (row, column) for row, numbers in enumerate(FIELD_NUMBERS, 1)
             for column, number in enumerate(numbers, 1)}
    order = []
    for number in range(1, 111):
        if number in LATE_ROW_SIX:
            continue
        order.append(place[number])
        if number == 63:
            order.extend(place[late] for late in LATE_ROW_SIX)
    return order + [None]


class Sheet:
    """The score sheet as the keys leave it, and what Orca should say for each key: a field
    reached read by its name and whole value, a score cell's key by its row's new total."""

    def __init__(self, teams=None):
        self.teams = teams or {}
        self.order = tab_order()
        self.texts = {}
        self.at = 0  # the first cell has the focus, its "0" selected
        self.selected = True

    def team(self, row):
        return self.teams.get(row) or "Команда %d" % row

    def name(self, field):
        if field is None:
            return None
        row, column = field
        return "%s, %s" % (self.team(row), "итог" if column == TOTAL else "этап %d" % column)

    def text(self, field):
        if field[1] == TOTAL:
            return str(self.total(field[0]))
        return self.texts.get(field, "0")

    def total(self, row):
        return sum(int(self.texts.get((row, stage), "0")) for stage in range(1, 11))

    def field(self):
        return self.order[self.at]

    def press(self, key):
        """The key's effect, and what Orca should say of it: ("read", name, value) for a field
        reached, ("total", total) for a key in a score cell, nothing for others."""
        if key in ("Tab", "shift+Tab"):
            self.at = (self.at + (1 if key == "Tab" else -1)) % len(self.order)
            self.selected = True
            field = self.field()
            return [] if field is None else [("read", self.name(field), self.text(field))]
        field = self.field()
        if field is None or not key.isdigit():
            return []
        if field[1] == TOTAL:
            return []  # not typed into: the next recalculation would write over it
        self.texts[field] = key if self.selected else self.text(field) + key
        self.selected = False
        return [("total", str(self.total(field[0])))]

    def play(self, sequence):
        return [said for key in sequence for said in self.press(key)]

    def ranking(self):
        """The results as spoken: place, team, points with their word."""
        rows = sorted(range(1, 11), key=lambda row: (-self.total(row), row))
        return ["%d, %s, %d %s" % (place, self.team(row), self.total(row),
                                   points_word(self.total(row)))
                for place, row in enumerate(rows, 1)]


def points_word(points):
    units = abs(points)
    if 11 <= units % 100 <= 14 or units % 10 not in (1, 2, 3, 4):
        return "баллов"
    return "балл" if units % 10 == 1 else "балла"


def heard(lines):
    """What Orca said as the sheet's model puts it, with where each begins: a field read as it
    got the focus (its name and value, and a cell's total after them, which is the field's), and
    the program's phrases for totals. Key echoes and anything else are left out."""
    said = []
    index = 0
    while index < len(lines):
        line = lines[index]
        read = FIELD_READ.match(line)
        phrase = PHRASE.match(line)
        if read:
            value = lines[index + 1] if index + 1 < len(lines) else ""
            value = re.sub(r"( selected)?\.$", "", value)
            said.append((index, ("read", read.group(1), value)))
            index += 2
            if not read.group(1).endswith(", итог") and index < len(lines) and \
                    PHRASE.match(lines[index]):
                index += 1  # the cell's description: its row's total
            continue
        if phrase:
            said.append((index, ("total", phrase.group(1))))
        index += 1
    return said


def play_at(orca, sequence, delay):
    """Types the keys delay ms apart; where what Orca says for them begins."""
    mark = orca.mark()
    keys(*sequence, delay=delay)
    return mark


def missing_reads(said, expected):
    """The fields of expected that said passes over, if said is expected with only some fields'
    reads left out (everything else there once, in order); None if it is not."""
    missing = []
    at = 0
    for one in expected:
        if at < len(said) and said[at] == one:
            at += 1
        elif one[0] == "read":
            missing.append(one)
        else:
            return None
    return missing if at == len(said) else None


def wait_heard(orca, mark, expected, what, values=True, every_field=True):
    """Waits until Orca has said the last of what is expected (or a few seconds more), and checks
    that it said all of it in order, and nothing else of the fields and totals; returns how many
    fields it read. Without values, a field's value read is not compared: Orca, a key behind,
    reads the digit typed after the focus came as the field's value, and says that digit's total
    after it. Not every field: Orca passes over a focus that a newer one follows in its queue,
    which at 8 keys a second happens once it falls behind (a loaded machine); every total, each
    field it does read in its place, and the last field are still checked."""

    def said_now():
        said = [one for _, one in heard(orca.said(mark))]
        return said if values else [one[:2] + ("",) if one[0] == "read" else one for one in said]

    if not values:
        expected = [one[:2] + ("",) if one[0] == "read" else one for one in expected]
    last = expected[-1]
    poll(lambda: last in said_now()[-3:] and len(said_now()) >= len(expected), TIMEOUT)
    time.sleep(1.0)  # anything said twice comes now
    said = said_now()
    missing = missing_reads(said, expected)
    last_read = [one for one in expected if one[0] == "read"][-1:]
    kept_up = said == expected if every_field else (
        missing is not None and not set(last_read) & set(missing))
    check(kept_up, "%s: Orca said\n%s\nfor the fields and totals, not\n%s" %
          (what, quoted(describe(said)), quoted(describe(expected))))
    return sum(1 for one in said if one[0] == "read")


def describe(said):
    return [" ".join(part for part in one[1:] if part) if one[0] == "read" else "Итог: " + one[1]
            for one in said]


def contest_keys(sheet):
    """A score into every cell from the one with the focus on, Tab past the totals, up to the
    button: one or two digits a cell."""
    sequence = []
    for index, field in enumerate(sheet.order[sheet.at:], sheet.at):
        if field is None:
            break
        if field[1] != TOTAL:
            sequence.extend(list(str(1 + (index * 7) % 23)))
        sequence.append("Tab")
    return sequence


def minimized():
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                           "^%s$" % re.escape(MAIN_CAPTION)], capture_output=True).returncode != 0


def minimize_by_window_menu():
    """Alt+Space, then the menu's Iconify (openbox's window menu: the seventh line, after Send to
    desktop, Layer, Restore, Move, Resize, with Restore greyed out)."""
    keys("alt+space")
    time.sleep(1.0)
    keys(*(["Down"] * 6 + ["Return"]), delay=150)


def minimize_from_outside():
    run(["xdotool", "search", "--name", "^%s$" % re.escape(MAIN_CAPTION), "windowminimize"])


ROUTES = [
    ("a key bound to Iconify, then Alt+Tab", lambda: keys(MINIMIZE_KEY), switch_window),
    ("the window menu, then Alt+Tab", minimize_by_window_menu, switch_window),
    ("a minimize from outside, then activation", minimize_from_outside,
     lambda: activate(MAIN_CAPTION)),
]


def check_minimize_routes(orca, sheet):
    """Each route: nothing at minimizing but the keys' echo; on restore the score sheet and its
    field, once each."""
    field = sheet.name(sheet.field())
    for what, minimize, restore in ROUTES:
        mark = orca.mark()
        minimize()
        if not check(poll(minimized, TIMEOUT)[0], "%s: the score sheet was not minimized" % what):
            continue
        time.sleep(1.5)  # what Orca has to say of the minimizing
        at_minimizing = [line for line in orca.said(mark) if not KEY_ECHO.match(line)]
        check(not at_minimizing, "%s: minimizing, Orca said:\n%s" % (what, quoted(at_minimizing)))
        mark = orca.mark()
        restore()
        # A restore Orca does not hear is silent: waited for a while, not a minute.
        poll(lambda: orca.find(r"^%s text\.$" % re.escape(field), mark) is not None, 15.0)
        time.sleep(2.0)  # anything said twice comes now
        said = [line for line in orca.said(mark) if not KEY_ECHO.match(line)]
        reads = [line for line in said if FIELD_READ.match(line)]
        check(said.count("%s frame." % MAIN_CAPTION) == 1 and reads == ["%s text." % field],
              "%s: restoring, Orca said:\n%s" % (what, quoted(said)))
        print("%s: restoring, Orca said %r" % (what, " ".join(said)))


def main():
    program_path = sys.argv[1]
    bind_minimize_key()
    with orca_and_program(program_path) as (orca, program):
        orca.wait_for("the first cell as the program starts", r"^Команда 1, этап 1 text", 0)

        # Row 1 named in the teams window; the sheet takes the name as it comes forward.
        mark = orca.mark()
        activate(TEAMS_CAPTION)
        orca.wait_for("the first name field", r"^Название команды 1 text", mark)
        type_text("ab")
        poll(lambda: text_of(program_field(program.pid, "Название команды 1")) == "ab",
             TIMEOUT)
        activate(MAIN_CAPTION)
        program_field(program.pid, "ab, этап 1")
        sheet = Sheet({1: "ab"})
        orca.wait_for("the first cell named for its team", r"^ab, этап 1 text", mark)
        time.sleep(1.0)

        check_minimize_routes(orca, sheet)

        # The whole contest at 8 keys a second, the burst first.
        errors = orca.error_mark()
        sequence = BURST + contest_keys(after_keys(sheet, BURST))
        expected = sheet.play(sequence)
        mark = play_at(orca, sequence, 125)
        read = wait_heard(orca, mark, expected, "a whole contest at 8 keys a second",
                          values=False, every_field=False)
        logged = orca.errors(errors)
        check(not logged, "over the contest Orca logged:\n%s" % quoted(logged))
        print("%d keys at 8 a second: Orca read %d of the %d fields passed through" %
              (len(sequence), read, sum(1 for one in expected if one[0] == "read")))

        # The results, from the button the contest ended on.
        mark = orca.mark()
        keys("Return")
        lines = sheet.ranking()
        poll(lambda: orca.find(r"\b10, ", mark) is not None, 20.0)
        time.sleep(0.5)
        spoken = " ".join(orca.said(mark))
        check(all(line in spoken for line in lines),
              "the results were read as\n    %s\nnot\n    %s" % (spoken, "; ".join(lines)))
        print("Orca read the results: %r" % spoken)

        # Back on the button, the burst again at 4 keys a second from the first cell, then a
        # digit typed over the same digit: its total is said, the value stands.
        mark = orca.mark()
        activate(MAIN_CAPTION)
        orca.wait_for("the results button again", r"^%s push button" % BUTTON, mark)
        time.sleep(1.0)
        sequence = ["Tab"] + BURST + ["shift+Tab", "Tab", "9"]
        expected = sheet.play(sequence)
        mark = play_at(orca, sequence, 250)
        wait_heard(orca, mark, expected, "the burst at 4 keys a second")

        # A score typed while Orca is held up, as a loaded machine holds it: once it goes on,
        # each key's total is said once, in order, not the newest total for every key.
        mark = orca.mark()
        keys("Tab")
        sheet.play(["Tab"])
        field = sheet.name(sheet.field())
        orca.wait_for("the field %r" % field, r"^%s text\.$" % re.escape(field), mark)
        time.sleep(1.0)
        sequence = ["3", "0", "0"]
        expected = sheet.play(sequence)
        mark = orca.mark()
        with orca.held_up():
            keys(*sequence, delay=125)
            time.sleep(1.0)
        wait_heard(orca, mark, expected, "a score typed while Orca was held up")


def after_keys(sheet, sequence):
    """A copy of the sheet with the keys played on it."""
    copy = Sheet(sheet.teams)
    copy.texts = dict(sheet.texts)
    copy.at, copy.selected = sheet.at, sheet.selected
    copy.play(sequence)
    return copy


if __name__ == "__main__":
    main()
