#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
# Runs a command inside a Wayland session of its own: a nested Weston on its X11 backend, as a
# window of the X session this runs in (tests/x11/with-xsession.sh gives one), with Weston's
# XWayland, a private XDG_RUNTIME_DIR, and both started here and stopped when the command ends.
# Its exit code is the command's. ZORVIL_WESTON_XWAYLAND=0 leaves XWayland out: a Wayland session
# with no X server at all. The command sees:
#   WAYLAND_DISPLAY        Weston's socket
#   DISPLAY                Weston's XWayland server (unset without XWayland)
#   ZORVIL_OUTER_DISPLAY   the X server Weston runs on: keys typed there with xdotool reach the
#                          Wayland client Weston has focused
#   ZORVIL_WESTON_WINDOW   Weston's window on that server, focused before the command starts
# Usage: with-xsession.sh with-weston.sh COMMAND...
set -uo pipefail

if [ -z "${DISPLAY:-}" ]; then
    echo "FAIL: no X server to run Weston on (run this through with-xsession.sh)" >&2
    exit 1
fi
source "$(dirname "$0")/../support/require-tools.sh"
xwayland=true
[ "${ZORVIL_WESTON_XWAYLAND:-1}" = 0 ] && xwayland=false
require_tools weston xdotool xprop
[ "$xwayland" = false ] || require_tools Xwayland

runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=""
cleanup() {
    # Weston ends its XWayland and its shell client with itself.
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null
        wait "$weston_pid" 2>/dev/null
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $1" >&2
    cat "$runtime/weston.log" >&2
    exit 1
}

# Weston as it comes, close animation included, less its panel and its on-screen keyboard
# (whose input method would take part in every key typed into a text field).
cat >"$runtime/weston.ini" <<EOF
[core]
xwayland=$xwayland

[shell]
panel-position=none

[input-method]
path=
EOF

outer_display=$DISPLAY
export XDG_RUNTIME_DIR="$runtime"
unset WAYLAND_DISPLAY WAYLAND_SOCKET XDG_SESSION_TYPE XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP
socket=wayland-zorvil
weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 \
    --socket="$socket" --config="$runtime/weston.ini" --log="$runtime/weston.log" \
    >"$runtime/weston.out" 2>&1 &
weston_pid=$!

# Weston is ready once its socket is there; it names its XWayland display in its log as soon as
# it listens for X clients, and starts XWayland itself when the first one connects.
xwayland_display=""
for _ in $(seq 200); do
    kill -0 "$weston_pid" 2>/dev/null || fail "Weston ended at start-up:"
    if [ -S "$runtime/$socket" ] && [ "$xwayland" = false ]; then
        break
    fi
    if [ -S "$runtime/$socket" ] && [ -z "$xwayland_display" ]; then
        xwayland_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' \
            "$runtime/weston.log" | head -n 1)
    fi
    [ -n "$xwayland_display" ] && break
    sleep 0.05
done
[ -S "$runtime/$socket" ] || fail "Weston did not open its socket:"

if [ "$xwayland" = true ]; then
    [ -n "$xwayland_display" ] || fail "Weston did not open its X socket:"
    # XWayland is ready once Weston's X window manager has announced itself on its root window.
    for _ in $(seq 200); do
        xprop -display "$xwayland_display" -root _NET_SUPPORTING_WM_CHECK 2>/dev/null |
            grep -q 'window id' && break
        sleep 0.05
    done
    xprop -display "$xwayland_display" -root _NET_SUPPORTING_WM_CHECK 2>/dev/null |
        grep -q 'window id' || fail "XWayland did not start:"
fi

weston_window=$(xdotool search --class 'Weston Compositor' 2>/dev/null | head -n 1)
[ -n "$weston_window" ] || fail "no Weston window on $outer_display:"
xdotool windowactivate --sync "$weston_window" 2>/dev/null
xdotool windowfocus --sync "$weston_window"

export WAYLAND_DISPLAY="$socket"
if [ "$xwayland" = true ]; then
    export DISPLAY="$xwayland_display"
else
    unset DISPLAY
fi
export ZORVIL_OUTER_DISPLAY="$outer_display"
export ZORVIL_WESTON_WINDOW="$weston_window"
"$@"
