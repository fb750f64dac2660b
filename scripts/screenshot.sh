#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
# Makes docs/screenshot.png: starts the program in a private X session (Xvfb with openbox, see
# tests/x11/with-xsession.sh), types a few team names and scores as an operator would, presses
# the results button and photographs the screen with all three windows on it.
#
# Usage: scripts/screenshot.sh [path/to/Zorvil]
# Without a path the program is built first (preset "run") and build/run/app/Zorvil is
# used. With ZORVIL_SCREENSHOT_SCALE=2 (a whole number) the program runs under that display
# scale factor on a screen as much bigger, and the picture goes to docs/screenshot-2x.png. With
# ZORVIL_SCREENSHOT_THEME=dark the program takes GTK's dark Adwaita theme (through Qt's GTK
# platform theme), and the picture goes to docs/screenshot-dark.png.
#
# Besides the test packages (scripts/packages.sh) this script alone needs xdotool, to drive the
# program from outside (with setxkbmap for a Russian keyboard group), and ImageMagick's import, to
# take the picture:
#   apt-get install -y --no-install-recommends xdotool x11-xkb-utils imagemagick
# and for the dark theme Qt's GTK platform theme and GTK's extra themes:
#   apt-get install -y --no-install-recommends qt6-gtk-platformtheme gnome-themes-extra
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
self="$root/scripts/$(basename "$0")"
scale="${ZORVIL_SCREENSHOT_SCALE:-1}"
theme="${ZORVIL_SCREENSHOT_THEME:-light}"
if [ "$theme" = dark ]; then
    output="$root/docs/screenshot-dark.png"
    export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
elif [ "$scale" = 1 ]; then
    output="$root/docs/screenshot.png"
else
    output="$root/docs/screenshot-${scale}x.png"
fi

# The part of the screen the three windows open on (their designed frames, plus a margin).
crop="$((860 * scale))x$((740 * scale))+$((210 * scale))+0"

teams=("Орлы" "Соколы" "Ежи" "Бобры" "Лисы")
# Scores by row: the first three stages of each of the first five rows.
scores=("12 8 9" "7 11 10" "15 6 14" "9 9 4" "10 13 12")

# Prints the program's visible window with the given caption, once it is on screen.
window_of() {
    local pid="$1" caption="$2" window
    for _ in $(seq 200); do
        for window in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            if [ "$(xdotool getwindowname "$window")" = "$caption" ]; then
                echo "$window"
                return 0
            fi
        done
        sleep 0.05
    done
    echo "No window \"$caption\" appeared." >&2
    return 1
}

drive() {
    local program="$1"
    "$program" &
    local pid=$!
    trap 'kill "$pid" 2>/dev/null' EXIT

    local main teams_window
    main=$(window_of "$pid" "Зорвиль")
    teams_window=$(window_of "$pid" "Команды")

    # The teams window opens with the focus in the first name; Tab goes down the names.
    xdotool windowactivate --sync "$teams_window"
    # With a Russian group in the keymap xdotool types Cyrillic by its own keys, rather than
    # remapping a spare key for each letter (which the program sometimes reads too late).
    setxkbmap -layout us,ru
    local row
    for row in "${!teams[@]}"; do
        xdotool type --delay 40 "${teams[$row]}"
        xdotool key Tab
    done

    # Bringing the main window to the front shows the names in its row captions. Each cell is
    # clicked, its text selected and typed over; the totals follow as the cells change.
    xdotool windowactivate --sync "$main"
    local stage value x y
    for row in "${!scores[@]}"; do
        stage=0
        for value in ${scores[$row]}; do
            x=$((152 + 56 * stage + 20))
            y=$((104 + 32 * row + 12))
            xdotool mousemove --window "$main" $((x * scale)) $((y * scale)) click 1
            xdotool key ctrl+a
            xdotool type --delay 40 "$value"
            stage=$((stage + 1))
        done
    done

    # The results button opens the results window in front.
    xdotool mousemove --window "$main" $((456 * scale)) $((448 * scale)) click 1
    window_of "$pid" "Результатиги" >/dev/null
    # Let the last repaints reach the screen before the picture is taken.
    sleep 1
    import -window root -crop "$crop" +repage "$output"

    kill "$pid"
    wait "$pid" 2>/dev/null || true
    trap - EXIT
}

if [ "${1:-}" = "--inside-session" ]; then
    drive "$2"
    exit 0
fi

for tool in xdotool import setxkbmap Xvfb openbox; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing; see the header of $0 for the packages this script needs." >&2
        exit 1
    fi
done

if [ $# -ge 1 ]; then
    program="$(realpath "$1")"
else
    cd "$root"
    cmake --preset run >/dev/null
    cmake --build --preset run --target Zorvil
    program="$root/build/run/app/Zorvil"
fi

mkdir -p "$root/docs"
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
    ZORVIL_XVFB_SCREEN="$((1280 * scale))x$((1024 * scale))x24" \
    "$root/tests/x11/with-xsession.sh" "$self" --inside-session "$program"
echo "Wrote $output"
