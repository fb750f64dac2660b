#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
# The installed Windows program, from outside, on Wine's own window system in the X session this
# runs in (tests/x11/with-xsession.sh): it starts with no platform named, the cells' texts are
# drawn legibly, a typed score reaches its row's total, a text that is not a number brings up
# the error box titled "Zorvil", and the results button opens the results window. What the X
# desktop sees of the windows' taskbar entries is printed, not checked.
#   check-program.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine-env.sh"
source "$here/../support/require-tools.sh"
require_tools xdotool xclip xprop import convert

build="$1"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch/prefix"
# As it is installed: Zorvil.exe finds its DLLs and plugins beside it, and nothing else.
cmake --install "$build" --prefix "$scratch/Zorvil" >/dev/null
# A prefix of its own, whose Wine server talks to this session's X server.
export WINEPREFIX="$scratch/prefix"
make_wine_prefix "$WINEPREFIX"
trap 'stop_wine_server; rm -rf "$WINEPREFIX"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Prints the X window with the given title, once it is on screen.
window_named() {
    local window
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        if [ -n "$window" ]; then
            echo "$window"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# The text on the clipboard once it is the given one, for up to ten seconds; else what is there.
clipboard_once() {
    local text=""
    for _ in $(seq 100); do
        text="$(xclip -o -selection clipboard 2>/dev/null || true)"
        [ "$text" = "$1" ] && break
        sleep 0.1
    done
    printf '%s' "$text"
}

# The text of the field under the given point of the window: selected and copied, as a user
# copies it.
field_text() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    xdotool key ctrl+a ctrl+c
    clipboard_once "$4"
}

# Where the score sheet's cells are, in its client area: stage s (1..10, 11 the total) of row r.
cell_x() { echo $((152 + 56 * ($1 - 1) + 20)); }
cell_y() { echo $((104 + 32 * ($1 - 1) + 12)); }

# No platform named: the program picks Windows' own (Wine hands DISPLAY to it all the same).
"$WINE" "$scratch/Zorvil/Zorvil.exe" >"$scratch/program.log" 2>&1 &
disown
main=$(window_named "Зорвиль") || fail "no score sheet window; the program said: $(cat "$scratch/program.log")"
window_named "Команды" >/dev/null || fail "no teams window"
echo "PASS: the program starts with no platform named"

# The cells' texts legible: the 0 inside a cell (row 1, stage 2) is drawn smoothed, in more
# shades than ink and paper. Windows draws small text in an Arial-like face in hard pixels where
# it does not smooth text itself, as under Wine, and the 0 is then a notched lozenge.
sleep 1
shades=$(import -window "$main" -crop "14x13+$(($(cell_x 2) - 17))+$(($(cell_y 1) - 8))" +repage \
    png:- | convert png:- -format %k info:)
[ "$shades" -gt 2 ] || fail "a cell's 0 is drawn in $shades shades, unsmoothed"
echo "PASS: a cell's 0 is drawn smoothed ($shades shades)"

# A score typed over the first cell's 0 reaches the row's total at once.
xdotool windowactivate --sync "$main"
xdotool mousemove --window "$main" "$(cell_x 1)" "$(cell_y 1)" click 1
xdotool key ctrl+a
xdotool type --delay 50 "17"
total=$(field_text "$main" "$(cell_x 11)" "$(cell_y 1)" 17)
[ "$total" = 17 ] || fail "row 1's total is '$total' after typing 17 into its first cell"
echo "PASS: the total follows the typed score"

# A text that is not a number: the error box, titled with the program's title, names it. Ctrl+C
# copies a Windows message box's title and text.
xdotool mousemove --window "$main" "$(cell_x 2)" "$(cell_y 1)" click 1
xdotool key ctrl+a
xdotool type --delay 50 "x"
box=$(window_named "Zorvil") || fail "no error box titled Zorvil"
xdotool windowactivate --sync "$box"
xdotool key ctrl+c
expected_box_text="---------------------------
Zorvil
---------------------------
'x' is not a valid integer value.
---------------------------
OK   
---------------------------"
box_text=$(clipboard_once "$expected_box_text")
[ "$box_text" = "$expected_box_text" ] || fail "the error box reads: $box_text"
xdotool key Return
for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^Zorvil\$" >/dev/null 2>&1 || break
    sleep 0.1
done
echo "PASS: the error box, titled Zorvil, names the text"

# The results button opens the results window.
xdotool mousemove --window "$main" 456 448 click 1
window_named "Результатиги" >/dev/null || fail "no results window after the results button"
echo "PASS: the results window opens"

# What the desktop is told of the program's windows: the windows the window manager manages and
# those of them kept off the taskbar.
entries=()
while read -r window; do
    name=$(xdotool getwindowname "$window" 2>/dev/null) || continue
    if ! xprop -id "$window" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_SKIP_TASKBAR; then
        entries+=("$name")
    fi
done < <(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*')
echo "NOTE: taskbar entries as Wine shows them to X11: ${#entries[@]} (${entries[*]})"
