#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
# The Windows installer, as a user's machine takes it, under Wine: CPack makes it from the build,
# with the program's icon and version information; it installs silently into Program Files with a
# Start-menu entry (and no uninstall shortcut beside it) and an entry in the list of installed
# programs with the values Windows documents, and the uninstaller that entry names for a quiet
# uninstall takes all of that away again. Then, in the X session this runs in
# (tests/x11/with-xsession.sh), installed as a user installs it, page by page, up to the last
# page, whose "Run Zorvil" starts the program.
#   check-installer.sh BUILD_DIR SCRATCH_DIR RESOURCE_REPORT_EXE VERSION ICON_SVG WINDOW_REPORT_EXE
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine-env.sh"
source "$here/../support/require-tools.sh"
require_tools xdotool

build="$1"
scratch="$2"
resource_report="$3"
version="$4"
svg="$5"
window_report="$6"
rm -rf "$scratch"
mkdir -p "$scratch/prefix"
cpack --config "$build/CPackConfig.cmake" -G NSIS -B "$scratch/package" >/dev/null
installer=$(find "$scratch/package" -maxdepth 1 -name 'Zorvil-*.exe')
[ -n "$installer" ] || { echo "FAIL: CPack made no installer" >&2; exit 1; }

export WINEPREFIX="$scratch/prefix"
make_wine_prefix "$WINEPREFIX"
trap 'stop_wine_server; rm -rf "$WINEPREFIX"' EXIT
drive="$WINEPREFIX/drive_c"
# The silent runs show nothing: the session's display is kept for the installer's pages.
session_display="$DISPLAY"
unset DISPLAY WAYLAND_DISPLAY

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
failures=0
check_failed() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Every file and folder of the Windows installation but the temporary ones, and the registry's
# keys and values that name the program.
snapshot() {
    (cd "$drive" && find . -path ./windows/temp -prune -o -path ./users/*/Temp -prune -o -print |
        grep -v '/AppData/Local/Temp' | sort)
}
registry_mentions() {
    grep -hi 'zorvil' "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg" || true
}
snapshot >"$scratch/before.txt"

# The installer's icon and version information, read in this prefix.
bash "$here/check-resources.sh" installer "$installer" "$resource_report" "$version" "$svg" ||
    failures=$((failures + 1))

"$WINE" "$installer" /S
"$WINESERVER" --wait
folder="$drive/Program Files/Zorvil"
for file in Zorvil.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll \
    libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll \
    styles/qwindowsvistastyle.dll Uninstall.exe; do
    [ -f "$folder/$file" ] || fail "the installer left out $file"
done
shortcut=$(find "$drive" -ipath '*/Start Menu/Programs/Zorvil/Zorvil.lnk')
[ -n "$shortcut" ] || fail "no Start-menu entry Programs\\Zorvil\\Zorvil"
registry_mentions | grep -qi 'Uninstall\\\\Zorvil' || fail "not in the list of installed programs"
left_over=$(find "$(dirname "$shortcut")" -mindepth 1 ! -name Zorvil.lnk -printf '%f ')
[ -z "$left_over" ] || check_failed "the Start-menu folder holds more than Zorvil: $left_over"
echo "PASS: installed, with its Start-menu entry ${shortcut#"$drive"/}"

# The uninstall entry as Windows reads it (reg.exe): a value's type and data, tab-separated.
entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zorvil'
"$WINE" reg query "$entry" 2>/dev/null | tr -d '\r' >"$scratch/entry.txt" ||
    fail "no uninstall entry $entry"
value() {
    awk -v name="$1" '$1 == name { type = $2; sub(/^ *[^ ]+ +[^ ]+ +/, ""); print type "\t" $0 }' \
        "$scratch/entry.txt"
}
expect_value() {
    [ "$(value "$1")" = "$2" ] || check_failed "the uninstall entry's $1 is '$(value "$1")', not '$2'"
}
expect_value NoModify "REG_DWORD	0x1"
expect_value NoRepair "REG_DWORD	0x1"
expect_value InstallLocation "REG_SZ	C:\\Program Files\\Zorvil"
expect_value DisplayIcon "REG_SZ	C:\\Program Files\\Zorvil\\Zorvil.exe"
expect_value QuietUninstallString "REG_SZ	\"C:\\Program Files\\Zorvil\\Uninstall.exe\" /S"
# The size in KB, as the list of installed programs shows it: that of the installed files, within
# what rounding each file up to a KB adds.
size=$(value EstimatedSize | cut -f2)
installed=$(du -sk --apparent-size "$folder" | cut -f1)
if [[ "$size" != 0x* ]] || [ $((size)) -lt $((installed * 9 / 10)) ] ||
    [ $((size)) -gt $((installed * 11 / 10)) ]; then
    check_failed "the uninstall entry's EstimatedSize is '$(value EstimatedSize)', the files take ${installed} KB"
fi
[ "$failures" -eq 0 ] && echo "PASS: the installer's icon and version, and the uninstall entry's values"

# Uninstalled as the list of installed programs does it quietly: its QuietUninstallString. The
# uninstaller copies itself away to run, and removes the folder it was in.
quiet=$(value QuietUninstallString | cut -f2)
[[ "$quiet" == \"*\"\ * ]] || quiet='"C:\Program Files\Zorvil\Uninstall.exe" /S'
uninstaller=${quiet#\"}
uninstaller=${uninstaller%%\"*}
read -r -a arguments <<<"${quiet#\"*\" }"
"$WINE" "$uninstaller" "${arguments[@]}"
"$WINESERVER" --wait
snapshot >"$scratch/after.txt"
if ! diff "$scratch/before.txt" "$scratch/after.txt" >"$scratch/left.txt"; then
    fail "the uninstaller left the Windows installation changed:
$(cat "$scratch/left.txt")"
fi
[ -z "$(registry_mentions)" ] || fail "the registry still names the program: $(registry_mentions)"
echo "PASS: uninstalled without a trace"

# Installed again page by page, each page answered with Return (its default button: Next, I
# Agree, Install), until the last page offers "Run Zorvil", ticked: Finish starts the program.
export DISPLAY="$session_display"
"$WINE" "$installer" >/dev/null 2>&1 &
installer_name=$(basename "$installer")
finished=""
for _ in $(seq 60); do
    page=$("$WINE" "$window_report" list "$installer_name" 2>/dev/null | tr -d '\r' |
        awk -F'\t' '$4 == "-" && ("," $5 ",") ~ /,visible,/ { print; exit }')
    if [ -z "$page" ]; then
        sleep 0.5
        continue
    fi
    x_window=$(xdotool search --onlyvisible --name "^$(printf '%s' "$page" | cut -f3)\$" | head -1)
    [ -n "$x_window" ] && xdotool windowactivate --sync "$x_window" 2>/dev/null
    if "$WINE" "$window_report" texts "$(printf '%s' "$page" | cut -f1)" 2>/dev/null |
        tr -d '\r' | grep -qx "Button	&Run Zorvil"; then
        xdotool key Return
        finished=yes
        break
    fi
    xdotool key Return
    sleep 1
done
program_running() {
    "$WINE" "$window_report" list Zorvil.exe 2>/dev/null | tr -d '\r' | grep -q '	Зорвиль	'
}
if [ -z "$finished" ]; then
    check_failed "the installer's last page offers no \"Run Zorvil\""
elif ! eventually program_running; then
    check_failed "Finish with \"Run Zorvil\" ticked does not start the program"
else
    echo "PASS: installed page by page, the last page's \"Run Zorvil\" starts the program"
fi
[ "$failures" -eq 0 ] || fail "$failures checks failed"
