#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
"""The program as a screen-reader user drives it, from outside, through the AT-SPI bus.

Starts the program, finds its main window and the first score cell by their accessible names,
types "7" into the cell by keys and reads the row's total back through AT-SPI; then presses the
results button through its action and reads the first place in the results window. Runs inside a
private D-Bus session and X session of its own (see CMakeLists.txt).
Usage: atspi_scoresheet.py PROGRAM
"""

import os
import subprocess
import sys
import time

import pyatspi

from atspi_client import application_of, fail, find_named, patient, text_of, wait_for as wait_up_to

# The program's objects and their changes reaching the bus.
TIMEOUT = patient(30.0)

MAIN_CAPTION = "Зорвиль"
CELL = "Команда 1, этап 1"
TOTAL = "Команда 1, итог"
BUTTON = "Подвести результаты"
RESULTS_CAPTION = "Результатиги"





def wait_for(what, probe):
    return wait_up_to(what, probe, TIMEOUT)


def labels_of(root):
    """The labels below root in the order of their tree, depth first."""
    labels = []
    for child in root:
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_LABEL:
            labels.append(child)
        labels.extend(labels_of(child))
    return labels




def main():
    program = subprocess.Popen([sys.argv[1]])
    try:
        app = wait_for("the program on the AT-SPI bus", lambda: application_of(program.pid))
        window = wait_for("its main window \"%s\"" % MAIN_CAPTION,
                          lambda: next((w for w in app if w.name == MAIN_CAPTION), None))
        cell = wait_for("the cell \"%s\"" % CELL, lambda: find_named(window, CELL))
        total = wait_for("the total \"%s\"" % TOTAL, lambda: find_named(window, TOTAL))
        button = wait_for("the button \"%s\"" % BUTTON,
                          lambda: find_named(window, BUTTON, pyatspi.ROLE_PUSH_BUTTON))
        for field in (cell, total):
            if field.getRole() != pyatspi.ROLE_TEXT or not field.getState().contains(
                    pyatspi.STATE_EDITABLE):
                fail("%s is a %s, not editable text" % (field.name, field.getRoleName()))
        if text_of(cell) != "0" or text_of(total) != "0":
            fail("the sheet does not start at 0: %r, %r" % (text_of(cell), text_of(total)))

        # The cell has the focus as the window opens, its "0" selected: a key replaces it.
        wait_for("the cell to have the focus",
                 lambda: cell.getState().contains(pyatspi.STATE_FOCUSED))
        pyatspi.Registry.generateKeyboardEvent(ord("7"), None, pyatspi.KEY_SYM)
        wait_for("the cell to read \"7\"", lambda: text_of(cell) == "7")
        wait_for("the total to read \"7\"", lambda: text_of(total) == "7")
        print("typed 7 into \"%s\"; \"%s\" reads %r" % (CELL, TOTAL, text_of(total)))

        # The button pressed through its action; the results window is read label by label.
        actions = button.queryAction()
        press = next((i for i in range(actions.nActions) if actions.getName(i) == "Press"), None)
        if press is None:
            fail("the button has no Press action")
        actions.doAction(press)
        results = wait_for("the results window \"%s\"" % RESULTS_CAPTION,
                           lambda: next((w for w in app if w.name == RESULTS_CAPTION), None))
        # Headings first, then place, name and points of each place in turn.
        first_place = wait_for("the first place's line", lambda: labels_of(results)[4:7])
        place, name, points = (label.name for label in first_place)
        if (place, points) != ("1", "7"):
            fail("the first place reads %r, %r, %r" % (place, name, points))
        print("pressed \"%s\"; the first place reads %r with %r points" % (BUTTON, place, points))
    finally:
        program.terminate()
        program.wait(timeout=TIMEOUT)


if __name__ == "__main__":
    main()
