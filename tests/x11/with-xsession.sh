#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
# Runs a command inside a private X session of its own: Xvfb with the openbox window manager,
# both started here and stopped when the command ends. Its exit code is the command's.
# ZORVIL_XVFB_SCREEN sets the screen's size and depth (1280x1024x24 unless set);
# ZORVIL_WINDOW_MANAGER=none leaves the window manager out.
set -uo pipefail

session=$(mktemp -d)
xvfb_pid=""
wm_pid=""
stop_session() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    wm_pid=""
    xvfb_pid=""
}
trap 'stop_session; rm -rf "$session"' EXIT

# Starts Xvfb and openbox; fails, saying why in $session/why, if either does not come up.
start_session() {
    : >"$session/display"
    # Xvfb picks a free display itself and writes its number to fd 3.
    Xvfb -displayfd 3 -screen 0 "${ZORVIL_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp \
        3>"$session/display" >"$session/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 200); do
        [ -s "$session/display" ] && break
        sleep 0.05
    done
    if [ ! -s "$session/display" ]; then
        { echo "Xvfb did not start:"; cat "$session/xvfb.log"; } >"$session/why"
        return 1
    fi
    export DISPLAY=":$(head -n 1 "$session/display")"
    [ "${ZORVIL_WINDOW_MANAGER:-openbox}" = none ] && return 0

    openbox --sm-disable >"$session/openbox.log" 2>&1 &
    wm_pid=$!
    # openbox is ready once it has announced itself on the root window.
    for _ in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$wm_pid" 2>/dev/null || break
        sleep 0.05
    done
    { echo "openbox did not start on $DISPLAY:"; cat "$session/openbox.log" "$session/xvfb.log"; } \
        >"$session/why"
    return 1
}

# Now and then, with many sessions starting and stopping at once, a new server cannot be reached
# at first; a fresh session is tried then, three times in all.
for attempt in 1 2 3; do
    start_session && break
    stop_session
    if [ "$attempt" = 3 ]; then
        cat "$session/why" >&2
        exit 1
    fi
    echo "X session not up (attempt $attempt): $(head -n 1 "$session/why"); trying again" >&2
done

"$@"
