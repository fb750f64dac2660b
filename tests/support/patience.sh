# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT

# Sourced by the tests' scripts: how long they wait for a state before they give up, by kind of
# wait, in seconds. Each is long enough for a machine loaded with twice as much work as it has
# cores, since waiting for the state costs nothing when it comes quickly. ZORVIL_TEST_PATIENCE,
# a factor (1 unless set), multiplies every one, as for the Qt tests (tests/support/Patience.h).
server_seconds=30          # a server listening: Xvfb, a D-Bus daemon, a compositor's socket
window_manager_seconds=60  # a window manager or XWayland announced, a compositor's window up
window_seconds=20          # a window mapped, gone or changed; a text copied
program_seconds=60         # a program started and showing its first window

# How many tries of 0.05 s a wait of that many seconds makes.
patience_tries() {
    awk -v seconds="$1" -v factor="${ZORVIL_TEST_PATIENCE:-1}" \
        'BEGIN { tries = int(seconds * factor * 20); print (tries < 1 ? 1 : tries) }'
}
