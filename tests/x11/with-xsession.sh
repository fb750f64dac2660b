#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
# Runs a command inside a private X session of its own: Xvfb with a window manager, both started
# here and stopped when the command ends. Its exit code is the command's.
#   ZORVIL_XVFB_SCREEN      the screen's size and depth (1280x1024x24 unless set)
#   ZORVIL_WINDOW_MANAGER   openbox (unless set), mutter, kwin, xfwm4, metacity or icewm, each
#                           started as its desktop starts it on X11, with a fresh configuration;
#                           none leaves the window manager out
# The window manager runs with a home, XDG directories and a D-Bus session bus of its own (mutter,
# kwin, xfwm4 and metacity keep their settings behind the bus); the command sees none of them.
# The command sees, besides DISPLAY:
#   ZORVIL_WINDOW_MANAGER         the window manager's name, as above
#   ZORVIL_WINDOW_MANAGER_PID     its process, for a test to stop, resume or kill
#   ZORVIL_WINDOW_MANAGER_START   a command that starts it again, once the test has killed it:
#                                 it waits until the new one has announced itself, prints its
#                                 process id and exits non-zero if it does not come up
#   ZORVIL_WINDOW_MANAGER_CONFIG  its configuration folder (its XDG_CONFIG_HOME), for a test to
#                                 give it a setting before it reconfigures itself
# A window manager started again that way is stopped with the session too.
set -uo pipefail

self=$(readlink -f "$0")
source "$(dirname "$self")/../support/patience.sh"

# The window manager's command line, by name.
window_manager_command() {
    case "$1" in
    openbox) echo openbox --sm-disable ;;
    mutter) echo mutter --replace --x11 ;;
    kwin) echo kwin_x11 --replace ;;
    xfwm4) echo xfwm4 --replace ;;
    metacity) echo metacity --replace ;;
    icewm) echo icewm ;;
    none) echo "" ;;
    *) return 1 ;;
    esac
}

# Whether the process runs: a window manager started again is no child of this script, and once
# it has ended it may stay a zombie for a while.
running() {
    ! grep -qs '^State:.*zombie' "/proc/$1/status" && [ -e "/proc/$1" ]
}

# Whether the process is still this session's window manager: running the window manager's
# program on this session's display. Once it has ended, its process id soon goes to another
# process (with many tests starting processes, the ids come round within a minute), often
# another session's window manager, which a signal meant for this one would stop or kill.
is_session_window_manager() {
    local program
    program=$(window_manager_command "$window_manager") || return 1
    program=${program%% *}
    running "$1" &&
        [ "$(tr '\0' '\n' 2>/dev/null <"/proc/$1/cmdline" | head -n 1 | xargs -r basename)" = \
            "$program" ] &&
        tr '\0' '\n' 2>/dev/null <"/proc/$1/environ" | grep -qx "DISPLAY=$DISPLAY"
}

# The window a window manager has announced itself with on the root window, while that window
# still exists and names itself in turn (EWMH); nothing while there is none.
announced_window() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$check" ] &&
        xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id # $check\$" &&
        echo "$check"
}

# Starts the session's window manager and waits until it is ready; its process id goes to
# $1/wm.pid. Needs the session's environment ($1/environment).
start_window_manager() {
    local dir=$1 pid command
    # shellcheck source=/dev/null
    source "$dir/environment"
    # A window manager that has just been killed leaves its window on the root until the server
    # has seen it go; a new one may well be given the same window id.
    for _ in $(seq "$(patience_tries "$window_manager_seconds")"); do
        announced_window >/dev/null || break
        sleep 0.05
    done
    command=$(window_manager_command "$ZORVIL_WINDOW_MANAGER")
    # shellcheck disable=SC2086 # the command line is words
    HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/config" XDG_CACHE_HOME="$dir/home/cache" \
        XDG_DATA_HOME="$dir/home/data" XDG_RUNTIME_DIR="$dir/runtime" \
        DBUS_SESSION_BUS_ADDRESS="$window_manager_bus" QT_QPA_PLATFORM=xcb \
        setsid $command >>"$dir/wm.log" 2>&1 </dev/null &
    pid=$!
    disown "$pid" # stopped through wm.pid, whoever started it
    echo "$pid" >"$dir/wm.pid"
    for _ in $(seq "$(patience_tries "$window_manager_seconds")"); do
        if announced_window >/dev/null; then
            echo "$pid"
            return 0
        fi
        running "$pid" || break
        sleep 0.05
    done
    return 1
}

if [ "${1:-}" = --start-window-manager ]; then
    start_window_manager "$2" || {
        echo "the window manager did not start again:" >&2
        tail -n 20 "$2/wm.log" >&2
        exit 1
    }
    exit 0
fi

window_manager=${ZORVIL_WINDOW_MANAGER:-openbox}
if ! wm_program=$(window_manager_command "$window_manager"); then
    echo "FAIL: unknown window manager '$window_manager' (ZORVIL_WINDOW_MANAGER)" >&2
    exit 1
fi
source "$(dirname "$self")/../support/require-tools.sh"
source "$(dirname "$self")/../support/session-bus.sh"
require_tools Xvfb xprop
[ -z "$wm_program" ] || require_tools "${wm_program%% *}"
case "$window_manager" in
openbox | icewm | none) needs_bus=false ;;
*) needs_bus=true && require_tools dbus-daemon ;;
esac

session=$(mktemp -d)
xvfb_pid=""
bus_pid=""
stop_session() {
    if [ -s "$session/wm.pid" ]; then
        local wm_pid
        wm_pid=$(cat "$session/wm.pid")
        if is_session_window_manager "$wm_pid"; then
            # A window manager a test left stopped would not hear the signal.
            kill -CONT "$wm_pid" 2>/dev/null
            kill "$wm_pid" 2>/dev/null
            for _ in $(seq 40); do
                is_session_window_manager "$wm_pid" || break
                sleep 0.05
            done
            is_session_window_manager "$wm_pid" && kill -KILL "$wm_pid" 2>/dev/null
        fi
    fi
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -f "$session/wm.pid"
    bus_pid=""
    xvfb_pid=""
}
trap 'stop_session; rm -rf "$session"' EXIT

# Starts Xvfb, the window manager's bus and the window manager; fails, saying why in
# $session/why, if any does not come up.
start_session() {
    : >"$session/display"
    : >"$session/wm.log"
    rm -rf "$session/home" "$session/runtime"
    mkdir -p "$session/home" "$session/runtime"
    chmod 700 "$session/runtime"
    # Xvfb picks a free display itself and writes its number to fd 3.
    Xvfb -displayfd 3 -screen 0 "${ZORVIL_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp \
        3>"$session/display" >"$session/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq "$(patience_tries "$server_seconds")"); do
        [ -s "$session/display" ] && break
        sleep 0.05
    done
    if [ ! -s "$session/display" ]; then
        { echo "Xvfb did not start:"; cat "$session/xvfb.log"; } >"$session/why"
        return 1
    fi
    export DISPLAY=":$(head -n 1 "$session/display")"

    [ "$window_manager" = none ] && return 0
    local bus=""
    if [ "$needs_bus" = true ]; then
        start_session_bus "$session/bus" "$session/runtime/bus" "$session/wm.log"
        bus=$(head -n 1 "$session/bus")
        if [ -z "$bus" ]; then
            { echo "the window manager's D-Bus did not start:"; cat "$session/wm.log"; } \
                >"$session/why"
            return 1
        fi
    fi
    {
        printf 'export DISPLAY=%q\n' "$DISPLAY"
        printf 'ZORVIL_WINDOW_MANAGER=%q\n' "$window_manager"
        printf 'window_manager_bus=%q\n' "$bus"
    } >"$session/environment"

    if ! start_window_manager "$session" >/dev/null; then
        { echo "$window_manager did not start on $DISPLAY:"; cat "$session/wm.log" \
            "$session/xvfb.log"; } >"$session/why"
        return 1
    fi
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

export ZORVIL_WINDOW_MANAGER="$window_manager"
if [ "$window_manager" != none ]; then
    printf '#!/bin/sh\nexec %q --start-window-manager %q\n' "$self" "$session" \
        >"$session/start-window-manager"
    chmod +x "$session/start-window-manager"
    ZORVIL_WINDOW_MANAGER_PID=$(cat "$session/wm.pid")
    export ZORVIL_WINDOW_MANAGER_PID
    export ZORVIL_WINDOW_MANAGER_START="$session/start-window-manager"
    export ZORVIL_WINDOW_MANAGER_CONFIG="$session/home/config"
fi
"$@"
status=$?
# A command that failed without its window manager says what became of it.
if [ "$status" -ne 0 ] && [ "$window_manager" != none ] &&
    ! is_session_window_manager "$(cat "$session/wm.pid" 2>/dev/null)"; then
    echo "with-xsession.sh: $window_manager (process $(cat "$session/wm.pid" 2>/dev/null)) was" \
        "no longer running when the command ended; the end of its log:" >&2
    tail -n 20 "$session/wm.log" >&2
fi
exit "$status"
