#!/usr/bin/env bash
# Runs a command inside a private X session of its own: Xvfb with the openbox window manager,
# both started here and stopped when the command ends. Its exit code is the command's.
# ZORVIL_XVFB_SCREEN sets the screen's size and depth (1280x1024x24 unless set).
set -uo pipefail

session=$(mktemp -d)
xvfb_pid=""
wm_pid=""
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$session"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 "${ZORVIL_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$session/display" \
    >"$session/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do
    [ -s "$session/display" ] && break
    sleep 0.05
done
if [ ! -s "$session/display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$session/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n 1 "$session/display")"

openbox --sm-disable >"$session/openbox.log" 2>&1 &
wm_pid=$!
# openbox is ready once it has announced itself on the root window.
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    echo "openbox did not start:" >&2
    cat "$session/openbox.log" >&2
    exit 1
fi

"$@"
