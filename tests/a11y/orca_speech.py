#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
"""What Orca speaks while a blind operator works the program with the keyboard.

Starts Debian's Orca with its speech going to its debug log only, then the program, and drives
both with real key events (xdotool):
- five team names typed in the teams window, a character at a time, each watched into its field
  through AT-SPI; going back to two of them, each field is read whole as the focus lands ("ab",
  "Tom & Jerry"), its name first and nothing before it;
- the score sheet, once it shows the names, reads each cell by its team («Ежи, этап 1»);
- a score typed into a cell of each of three rows, after each of which Orca must say that row's
  new total, in one short phrase and no more phrases than keys, and nothing else ("Selection
  deleted.", "notification"); every field reached with Tab or Shift+Tab is read name first, its
  value whole ("0", "20"), then the total it carries, and nothing before;
- the results command pressed with Return, after which Orca must read place, team (one without a
  name as its cells call it) and points of every place in rank order as the results window
  becomes active;
- an emptied cell, after which Orca must speak the error box and no total, and read the cell
  again with the total still on screen; then a lone "-", whose error box sends the operator back
  to the cell, read with its "-";
- two more scores ("71" over the "-", "40" beside it), each read whole as the focus comes back;
- the results command again, the results window still open behind the score sheet: Orca must
  say the new ranking without the window coming forward;
- the score sheet minimized with a key (the whole program with it) and restored with Alt+Tab:
  every window keeps its name while minimized, Orca hears the score sheet come back once, and
  says so once («Зорвиль frame.»).
What Orca says is read from the "SPEECH OUTPUT" lines of its debug log, what it hears of the
windows from its "EVENT MANAGER" lines; each step waits for the line it expects, since Orca
presents some events seconds late on a loaded machine. A check that fails is reported with the
others at the end, as long as the steps after it can still be taken.

Runs inside the session of with-orca-session.sh. ZORVIL_ORCA_DEBUG_FILE=path keeps Orca's
whole debug log there.
Usage: orca_speech.py PROGRAM
"""

import contextlib
import re
import subprocess
import sys
import tempfile
import time

from atspi_client import application_of, fail, find_named, poll, text_of
from orca_session import (KEY_TIMEOUT, MINIMIZE_KEY, TIMEOUT, Orca, activate, bind_minimize_key,
                          keys, quoted, run, switch_window, type_text)

MAIN_CAPTION = "Зорвиль"
TEAMS_CAPTION = "Команды"
RESULTS_CAPTION = "Результатиги"
BUTTON = "Подвести результаты"
APPLICATION_TITLE = "Zorvil"

# Names typed into the teams window, by row.
NAMES = ["Ежи", "Орлы", "Соколы", "ab", "Tom & Jerry"]
# The rows' captions as the score sheet draws them: a single "&" is not drawn.
CAPTIONS = {row: name.replace("&", "") for row, name in enumerate(NAMES, 1)}
# A score typed into the first cell of three rows, in the order Tab reaches those cells from the
# first one (Edit1, Edit4, Edit5), with the keys on to the next; after the last, Shift+Tab goes
# back to the one before, and on past them to the results button, which the Tab order puts just
# before Edit1. One score of one key, which is one change; two of two keys, two changes.
SCORES = [(1, "7", ["Tab"] * 3), (3, "20", ["Tab"]), (2, "35", ["shift+Tab"])]
BACK_TO_BUTTON = ["shift+Tab"] * 4


def ranking(totals):
    """Places, teams and points for the rows' totals: highest first, equal ones in row order;
    a team by its name as drawn, an unnamed one as its cells call it."""
    rows = sorted(range(1, 11), key=lambda row: (-totals.get(row, 0), row))
    return [(place, CAPTIONS.get(row, "Команда %d" % row), totals.get(row, 0))
            for place, row in enumerate(rows, 1)]


# Rows 2, 3 and 1 by their totals, then the teams without a point.
RANKING = ranking({1: 7, 2: 35, 3: 20})
# After "71" and "40" in row 1.
SECOND_RANKING = ranking({1: 111, 2: 35, 3: 20})

# A cell as Orca presents it when it gets the focus: its name, then "text.".
CELL_FOCUS = r"^.+, этап \d+ text\.$"
# The cells and the button as Orca presents them when they get the focus.
SHEET_FOCUS = re.compile(r"^(.+, этап \d+ text\.|%s push button)" % BUTTON)
TOTAL = re.compile(r"Итог: (-?\d+)")
# A place as read from the results: place, team and points with their word.
PLACE = re.compile(r"\b(\d+), (?:([^,;]+), )?(-?\d+) балл(?:а|ов)?\b")
# Orca's echo of a key: the key's name or character and a space, never a period.
KEY_ECHO = re.compile(r"^\S.* $")
NOT_KEY_ECHO = r"(?<! )$"
# A window read as it becomes active, before its control with the focus.
WINDOW_READ = re.compile(r"^\S.* frame\.$")
# What Orca says of a selection as it changes, and of a change of the text, apart from the focus.
CHATTER = re.compile(r"^(selected|Text unselected\.|Selection deleted\.|notification\b)")

FAILURES = []


def check(condition, message):
    """A check that, failing, leaves the steps after it to be taken; all are reported at the
    end."""
    if not condition:
        print("FAIL: " + message, file=sys.stderr)
        FAILURES.append(message)
    return condition


def cell_name(row, stage):
    return "%s, этап %d" % (CAPTIONS.get(row, "Команда %d" % row), stage)


def program_field(pid, name):
    """The program's field of that accessible name, found through AT-SPI."""

    def probe():
        app = application_of(pid)
        return find_named(app, name) if app else None

    field, _ = poll(probe, TIMEOUT)
    if not field:
        fail("waited %.0f s for the field %r on the AT-SPI bus" % (TIMEOUT, name))
    return field


def type_watched(field, text):
    """Types the text a character at a time, each watched into the field through AT-SPI, and
    types one again that was lost on the way: xdotool types a Cyrillic letter by switching the
    keyboard's group around it, and now and then the letter does not arrive."""
    for count in range(1, len(text) + 1):
        for _ in range(3):
            type_text(text[count - 1])
            if poll(lambda: text_of(field) == text[:count], KEY_TIMEOUT)[0]:
                break
            if text_of(field) != text[:count - 1]:
                fail("typing %r, the field %r holds %r" % (text, field.name, text_of(field)))
        else:
            fail("typing %r, %r did not arrive in the field %r" %
                 (text, text[count - 1], field.name))


def check_focus_read(orca, since, name, value, total=None, fallback=None):
    """The field's name, said from since on, is read as the focus lands there: after the key's
    echo (or the window, when the focus comes with it) and no word of a selection, then its
    value whole ("40 selected.", "40." or, for a sign, "-"), then the total it carries, each line
    right after the other. A field that Orca reads under the fallback name instead is checked
    all the same, and its name is a failure. Returns where what Orca says next begins."""
    names = [re.escape(name)] + ([re.escape(fallback)] if fallback else [])
    focus = orca.wait_for("the field %r" % name, r"^(%s) text\.$" % "|".join(names), since)
    check(orca.said(focus, focus + 1)[0] == name + " text.",
          "Orca named the field %r, not %r" % (orca.said(focus, focus + 1)[0], name))
    before = focus
    while before > since and not KEY_ECHO.match(orca.said(before - 1, before)[0]):
        before -= 1
    # Orca, behind on a loaded machine, may still be reading a field the focus has passed.
    check(all(WINDOW_READ.match(line) or (line.endswith(".") and not CHATTER.match(line))
              for line in orca.said(before, focus)),
          "before the field %r Orca said:\n%s" % (name, quoted(orca.said(before, focus))))
    # The echo of a key typed meanwhile may come in between, on a loaded machine.
    last = focus
    if value is not None:
        shown = orca.wait_for("the value of %r" % name, NOT_KEY_ECHO, focus + 1)
        read = orca.said(shown, shown + 1)[0]
        check(read in (value + " selected.", value + ".", value),
              "the field %r was read with %r, not with its value %r whole" % (name, read, value))
        if not read.startswith("Итог: ") or total is None:  # else the value was left out
            last = shown
    if total is not None:
        said = orca.wait_for("the total %s with %r" % (total, name), NOT_KEY_ECHO, last + 1)
        check(orca.said(said, said + 1) == ["Итог: %s." % total],
              "the field %r was read with %r, not with its total %s" %
              (name, orca.said(said, said + 1)[0], total))
        last = said
    return last + 1


def check_cell_read(orca, since, row, stage, value, total):
    """The cell read as the focus lands there, named by its team (check_focus_read)."""
    return check_focus_read(orca, since, cell_name(row, stage), value, total,
                            fallback="Команда %d, этап %d" % (row, stage))


def wait_for_cell(orca, row, total, what, since, value="0"):
    """Orca presenting the first cell of the row as it gets the focus, named by its team, with its
    value and the total it carries (its accessible description). Returns where what Orca says
    next begins."""
    orca.wait_for(what, r"^(%s|Команда %d, этап 1) text\.$" % (re.escape(cell_name(row, 1)), row),
                  since)
    return check_cell_read(orca, since, row, 1, value, total)


def check_total_said(orca, start, end, where, keys_typed, total):
    """Between start and end, the new total was said last, each total said as one short phrase,
    and no more phrases than changes: one a key at most. (Orca passes over a phrase that a newer
    one follows, unless it has already begun reading it: it may say the last total for two keys.)
    Nothing but the keys and the totals: no word of the selection typed over, no role.
    """
    # A notification is the program's phrase: one that is not a total is a stray one.
    phrases = [line for line in orca.said(start, end)
               if TOTAL.search(line) or line.startswith("notification")]
    said = [TOTAL.findall(line) for line in phrases]
    if not said or said[-1] != [total]:
        fail("after typing into %s Orca did not end on the total %s:\n%s" %
             (where, total, quoted(orca.said(start, end))))
    for line, totals in zip(phrases, said):
        if len(totals) != 1 or len(line.split()) > 4:
            fail("after typing into %s a total was not said as one short phrase: %r" %
                 (where, line))
    if len(phrases) > keys_typed:
        fail("after typing %d key(s) into %s Orca said %d totals:\n%s" %
             (keys_typed, where, len(phrases), quoted(phrases)))
    lines = orca.said(start, end)
    check(all(KEY_ECHO.match(line) or re.match(r"^Итог: -?\d+\.$", line) for line in lines),
          "typing into %s Orca said more than the keys and the totals:\n%s" %
          (where, quoted(lines)))


def check_ranking(orca, start, end, expected=RANKING):
    """Every place, in rank order, with its name and points, in what Orca said."""
    read = [(int(place), name, int(points))
            for place, name, points in PLACE.findall(" ".join(orca.said(start, end)))]
    return check(read == expected,
                 "Orca did not read the places in rank order: expected\n    %s\nit said:\n%s" %
                 ("; ".join(", ".join(str(part) for part in entry if part != "")
                            for entry in expected), quoted(orca.said(start, end))))


def check_no_chatter(orca):
    """Nothing Orca said, all along, was a word of a selection or a role said for the program's
    phrases; "Selection deleted." only for the Backspace that emptied a selected cell."""
    said = orca.said()
    stray = [line for index, line in enumerate(said) if CHATTER.match(line)
             and not (line == "Selection deleted." and index and said[index - 1] == "backspace ")]
    check(not stray, "Orca said, apart from the fields and phrases:\n%s" % quoted(stray))


@contextlib.contextmanager
def orca_and_program(program_path):
    """Orca started in a folder of its own, then the program: (orca, program), both stopped when
    done, the program first; then the checks that failed, if any, fail the test."""
    with tempfile.TemporaryDirectory() as workdir:
        orca = Orca(workdir)
        program = None
        try:
            orca.start()
            program = subprocess.Popen([program_path])
            yield orca, program
        finally:
            if program:
                program.terminate()
                program.wait(timeout=TIMEOUT)
            orca.stop()
    if FAILURES:
        fail("%d check(s) failed, each told above" % len(FAILURES))


def window_names(pid):
    app = application_of(pid)
    return sorted(window.name for window in app) if app else []


def minimize_and_restore(orca, pid):
    """The score sheet minimized with a key, and with it the program; then restored with
    Alt+Tab. The windows keep their names while minimized; Orca hears the score sheet come back
    once, and says so once, then reads where the focus is."""
    captions = [MAIN_CAPTION, TEAMS_CAPTION, RESULTS_CAPTION]
    mark = orca.mark()
    keys(MINIMIZE_KEY)

    def all_minimized():
        return all(subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                   "^%s$" % re.escape(caption)],
                                  capture_output=True).returncode != 0 for caption in captions)

    # The side windows follow the main window down.
    if not poll(all_minimized, TIMEOUT)[0]:
        fail("the program's windows were not all minimized by %s" % MINIMIZE_KEY)
    poll(lambda: window_names(pid) == sorted(captions), TIMEOUT)
    check(window_names(pid) == sorted(captions),
          "while minimized, the windows are named %r, not %r" %
          (window_names(pid), sorted(captions)))
    time.sleep(1.0)  # Orca is given time to hear of the minimizing
    orca.wait_until_caught_up("the check of what it said while minimizing")
    unnamed = [line for line in orca.said(mark) if line.startswith("frame")]
    check(not unnamed, "while minimizing, Orca said:\n%s" % quoted(orca.said(mark)))

    # Orca 43 forgets the active window only on a deactivation within a second of the last key:
    # behind with the minimizing, it would take the score sheet back for one never gone.
    orca.wait_until_caught_up("restoring")
    mark = orca.mark()
    events = orca.event_mark()
    switch_window()
    back = orca.wait_for("the score sheet back", r"^%s frame\.$" % MAIN_CAPTION, mark)
    orca.wait_for("the control with the focus", r"^%s push button\.$" % BUTTON, back)
    # The window manager activates each window as the program maps it again, and the program
    # gives the activation back to the score sheet: all within a second.
    time.sleep(2.0)
    orca.wait_until_caught_up("the check of what it said restoring")
    said = orca.said(mark)
    check(said.count("%s frame." % MAIN_CAPTION) == 1,
          "restoring, Orca said:\n%s" % quoted(said))
    left = [source for kind, source in orca.events(events)
            if kind == "window:deactivate" and source == "frame | %s" % MAIN_CAPTION]
    check(not left, "restoring, Orca heard the score sheet left %d time(s)" % len(left))
    print("Orca on minimizing and restoring: %r" % " ".join(said))


def main():
    program_path = sys.argv[1]
    # The team names are typed with real keys: the keyboard gets a Russian group for them.
    run(["setxkbmap", "-layout", "us,ru"])
    bind_minimize_key()
    with orca_and_program(program_path) as (orca, program):
        # Before the names: the cell is read as «Команда 1, этап 1», its "0" whole; before
        # it, only Orca's own first words and the window.
        orca.wait_for("the first cell as the program starts", r"^Команда 1, этап 1 ", 0)
        check_focus_read(orca, 1, "Команда 1, этап 1", "0", "0")

        # Names, each field reached with Tab; the score sheet takes them as it is repainted.
        mark = orca.mark()
        activate(TEAMS_CAPTION)
        for row, name in enumerate(NAMES, 1):
            if row > 1:
                keys("Tab")
            field = "Название команды %d" % row
            orca.wait_for("the name field of team %d" % row, r"^%s " % field, mark)
            mark = orca.mark()
            type_watched(program_field(program.pid, field), name)
        # Back to two names: each read whole as the focus lands, and nothing before it.
        keys("shift+Tab")
        mark = check_focus_read(orca, mark, "Название команды 4", "ab")
        keys("Tab")
        mark = check_focus_read(orca, mark, "Название команды 5", "Tom & Jerry")
        print("Orca read the names: %r" % " ".join(orca.said(mark - 5, mark)))

        activate(MAIN_CAPTION)
        mark = wait_for_cell(orca, 1, "0", "the first cell again", mark)

        # A score in each of three rows: the row's new total is said while the focus stays.
        for index, (row, score, onwards) in enumerate(SCORES):
            keys(*score)
            where = "the first cell of team %d" % row
            orca.wait_for("the total %s after typing into %s" % (score, where),
                          r"\bИтог: %s\b" % score, mark)
            keys(*onwards)
            # Orca takes the program's events in order: what the typing made it say comes
            # before it presents the next control.
            leaving = orca.wait_for("the next control in the Tab order", SHEET_FOCUS, mark)
            check_total_said(orca, mark, leaving, where, len(score), score)
            if index + 1 < len(SCORES):
                mark = wait_for_cell(orca, SCORES[index + 1][0], "0",
                                     "the next row's first cell", leaving)
        print("Orca said each row's new total: " + ", ".join(score for _, score, _ in SCORES))
        # Back in team 3's cell, its "20" is read whole; then on to the button. (Orca passes
        # over a focus that a newer one follows in its queue: the fields on the way may not
        # be read.)
        check_cell_read(orca, leaving, 3, 1, "20", "20")
        keys(*BACK_TO_BUTTON)

        # Pressed with Return, as native buttons are: the results window reads the ranking as
        # it becomes active.
        orca.wait_for("the results button", r"^%s push button" % BUTTON, leaving)
        mark = orca.mark()
        keys("Return")
        window = orca.wait_for("the results window", r"^%s frame" % RESULTS_CAPTION, mark)
        last = orca.wait_for("the last place", r"\b10, [^;]*\b0 баллов", window)
        check_ranking(orca, window, last + 1)
        print("Orca read the results: %r" % " ".join(orca.said(window, last + 1)))

        # An emptied cell: the error box is spoken, and no total, as none was written.
        mark = orca.mark()
        activate(MAIN_CAPTION)
        orca.wait_for("the results button again", r"^%s push button" % BUTTON, mark)
        mark = orca.mark()
        keys("Tab")
        mark = wait_for_cell(orca, 1, "7", "the first cell, its score selected", mark,
                             value="7")
        keys("BackSpace")
        alert = orca.wait_for("the error box", r"^alert %s" % APPLICATION_TITLE, mark)
        orca.wait_for("the error message", r"^'' is not a valid integer value\.", alert)
        button = orca.wait_for("the error box's button", r"^OK push button", alert)
        spoken_totals = [line for line in orca.said(mark, button + 1) if TOTAL.search(line)]
        if spoken_totals:
            fail("Orca spoke a total for a recalculation that failed:\n%s" %
                 quoted(spoken_totals))
        print("Orca spoke the error box: %r" % " ".join(orca.said(alert, button + 1)))
        mark = orca.mark()
        keys("Return")
        # Back in the cell, which still carries the total on screen: the failed
        # recalculation did not write one.
        mark = wait_for_cell(orca, 1, "7", "the cell again after the error box", mark,
                             value=None)

        # A lone "-": its error box, and back in the cell, read with its "-".
        keys("minus")
        alert = orca.wait_for("the error box for '-'", r"^'-' is not a valid integer", mark)
        orca.wait_for("the error box's button", r"^OK push button", alert)
        mark = orca.mark()
        keys("Return")
        mark = wait_for_cell(orca, 1, "7", "the cell holding '-'", mark, value="-")

        # "71" over it, "40" beside it; each read whole as the focus comes back.
        keys("ctrl+a", "7", "1", "Tab")
        mark = check_cell_read(orca, mark, 1, 2, "0", "71")
        keys("4", "0", "shift+Tab")
        mark = orca.wait_for("the total of 71 and 40", r"\bИтог: 111\.$", mark) + 1
        mark = check_cell_read(orca, mark, 1, 1, "71", "111")
        keys("Tab")
        mark = check_cell_read(orca, mark, 1, 2, "40", "111")

        # The results again, the results window still open behind the score sheet: the new
        # ranking is said as it stands, and the window stays where it is.
        keys("shift+Tab", "shift+Tab")
        mark = orca.wait_for("the results button once more", r"^%s push button" % BUTTON,
                             mark) + 1
        keys("Return")
        last = orca.find(r"\b10, [^;]*\b0 баллов", mark)
        deadline = time.monotonic() + TIMEOUT
        while last is None and time.monotonic() < deadline:
            time.sleep(0.05)
            last = orca.find(r"\b10, [^;]*\b0 баллов", mark)
        if check(last is not None, "pressing the results button again, Orca said:\n%s" %
                 quoted(orca.said(mark))):
            check_ranking(orca, mark, last + 1, SECOND_RANKING)
            check(orca.find(r"^%s frame" % RESULTS_CAPTION, mark) is None,
                  "the results window came forward on the second press")
            print("Orca said the new results: %r" % " ".join(orca.said(mark, last + 1)))

        minimize_and_restore(orca, program.pid)
        check_no_chatter(orca)


if __name__ == "__main__":
    main()
