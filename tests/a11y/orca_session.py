# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
"""Debian's Orca run for a test or a benchmark, its debug log read as Orca writes it, and the
keys and window actions with which both drive the program.

Orca speaks into its debug log only ("SPEECH OUTPUT" lines), through no synthesizer. Everything
it logs carries its own timestamp: what it said, each key press as it takes it, and each event of
the program as it receives it ("EVENT MANAGER: window:activate for [frame | ...]"), so a test can
check what was said and announced, and a benchmark how long Orca took.

Runs inside the session of with-orca-session.sh. ZORVIL_ORCA_DEBUG_FILE=path keeps Orca's
whole debug log there.
"""

import contextlib
import datetime
import json
import os
import re
import signal
import subprocess
import sys
import threading
import time
import tty

from atspi_client import fail, patient

# Orca can take seconds for an event on a loaded machine, more under the sanitizers.
TIMEOUT = patient(60.0)
START_TIMEOUT = patient(120.0)
# A key typed reaching the program, and through it the accessibility bus.
KEY_TIMEOUT = patient(10.0)

HERE = os.path.dirname(os.path.abspath(__file__))

# Speech on, through no synthesizer: Orca logs what it would say and needs no sound device and
# no speech-dispatcher. No braille display, no sounds; everything else as Orca ships it.
ORCA_SETTINGS = {
    "general": {"enableSpeech": True, "speechServerFactory": None, "enableBraille": False,
                "enableSound": False},
    "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {},
                             "keybindings": {}}},
    "pronunciations": {},
    "keybindings": {},
}
# Logged just before Orca enters its event loop, its listeners registered.
ORCA_STARTED = "ORCA: Startup complete notification made"
STAMP = r"^(?P<time>\d\d:\d\d:\d\d\.\d+) - "
SPEECH_LINE = re.compile(STAMP + r"SPEECH OUTPUT: '(?P<text>.*)'(?: voice=\w+)? ?(?:\{.*\})?$")
# A key press as Orca begins to handle it: its name, then the first line that carries a time.
KEY_LINE = re.compile(r"^vvvvv PROCESS ATSPI_KEY_PRESSED_EVENT: '(?P<key>.*)' \(\d+\) vvvvv$")
STAMPED_LINE = re.compile(STAMP)
# An event of a program as Orca receives it, before it decides whether to ignore it.
EVENT_LINE = re.compile(STAMP + r"EVENT MANAGER: (?P<type>[\w:-]+) for \[(?P<source>.*?)\] in ")
# An event Orca keeps for later or takes up in turn; and, in a flood of events, what it keeps of
# its queue (once it has logged the event that started the flood, which then joins the queue).
QUEUE_LINE = re.compile(STAMP + r"EVENT MANAGER: (?P<step>Queueing|Dequeued) ")
QUEUE_STEPS = {"Queueing": 1, "Dequeued": -1}
PRUNED_LINE = re.compile(STAMP + r"EVENT MANAGER: \d+ events pruned\. New size: (?P<size>\d+)")

# The Orca that the keys are paced by, once started: one to a test.
_PACER = None
# What Orca logs when it fails on an event or on what it was given to say.
ERROR_LINE = re.compile(STAMP + r"(ERROR: .*|SPEECH: bad content .*)$")

# The key that the test's window manager binds to minimizing the active window.
MINIMIZE_KEY = "super+Down"


def quoted(lines):
    return "\n".join("    %r" % line for line in lines) or "    (nothing)"


def clock(stamp):
    """Orca's timestamp (the time of day) in seconds."""
    parsed = datetime.datetime.strptime(stamp, "%H:%M:%S.%f")
    return parsed.hour * 3600 + parsed.minute * 60 + parsed.second + parsed.microsecond / 1e6


class Orca:
    """Orca running in the test's session, its debug log read as Orca writes it."""

    def __init__(self, workdir):
        self._prefs = os.path.join(workdir, "orca")
        os.makedirs(self._prefs)
        with open(os.path.join(self._prefs, "user-settings.conf"), "w") as settings:
            json.dump(ORCA_SETTINGS, settings)
        self._log_path = os.environ.get("ZORVIL_ORCA_DEBUG_FILE") or os.path.join(
            workdir, "orca-debug.log")
        self._stdout_path = os.path.join(workdir, "orca.out")
        self._speech = []  # (time, text)
        self._keys = []  # (time, key)
        self._events = []  # (time, type, source)
        self._queued = 0  # events Orca has queued and not yet taken up or dropped
        self._errors = []  # (time, line)
        self._started = False
        self._lock = threading.Lock()
        self._process = None
        self._reader = None

    def start(self):
        # Orca writes its debug log through a buffer of several kilobytes, flushed only when
        # full; to a terminal it writes every line at once. So the log is a pseudo-terminal.
        master, slave = os.openpty()
        tty.setraw(slave)
        log_name = os.ttyname(slave)
        self._reader = threading.Thread(target=self._read_log, args=(master,), daemon=True)
        self._reader.start()
        # Orca's own messages (not the program's) in English, whatever the machine's language.
        environment = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8")
        environment.pop("LANGUAGE", None)
        with open(self._stdout_path, "w") as out:
            self._process = subprocess.Popen(
                [sys.executable, os.path.join(HERE, "run-orca.py"), "--user-prefs", self._prefs,
                 "--debug-file", log_name],
                env=environment, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT)
        try:
            self._wait(lambda: self._started,
                       "Orca to start (%r in its debug log)" % ORCA_STARTED, START_TIMEOUT)
            global _PACER
            _PACER = self
        finally:
            # Held open until Orca has opened the log itself: with no writer, reading the
            # terminal fails and would end the reader, and the terminal with it.
            os.close(slave)

    def _read_log(self, master):
        with open(self._log_path, "wb") as log:
            pending = b""
            key = None
            while True:
                try:
                    data = os.read(master, 65536)
                except OSError:  # Orca has closed its end
                    break
                if not data:
                    break
                log.write(data)
                pending += data
                *lines, pending = pending.split(b"\n")
                with self._lock:
                    for raw in lines:
                        line = raw.decode("utf-8", "replace").rstrip("\r")
                        pressed = KEY_LINE.match(line)
                        if pressed:
                            key = pressed.group("key")
                            continue
                        stamped = STAMPED_LINE.match(line)
                        if not stamped:
                            if ORCA_STARTED in line:
                                self._started = True
                            continue
                        when = clock(stamped.group("time"))
                        if key is not None:
                            self._keys.append((when, key))
                            key = None
                        spoken = SPEECH_LINE.match(line)
                        event = EVENT_LINE.match(line) if not spoken else None
                        error = ERROR_LINE.match(line)
                        if error:
                            self._errors.append((when, error.group(2)))
                        queue_step = QUEUE_LINE.match(line) if not (spoken or event) else None
                        pruned = PRUNED_LINE.match(line) if not queue_step else None
                        if queue_step:
                            self._queued += QUEUE_STEPS[queue_step.group("step")]
                        elif pruned:
                            self._queued = int(pruned.group("size")) + 1
                        elif spoken:
                            self._speech.append((when, spoken.group("text")))
                        elif event:
                            self._events.append((when, event.group("type"), event.group("source")))
                        elif ORCA_STARTED in line:
                            self._started = True
        os.close(master)

    def said(self, start=0, end=None):
        """What Orca has said so far, one string per SPEECH OUTPUT line."""
        with self._lock:
            return [text for _, text in self._speech[start:end]]

    def said_at(self, start=0, end=None):
        """What Orca has said so far, each line with the time Orca logged it at."""
        with self._lock:
            return list(self._speech[start:end])

    def mark(self):
        """Where what Orca says from now on begins."""
        with self._lock:
            return len(self._speech)

    def keys_taken(self):
        """The key presses Orca has taken so far, each with the time it began with it."""
        with self._lock:
            return list(self._keys)

    def event_mark(self):
        """Where the program's events that Orca receives from now on begin."""
        with self._lock:
            return len(self._events)

    def events(self, start=0):
        """The program's events Orca has received since start, as (type, source) pairs; the
        source as Orca names it, "frame | Зорвиль"."""
        with self._lock:
            return [(kind, source) for _, kind, source in self._events[start:]]

    def has_caught_up(self):
        """Whether Orca has taken up every event of the program's that it has queued."""
        with self._lock:
            return self._queued <= 0

    def wait_until_caught_up(self, what):
        """Waits until Orca has taken up every event it has queued, as an operator who listens
        waits for Orca to finish before the next key."""
        self._wait(self.has_caught_up,
                   "Orca to take up the events it had queued, before %s (%d left)" %
                   (what, self._queued), since=self.mark())

    def type_paced(self, command, what, first=True, held=()):
        """Runs an xdotool command that types one key or character, the first of a run once Orca
        has caught up, and waits until Orca has taken the key press; whether it did (xdotool
        loses a Cyrillic letter now and then, which the caller checks for). On a loaded machine
        Orca falls behind the program's events; a key typed then waits for its answer behind
        them, and Qt, which asks Orca of every key before the program takes it, gives up after a
        tenth of a second ("QSpiApplication::keyEventError ... NoReply") and hands the key on
        unanswered. The keys of a run follow each other as fast as Orca takes them, as an
        operator types a run without waiting for what each key says. Modifiers held for the key
        are let go only once Orca has caught up with it: Orca words what a key did by the last
        key it has heard (Ctrl+A's selection is "entire document selected" while Ctrl is down).
        """
        if first:
            self.wait_until_caught_up(what)
        with self._lock:
            taken = len(self._keys)
        run(command)
        arrived = poll_for(lambda: len(self.keys_taken()) > taken, KEY_TIMEOUT)
        if held:
            self.wait_until_caught_up("letting go of %s" % "+".join(held))
            run(["xdotool", "keyup"] + list(held))
        return arrived

    def error_mark(self):
        """Where the errors Orca logs from now on begin."""
        with self._lock:
            return len(self._errors)

    def errors(self, start=0):
        """What Orca has logged as errors since start ("ERROR: ...", "SPEECH: bad content ...")."""
        with self._lock:
            return [line for _, line in self._errors[start:]]

    def _wait(self, probe, what, timeout=TIMEOUT, since=None):
        deadline = time.monotonic() + timeout
        while True:
            found = probe()
            if found is not None and found is not False:
                return found
            if self._process.poll() is not None:
                with open(self._stdout_path) as out:
                    fail("Orca ended (exit code %d) while waiting for %s; its output:\n%s" %
                         (self._process.returncode, what, out.read()))
            if time.monotonic() > deadline:
                message = "waited %.0f s for %s" % (timeout, what)
                if since is not None:
                    message += "; Orca said meanwhile:\n" + quoted(self.said(since))
                if "ZORVIL_ORCA_DEBUG_FILE" not in os.environ:
                    message += "\n(ZORVIL_ORCA_DEBUG_FILE=path keeps Orca's whole debug log)"
                fail(message)
            time.sleep(0.05)

    def find(self, pattern, since):
        """The index of the first line from since on that matches pattern, or None."""
        for index, line in enumerate(self.said(since), since):
            if re.search(pattern, line):
                return index
        return None

    def wait_for(self, what, pattern, since):
        """The index of the first line from since on that matches pattern, waited for."""
        return self._wait(lambda: self.find(pattern, since), "Orca to say %s" % what, since=since)

    @contextlib.contextmanager
    def held_up(self):
        """Orca stopped for the while, as a busy Orca is: what the program sends meanwhile waits
        in its queue and is taken up, in turn, once it goes on. Keys typed meanwhile still reach
        the program once Qt gives up asking Orca of them."""
        self._process.send_signal(signal.SIGSTOP)
        try:
            yield
        finally:
            self._process.send_signal(signal.SIGCONT)

    def stop(self):
        if not self._process or self._process.poll() is not None:
            return
        # Orca handles the signal the next time its event loop runs Python code, which an event
        # makes it do: a key press is one.
        self._process.send_signal(signal.SIGTERM)
        subprocess.run(["xdotool", "key", "shift"], check=False)
        try:
            self._process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        self._reader.join(timeout=TIMEOUT)


def poll_for(probe, timeout):
    """Whether probe comes true within the timeout."""
    deadline = time.monotonic() + timeout
    while not probe():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.01)
    return True


def run(command):
    try:
        subprocess.run(command, check=True, timeout=TIMEOUT)
    except (subprocess.SubprocessError, OSError) as error:
        fail("%s: %s" % (" ".join(command), error))


def keys(*names, delay=None):
    """Types the keys one at a time, once Orca runs at its pace (Orca.type_paced); or, given a
    delay in milliseconds, at that pace whatever Orca does, as a benchmark of a fast typist
    types them."""
    if delay is not None:
        run(["xdotool", "key", "--delay", str(delay)] + list(names))
        return
    for index, name in enumerate(names):
        *held, key = name.split("+")
        if _PACER and held:
            _PACER.type_paced(["xdotool", "keydown"] + held + ["key", key], "the key %s" % name,
                              first=index == 0, held=held)
        elif _PACER:
            _PACER.type_paced(["xdotool", "key", name], "the key %s" % name, first=index == 0)
        else:
            run(["xdotool", "key", name])


def type_text(text):
    for index, character in enumerate(text):
        if _PACER:
            _PACER.type_paced(["xdotool", "type", character], "the character %r" % character,
                              first=index == 0)
        else:
            run(["xdotool", "type", character])


def activate(caption):
    """Brings the window forward as the window manager does for a click on it."""
    run(["xdotool", "search", "--name", "^%s$" % re.escape(caption), "windowactivate", "--sync"])


def switch_window():
    """Alt+Tab, held as an operator holds it: the window manager's next window, a minimized one
    restored."""
    run(["xdotool", "keydown", "alt", "key", "Tab"])
    time.sleep(0.3)
    run(["xdotool", "keyup", "alt"])


def bind_minimize_key():
    """Gives the session's openbox a key that minimizes the active window (MINIMIZE_KEY), as
    desktops have one; openbox's own configuration has none. The configuration is the window
    manager's private one in the session (with-xsession.sh)."""
    with open("/etc/xdg/openbox/rc.xml") as shipped:
        configuration = shipped.read()
    binding = '<keyboard>\n  <keybind key="W-Down"><action name="Iconify"/></keybind>'
    if "<keyboard>" not in configuration:
        fail("/etc/xdg/openbox/rc.xml has no <keyboard> section to add the minimize key to")
    directory = os.path.join(os.environ["ZORVIL_WINDOW_MANAGER_CONFIG"], "openbox")
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, "rc.xml"), "w") as ours:
        ours.write(configuration.replace("<keyboard>", binding, 1))
    run(["openbox", "--reconfigure"])
