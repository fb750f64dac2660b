# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
"""What the tests that read the program through the AT-SPI bus share: the client library, how a
test fails, and how the program's objects are found and waited for.

pyatspi is Debian's python3-pyatspi, for Debian's own interpreter.
"""

import os
import sys
import time

try:
    import pyatspi
    from gi.repository import GLib
except ImportError as missing:
    print("FAIL: %s (Debian python3-pyatspi; scripts/test.sh installs it)" % missing,
          file=sys.stderr)
    sys.exit(1)


def patient(seconds):
    """A wait's deadline, in seconds, scaled by ZORVIL_TEST_PATIENCE as every test's deadlines are
    (tests/support/patience.sh)."""
    try:
        factor = float(os.environ.get("ZORVIL_TEST_PATIENCE", "1"))
    except ValueError:
        factor = 1.0
    return seconds * (factor if factor > 0 else 1.0)


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def poll(probe, timeout):
    """Polls probe until it returns something true or the time is up; returns what it last
    returned, and the last error it raised. What the program announces (windows made, texts
    changed) reaches the client's cached view of it only through the main loop, which runs in
    between."""
    deadline = time.monotonic() + timeout
    context = GLib.MainContext.default()
    error = None
    while True:
        while context.pending():
            context.iteration(False)
        try:
            found = probe()
        except Exception as e:  # objects come and go while the program starts; ask again
            found, error = None, e
        if found or time.monotonic() > deadline:
            return found, error
        time.sleep(0.05)


def wait_for(what, probe, timeout):
    """Polls probe until it returns something true; fails naming what was waited for."""
    found, error = poll(probe, timeout)
    if not found:
        fail("waited %.0f s for %s%s" % (timeout, what, " (%s)" % error if error else ""))
    return found


def find_named(root, name, role=None):
    """The first object below root, breadth first, of that name (and role)."""
    level = [root]
    while level:
        below = []
        for parent in level:
            for child in parent:
                if child is None:
                    continue
                if child.name == name and (role is None or child.getRole() == role):
                    return child
                below.append(child)
        level = below
    return None


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def application_of(pid):
    """The process's application on the bus, or None."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None
