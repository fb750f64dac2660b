#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
# Runs a command inside a Wayland session of its own: a nested compositor on its X11 backend, as a
# window of the X session this runs in (tests/x11/with-xsession.sh gives one), with a private
# XDG_RUNTIME_DIR, started here and stopped when the command ends. Its exit code is the command's.
#   ZORVIL_COMPOSITOR        weston (unless set): Weston as it comes, with its XWayland; it offers
#                            no activation protocol
#                            mutter: mutter as GNOME's Wayland session runs it, nested, with a
#                            D-Bus session bus and a home of its own and no XWayland; it offers
#                            the activation protocol (xdg_activation_v1)
#   ZORVIL_WESTON_XWAYLAND   0 leaves Weston's XWayland out: a Wayland session with no X server
# The command sees:
#   WAYLAND_DISPLAY          the compositor's socket
#   DISPLAY                  Weston's XWayland server (unset without XWayland)
#   ZORVIL_OUTER_DISPLAY     the X server the compositor runs on: keys typed there with xdotool
#                            reach the Wayland client the compositor has focused
#   ZORVIL_COMPOSITOR_WINDOW the compositor's window on that server, focused before the command
#                            starts
#   ZORVIL_COMPOSITOR_PID    the compositor's process (a test may stop it for a while)
# Usage: with-xsession.sh with-wayland.sh COMMAND...
set -uo pipefail

if [ -z "${DISPLAY:-}" ]; then
    echo "FAIL: no X server to run the compositor on (run this through with-xsession.sh)" >&2
    exit 1
fi
source "$(dirname "$0")/../support/require-tools.sh"
source "$(dirname "$0")/../support/session-bus.sh"
compositor=${ZORVIL_COMPOSITOR:-weston}
xwayland=false
case "$compositor" in
weston)
    [ "${ZORVIL_WESTON_XWAYLAND:-1}" = 0 ] || xwayland=true
    require_tools weston
    [ "$xwayland" = false ] || require_tools Xwayland
    ;;
mutter) require_tools mutter dbus-daemon ;;
*)
    echo "FAIL: unknown compositor '$compositor' (ZORVIL_COMPOSITOR)" >&2
    exit 1
    ;;
esac
require_tools xdotool xprop

runtime=$(mktemp -d)
chmod 700 "$runtime"
compositor_pid=""
bus_pid=""
cleanup() {
    # Weston ends its XWayland and its shell client with itself.
    if [ -n "$compositor_pid" ]; then
        kill "$compositor_pid" 2>/dev/null
        wait "$compositor_pid" 2>/dev/null
    fi
    if [ -n "$bus_pid" ]; then
        kill "$bus_pid" 2>/dev/null
        wait "$bus_pid" 2>/dev/null
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $1" >&2
    cat "$runtime/compositor.log" >&2
    exit 1
}

outer_display=$DISPLAY
export XDG_RUNTIME_DIR="$runtime"
unset WAYLAND_DISPLAY WAYLAND_SOCKET XDG_SESSION_TYPE XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP
socket=wayland-zorvil
: >"$runtime/compositor.log"

if [ "$compositor" = weston ]; then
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
    weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 \
        --socket="$socket" --config="$runtime/weston.ini" --log="$runtime/compositor.log" \
        >"$runtime/weston.out" 2>&1 &
    compositor_pid=$!
else
    # mutter keeps its settings behind the session bus; its output is as large as Weston's.
    mkdir -p "$runtime/home"
    start_session_bus "$runtime/bus" "$runtime/bus-socket" "$runtime/compositor.log" ||
        fail "mutter's D-Bus did not start:"
    HOME="$runtime/home" XDG_CONFIG_HOME="$runtime/home/config" \
        XDG_CACHE_HOME="$runtime/home/cache" XDG_DATA_HOME="$runtime/home/data" \
        DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$runtime/bus")" \
        MUTTER_DEBUG_DUMMY_MODE_SPECS=1024x768 \
        mutter --wayland --nested --no-x11 --wayland-display="$socket" \
        >>"$runtime/compositor.log" 2>&1 </dev/null &
    compositor_pid=$!
fi

# The compositor is ready once its socket is there; Weston names its XWayland display in its log
# as soon as it listens for X clients, and starts XWayland itself when the first one connects.
xwayland_display=""
for _ in $(seq "$(patience_tries "$server_seconds")"); do
    kill -0 "$compositor_pid" 2>/dev/null || fail "$compositor ended at start-up:"
    if [ -S "$runtime/$socket" ] && [ "$xwayland" = false ]; then
        break
    fi
    if [ -S "$runtime/$socket" ] && [ -z "$xwayland_display" ]; then
        xwayland_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' \
            "$runtime/compositor.log" | head -n 1)
    fi
    [ -n "$xwayland_display" ] && break
    sleep 0.05
done
[ -S "$runtime/$socket" ] || fail "$compositor did not open its socket:"

if [ "$xwayland" = true ]; then
    [ -n "$xwayland_display" ] || fail "Weston did not open its X socket:"
    # XWayland is ready once Weston's X window manager has announced itself on its root window.
    for _ in $(seq "$(patience_tries "$window_manager_seconds")"); do
        xprop -display "$xwayland_display" -root _NET_SUPPORTING_WM_CHECK 2>/dev/null |
            grep -q 'window id' && break
        sleep 0.05
    done
    xprop -display "$xwayland_display" -root _NET_SUPPORTING_WM_CHECK 2>/dev/null |
        grep -q 'window id' || fail "XWayland did not start:"
fi

# Weston's window carries its class; mutter's only its process (and a name xdotool cannot read).
compositor_window=""
for _ in $(seq "$(patience_tries "$window_manager_seconds")"); do
    if [ "$compositor" = weston ]; then
        compositor_window=$(xdotool search --class 'Weston Compositor' 2>/dev/null | head -n 1)
    else
        compositor_window=$(xdotool search --onlyvisible --pid "$compositor_pid" 2>/dev/null |
            head -n 1)
    fi
    [ -n "$compositor_window" ] && break
    sleep 0.05
done
[ -n "$compositor_window" ] || fail "no $compositor window on $outer_display:"
xdotool windowactivate --sync "$compositor_window" 2>/dev/null
xdotool windowfocus --sync "$compositor_window"

export WAYLAND_DISPLAY="$socket"
if [ "$xwayland" = true ]; then
    export DISPLAY="$xwayland_display"
else
    unset DISPLAY
fi
export ZORVIL_OUTER_DISPLAY="$outer_display"
export ZORVIL_COMPOSITOR_WINDOW="$compositor_window"
export ZORVIL_COMPOSITOR_PID="$compositor_pid"
"$@"
