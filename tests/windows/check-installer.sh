#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
# The Windows installer, as a user's machine takes it, under Wine: CPack makes it from the build,
# it installs silently into Program Files with a Start-menu entry and an entry in the list of
# installed programs, and its uninstaller takes all of that away again.
#   check-installer.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine-env.sh"

build="$1"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch/prefix"
cpack --config "$build/CPackConfig.cmake" -G NSIS -B "$scratch/package" >/dev/null
installer=$(find "$scratch/package" -maxdepth 1 -name 'Zorvil-*.exe')
[ -n "$installer" ] || { echo "FAIL: CPack made no installer" >&2; exit 1; }

export WINEPREFIX="$scratch/prefix"
make_wine_prefix "$WINEPREFIX"
trap 'stop_wine_server; rm -rf "$WINEPREFIX"' EXIT
drive="$WINEPREFIX/drive_c"
unset DISPLAY WAYLAND_DISPLAY

fail() {
    echo "FAIL: $*" >&2
    exit 1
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
echo "PASS: installed, with its Start-menu entry ${shortcut#"$drive"/}"

# The uninstaller copies itself away to run, and removes the folder it was in.
"$WINE" "C:\\Program Files\\Zorvil\\Uninstall.exe" /S
"$WINESERVER" --wait
snapshot >"$scratch/after.txt"
if ! diff "$scratch/before.txt" "$scratch/after.txt" >"$scratch/left.txt"; then
    fail "the uninstaller left the Windows installation changed:
$(cat "$scratch/left.txt")"
fi
[ -z "$(registry_mentions)" ] || fail "the registry still names the program: $(registry_mentions)"
echo "PASS: uninstalled without a trace"
