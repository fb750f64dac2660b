#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
# The installed Windows program, from outside, on Wine's own window system in the X session this
# runs in (tests/x11/with-xsession.sh): it starts with no platform named, the cells' texts are
# drawn legibly, a typed score reaches its row's total, a text that is not a number brings up
# Windows' own message box titled "Zorvil" in front of the score sheet, with no input reaching the
# program's windows while it is up and the typing going on in the same cell after OK, and the
# results button opens the results window. Then the program's one taskbar entry, labelled
# "Zorvil", each window's outer rectangle where its design puts it, minimizing the score sheet
# taking every window off the screen, which the taskbar entry brings back with the score sheet
# active, and the taskbar entry's Close ending the program. What Windows itself says of the
# windows comes from window-report.exe, run beside the program; what the X desktop sees, from the
# X server.
#   check-program.sh BUILD_DIR SCRATCH_DIR WINDOW_REPORT_EXE UIA_REPORT_EXE ICON_SVG
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine-env.sh"
source "$here/../support/require-tools.sh"
source "$here/../support/patience.sh"
require_tools xdotool xclip xprop xwininfo import convert rsvg-convert python3

build="$1"
scratch="$2"
window_report="$3"
uia_report="$4"
icon_svg="$5"
rm -rf "$scratch"
mkdir -p "$scratch/prefix"
# As it is installed: Zorvil.exe finds its DLLs and plugins beside it, and nothing else.
cmake --install "$build" --prefix "$scratch/Zorvil" >/dev/null
# A prefix of its own, whose Wine server talks to this session's X server.
export WINEPREFIX="$scratch/prefix"
make_wine_prefix "$WINEPREFIX"
trap 'stop_wine_server; rm -rf "$WINEPREFIX"' EXIT

# A failed check is reported and the next one made, as far as it can be made without the failed
# one; the script fails at the end if any did. fail stops at once.
failures=0
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
check_failed() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# Reports a pass for the checks since the last one, unless one of them failed.
passed_failures=0
passed() {
    [ "$failures" -eq "$passed_failures" ] && echo "PASS: $*"
    passed_failures=$failures
}

# Prints the X window with the given title, once it is on screen; the largest where there are
# several.
window_named() {
    local window best area largest
    for _ in $(seq "$(patience_tries "$program_seconds")"); do
        best=""
        largest=0
        for window in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
            area=$(xwininfo -id "$window" 2>/dev/null |
                awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w * h }')
            if [ "${area:-0}" -gt "$largest" ]; then
                largest=$area
                best=$window
            fi
        done
        if [ -n "$best" ]; then
            echo "$best"
            return 0
        fi
        sleep 0.05
    done
    return 1
}

# Whether the window with the given title is on the X screen (mapped and viewable).
on_screen() {
    [ -n "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ]
}

# The text on the clipboard once it is the given one, waited for as for a window; else what is
# there.
clipboard_once() {
    local text=""
    for _ in $(seq "$(patience_tries "$window_seconds")"); do
        text="$(xclip -o -selection clipboard 2>/dev/null || true)"
        [ "$text" = "$1" ] && break
        sleep 0.05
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

# What Windows says of the program's top-level windows, top first, one to a line (see
# window-report.cpp): window, class, title, owner, state, outer rectangle, separated by tabs.
windows_report() {
    "$WINE" "$window_report" list Zorvil.exe 2>/dev/null | tr -d '\r'
}
# The report's line of the window with the given title and, where one is given, class; and
# whether a line's state has the given word.
window_line() {
    windows_report | awk -F'\t' -v title="$1" -v class="${2:-}" \
        '$3 == title && (class == "" || $2 == class) { print; exit }'
}
has_state() {
    [[ ",$(printf '%s' "$1" | cut -f5)," == *",$2,"* ]]
}
# The report's line of the program's message box, where one is up. Whatever the error box is, it
# is the window titled Zorvil that has an owner: whether none is up, and one answered with Return
# where it is still up after a failed check, so that the checks after it can be made.
message_box_line() {
    local line
    line=$(window_line Zorvil '#32770') && [ -n "$line" ] && has_state "$line" visible &&
        printf '%s' "$line"
}
no_error_box() {
    [ -z "$(windows_report |
        awk -F'\t' '$3 == "Zorvil" && $4 != "-" && ("," $5 ",") ~ /,visible,/')" ]
}
answer_error_box() {
    no_error_box && return 0
    xdotool windowactivate --sync "$(window_named Zorvil)"
    xdotool key Return
    eventually no_error_box
}

# Where the score sheet's cells are, in its client area: stage s (1..10, 11 the total) of row r.
cell_x() { echo $((152 + 56 * ($1 - 1) + 20)); }
cell_y() { echo $((104 + 32 * ($1 - 1) + 12)); }

# No platform named: the program picks Windows' own (Wine hands DISPLAY to it all the same).
"$WINE" "$scratch/Zorvil/Zorvil.exe" >"$scratch/program.log" 2>&1 &
program=$!
disown
main=$(window_named "Зорвиль") || fail "no score sheet window; the program said: $(cat "$scratch/program.log")"
window_named "Команды" >/dev/null || fail "no teams window"
echo "PASS: the program starts with no platform named"

# The title bars and the taskbar entry show the program's icon, as Wine hands it to the X desktop:
# its 16- and 32-pixel images are the SVG's, rendered at those sizes.
for title in Зорвиль Команды Zorvil; do
    xprop -id "$(window_named "$title")" -notype 32c _NET_WM_ICON >"$scratch/icon.txt" 2>&1
    for size in 16 32; do
        difference=$(python3 "$here/icon_difference.py" "$scratch/icon.txt" "$size" "$icon_svg")
        [ "$difference" = none ] || awk -v d="$difference" 'BEGIN { exit !(d <= 2) }' ||
            check_failed "the window '$title' has a ${size}-pixel icon $difference away from the program's"
        [ "$difference" != none ] ||
            check_failed "the window '$title' has no ${size}-pixel icon"
    done
done
passed "the windows and the taskbar entry show the program's icon"

# The cells' texts legible: the 0 inside a cell (row 1, stage 2) is drawn smoothed, in more
# shades than ink and paper. Windows draws small text in an Arial-like face in hard pixels where
# it does not smooth text itself, as under Wine, and the 0 is then a notched lozenge.
# Looked at until it is, since the window may not be painted yet.
cell_shades() {
    import -window "$main" -crop "14x13+$(($(cell_x 2) - 17))+$(($(cell_y 1) - 8))" +repage \
        png:- | convert png:- -format %k info:
}
drawn_smoothed() { [ "$(cell_shades)" -gt 2 ]; }
eventually drawn_smoothed || fail "a cell's 0 is drawn in $(cell_shades) shades, unsmoothed"
echo "PASS: a cell's 0 is drawn smoothed ($(cell_shades) shades)"

# Types a score over the first cell of the given row and prints the row's total, once it is that
# score (or after ten seconds).
total_after_typing() {
    xdotool windowactivate --sync "$main"
    xdotool mousemove --window "$main" "$(cell_x 1)" "$(cell_y "$1")" click 1
    xdotool key ctrl+a
    xdotool type --delay 50 "$2"
    field_text "$main" "$(cell_x 11)" "$(cell_y "$1")" "$2"
}

# A score typed over the first cell's 0 reaches the row's total at once.
total=$(total_after_typing 1 17)
[ "$total" = 17 ] || fail "row 1's total is '$total' after typing 17 into its first cell"
echo "PASS: the total follows the typed score"

# Whether the program's message box is up and names the text, with one button, OK. Windows'
# message box shows its text in a control of its own, which is read from there: Wine's, unlike
# Windows', does not copy its title and text with Ctrl+C.
box_names() {
    local line expected texts
    line=$(message_box_line) || return 1
    expected=$(printf 'Button\tOK\nStatic\t%s' "$1")
    texts=$("$WINE" "$window_report" texts "$(printf '%s' "$line" | cut -f1)" 2>/dev/null |
        tr -d '\r' | awk -F'\t' '$2 != ""' | sort)
    [ "$texts" = "$expected" ] || {
        echo "the error box shows: $texts" >&2
        return 1
    }
}

# A text that is not a number: Windows' own message box, titled with the program's title, names
# it, in front of the score sheet, which owns it.
xdotool mousemove --window "$main" "$(cell_x 2)" "$(cell_y 1)" click 1
xdotool key ctrl+a
xdotool type --delay 50 "x"
if eventually message_box_line >/dev/null; then
    box_line=$(message_box_line)
    owner=$(printf '%s' "$box_line" | cut -f4)
    [ "$owner" = "Зорвиль" ] || check_failed "the message box is owned by '$owner', not the score sheet"
else
    check_failed "no message box (class #32770) titled Zorvil; the program's windows:
$(windows_report)"
fi

# While it is up, no window of the program but the box takes input: Windows has them disabled,
# and a click into another cell and a key typed there do not reach it. The box is the window
# titled Zorvil that has an owner.
while IFS=$'\t' read -r _ _ title owner state _; do
    [ "$title" = Zorvil ] && [ "$owner" != - ] && continue
    if [[ ",$state," == *,visible,* && ",$state," != *,disabled,* ]]; then
        check_failed "the window '$title' takes input while the error box is up ($state)"
    fi
done < <(windows_report)
xdotool mousemove --window "$main" "$(cell_x 1)" "$(cell_y 2)" click 1
xdotool type --delay 50 "7"
box_names "'x' is not a valid integer value." || check_failed "the error box does not name 'x'"
# The box has kept the keyboard.
xdotool key Return
eventually no_error_box || check_failed "the error box stays up after Return"
answer_error_box
passed "the error box, Windows' own, titled Zorvil and owned by the score sheet, names the text"

# After OK the typing goes on in the same cell, after the x: a second box names both. The
# operator types on once the score sheet is in front with the keyboard again.
sheet_has_keyboard() {
    has_state "$(window_line Зорвиль)" foreground && [ "$(xdotool getwindowfocus)" = "$main" ]
}
eventually sheet_has_keyboard || check_failed "the score sheet does not have the keyboard after OK"
xdotool type --delay 50 "z"
if eventually message_box_line >/dev/null; then
    box_names "'xz' is not a valid integer value." ||
        check_failed "the key typed after OK did not land after the x in its cell"
    xdotool key Return
    eventually no_error_box || check_failed "the second error box stays up after Return"
else
    check_failed "the key typed after OK brought up no message box"
fi
answer_error_box
other=$(field_text "$main" "$(cell_x 1)" "$(cell_y 2)" 0)
[ "$other" = 0 ] || check_failed "row 2's first cell holds '$other' after a click and a key while the box was up"
# The cell mended, for what follows.
xdotool mousemove --window "$main" "$(cell_x 2)" "$(cell_y 1)" click 1
xdotool key ctrl+a
xdotool type --delay 50 "0"
passed "no input reaches the windows while the box is up, and the typing goes on after OK"

# The results button opens the results window.
xdotool mousemove --window "$main" 456 448 click 1
window_named "Результатиги" >/dev/null || fail "no results window after the results button"
echo "PASS: the results window opens"

# A screen reader's questions through UI Automation, asked from another process as one asks
# them (uia-report.exe): the score sheet's element names it, and however far Wine's answers go,
# the program goes on answering and taking input: a score typed afterwards reaches its total.
uia=$("$WINE" "$uia_report" "$(window_line Зорвиль | cut -f1)" 2>&1 | tr -d '\r') || true
printf '%s\n' "$uia" | sed 's/^/  UI Automation: /'
[ "$(printf '%s\n' "$uia" | awk -F'\t' '$1 == "name" { print $2 }')" = Зорвиль ] ||
    check_failed "UI Automation does not name the score sheet: $uia"
printf '%s\n' "$uia" | grep -qx 'answers.yes' ||
    check_failed "after UI Automation's questions the program does not answer: $uia"
total=$(total_after_typing 3 5)
[ "$total" = 5 ] ||
    check_failed "after UI Automation's questions, row 3's total is '$total' after typing 5"
unanswered=$(printf '%s\n' "$uia" | awk -F'\t' '$1 == "timeout" { print "; Wine left " $2 " unanswered" }')
passed "UI Automation names the score sheet ($(printf '%s\n' "$uia" | grep -c '^child') elements below it$unanswered), and the program goes on"

# One taskbar entry, labelled with the program's title, as Wine shows the windows to X11 (the
# windows the window manager manages, but those kept off the taskbar) and by Windows' own rule.
# The taskbar entries: their labels in entries, their X windows in entry_windows.
find_taskbar_entries() {
    local window name
    entries=()
    entry_windows=()
    while read -r window; do
        name=$(xdotool getwindowname "$window" 2>/dev/null) || continue
        if ! xprop -id "$window" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_SKIP_TASKBAR; then
            entries+=("$name")
            entry_windows+=("$window")
        fi
    done < <(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*')
}
find_taskbar_entries
if [ ${#entries[@]} -eq 1 ] && [ "${entries[0]}" = Zorvil ]; then
    echo "PASS: one taskbar entry as Wine shows it to X11, labelled Zorvil"
else
    check_failed "taskbar entries as Wine shows them to X11: ${#entries[@]} (${entries[*]})"
fi
windows_entries=$(windows_report | awk -F'\t' '("," $5 ",") ~ /,taskbar,/ { print $3 }' |
    paste -sd' ')
if [ "$windows_entries" = Zorvil ]; then
    echo "PASS: one taskbar entry by Windows' rule, labelled Zorvil"
else
    check_failed "taskbar entries by Windows' rule: $windows_entries"
fi

# Each open window's outer rectangle, as Windows reports it, where its design puts it. The open
# windows are all three from the results command on.
open_windows=(Зорвиль Команды Результатиги)
designs=("Зорвиль 219,199,842,527" "Команды 251,109,330,367" "Результатиги 454,1,425,480")
misplaced() {
    local design title outer
    for design in "${designs[@]}"; do
        title=${design% *}
        [[ " ${open_windows[*]} " == *" $title "* ]] || continue
        outer=$(window_line "$title" | cut -f6)
        [ "$outer" = "${design#* }" ] || echo "'$title' at $outer, not ${design#* }"
    done
}
wrong=$(misplaced)
[ -z "$wrong" ] || check_failed "the windows' outer rectangles: $wrong"
passed "each window's outer rectangle is the designed one"

# Minimizing the score sheet takes all three windows off the screen, whether by the command its
# minimize box sends or by the window manager; the one taskbar entry brings them back where they
# were, the score sheet active.
all_off_screen() {
    local title
    for title in "${open_windows[@]}"; do
        ! on_screen "$title" || return 1
    done
}
all_back_and_main_active() {
    local title
    for title in "${open_windows[@]}"; do
        on_screen "$title" || return 1
    done
    xprop -root _NET_ACTIVE_WINDOW | grep -q "$(printf "0x%x" "$(window_named Зорвиль)")\$" &&
        has_state "$(window_line Зорвиль)" foreground
}
# After a failed check: the score sheet brought back through its own X window, for the checks
# after it.
bring_back_score_sheet() {
    xdotool windowactivate "$main" 2>/dev/null || true
    eventually on_screen Зорвиль || true
}
for route in "minimize box" "window manager"; do
    xdotool windowactivate --sync "$(window_named Зорвиль)"
    if [ "$route" = "minimize box" ]; then
        "$WINE" "$window_report" minimize "$(window_line Зорвиль | cut -f1)"
    else
        xdotool windowminimize "$(window_named Зорвиль)"
    fi
    if ! eventually all_off_screen; then
        check_failed "minimized by its $route, the score sheet leaves windows on screen: $(windows_report)"
        bring_back_score_sheet
        continue
    fi
    if [ ${#entry_windows[@]} -ne 1 ]; then
        check_failed "minimized by its $route: no single taskbar entry to bring the windows back"
        bring_back_score_sheet
        continue
    fi
    xdotool windowactivate "${entry_windows[0]}"
    eventually all_back_and_main_active ||
        check_failed "the taskbar entry does not bring the windows back with the score sheet active, after the $route: $(windows_report)"
    wrong=$(misplaced)
    [ -z "$wrong" ] || check_failed "brought back after the $route, the windows are not where they were: $wrong"
    passed "minimized by its $route, the score sheet takes the windows along, and they come back"
done

# The results window closed by its close box and opened again by the results button opens where
# it stood.
results_closed() {
    ! on_screen Результатиги
}
"$WINE" "$window_report" close "$(window_line Результатиги | cut -f1)"
eventually results_closed || check_failed "the results window stays up after its Close"
xdotool windowactivate --sync "$(window_named Зорвиль)"
xdotool mousemove --window "$(window_named Зорвиль)" 456 448 click 1
window_named "Результатиги" >/dev/null || fail "no results window after the results button again"
wrong=$(misplaced)
[ -z "$wrong" ] || check_failed "opened again, the results window is not where it stood: $wrong"
passed "closed and opened again, the results window opens where it stood"

# Closing the taskbar entry (its Close, which the taskbar sends as a close box does) closes the
# score sheet, and with it the program: no window of it is left, and it has ended.
program_ended() {
    [ -z "$(windows_report)" ] && ! ps -o stat= -p "$program" | grep -qv Z
}
application_window=$(windows_report | awk -F'\t' '$3 == "Zorvil" && $4 == "-" { print $1; exit }')
if [ -z "$application_window" ]; then
    check_failed "no window titled Zorvil and owned by none, to close the program through"
else
    "$WINE" "$window_report" close "$application_window"
    if eventually program_ended; then
        passed "closed through its taskbar entry, the program ends"
    else
        check_failed "closed through its taskbar entry, the program goes on: $(windows_report)"
    fi
fi

# Started with a request to show it maximized or minimized, as start /max and /min start it, and
# a shortcut set to "Run: Minimized" (which asks for minimized without activating): the score
# sheet opens maximized, its restore box bringing it to its designed rectangle; or the whole
# program starts minimized, which the taskbar entry brings back as designed, the score sheet
# active. Each run is closed through its taskbar entry.
program_started() {
    [ -n "$(window_line Зорвиль)" ] && [ -n "$(window_line Команды)" ]
}
main_maximized() {
    local line width
    line=$(window_line Зорвиль)
    has_state "$line" maximized && has_state "$line" visible || return 1
    # As the operator sees it: the score sheet covers the screen's width.
    width=$(xwininfo -id "$(window_named Зорвиль)" | awk '/Width:/ { print $2 }')
    [ "$width" -ge $(($(xwininfo -root | awk '/Width:/ { print $2 }') * 9 / 10)) ]
}
restored_as_designed() {
    [ -z "$(misplaced)" ]
}
program_minimized() {
    has_state "$(windows_report | awk -F'\t' '$3 == "Zorvil" && $4 == "-"')" minimized &&
        all_off_screen
}
# Started through Wine's start or window-report.exe, the program runs in no process of this
# script's: whether it has ended is asked of Windows.
program_gone() {
    [ -z "$(windows_report)" ] &&
        [ "$("$WINE" "$window_report" running Zorvil.exe 2>/dev/null | tr -d '\r')" = 0 ]
}
close_program() {
    local window
    window=$(windows_report | awk -F'\t' '$3 == "Zorvil" && $4 == "-" { print $1; exit }')
    [ -n "$window" ] && "$WINE" "$window_report" close "$window"
    eventually program_gone || fail "the program started $1 does not end when closed"
}
program_path=$(windows_path "$scratch/Zorvil/Zorvil.exe")
open_windows=(Зорвиль Команды)
for request in "start /max" "start /min" "shortcut minimized"; do
    case "$request" in
    "start /max") "$WINE" start /max "$program_path" ;;
    "start /min") "$WINE" start /min "$program_path" ;;
    "shortcut minimized") "$WINE" "$window_report" start 7 "$program_path" ;;
    esac
    eventually program_started || fail "started by $request, the program shows no windows"
    if [ "$request" = "start /max" ]; then
        if eventually main_maximized; then
            window_line Команды | grep -q maximized &&
                check_failed "started by $request, the teams window is maximized too"
            "$WINE" "$window_report" restore "$(window_line Зорвиль | cut -f1)"
            eventually restored_as_designed ||
                check_failed "restored after $request, the windows are not as designed: $(misplaced)"
        else
            check_failed "started by $request, the score sheet is not maximized: $(windows_report)"
        fi
    else
        if eventually program_minimized; then
            find_taskbar_entries
            if [ ${#entry_windows[@]} -eq 1 ]; then
                xdotool windowactivate "${entry_windows[0]}"
                eventually all_back_and_main_active ||
                    check_failed "started by $request, the taskbar entry does not bring the windows back with the score sheet active: $(windows_report)"
                [ -z "$(misplaced)" ] ||
                    check_failed "started by $request and brought back, the windows are not as designed: $(misplaced)"
            else
                check_failed "started by $request: taskbar entries ${entries[*]}"
            fi
        else
            check_failed "started by $request, the program is not minimized: $(windows_report)"
        fi
    fi
    close_program "by $request"
    passed "started by $request, the program shows itself as asked"
done

[ "$failures" -eq 0 ] || fail "$failures checks failed"
