#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
# Builds the Debian package with CPack and checks it as a user's machine would take it: its
# name and Depends, that this machine satisfies every dependency, that it carries exactly what
# the install rules install, and that the program it unpacks starts: its main window is mapped.
# Runs inside an X session (tests/x11/with-xsession.sh).
# Usage: check-deb.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
source "$(dirname "$0")/../support/patience.sh"
build_dir=$1
scratch=$2
main_caption="Зорвиль"
export LC_ALL=C.UTF-8 # xprop prints window names as UTF-8

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in cpack dpkg-deb dpkg-shlibdeps readelf xprop; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/test.sh installs it)"
done

rm -rf "$scratch"
mkdir -p "$scratch"
cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$scratch/cpack.log")"
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = zorvil ] || fail "package name $(dpkg-deb -f "$deb" Package)"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# By hand: what Qt loads at run time; from dpkg-shlibdeps: the libraries it links to.
for needed in qt6-qpa-plugins fonts-liberation2 libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
    grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed"
done
# Every dependency is installed here in a version that satisfies it, so dpkg -i would succeed.
IFS=',' read -ra relations <<<"$depends"
for relation in "${relations[@]}"; do
    relation=$(sed 's/^ *//; s/ *$//' <<<"$relation")
    name=${relation%% *}
    installed=$(dpkg-query -W -f='${Status} ${Version}' "$name" 2>/dev/null || true)
    if [[ $installed != "install ok installed "* ]]; then
        # A virtual package (qt6-base-abi) is there when an installed package provides it so.
        provided=$(dpkg-query -W -f='${Status}|${Provides}\n' | grep '^install ok installed|')
        grep -Fq "$relation" <<<"$provided" || fail "dependency $name is not installed"
        continue
    fi
    if [[ $relation =~ \(([<>=]+)\ ([^\)]+)\) ]]; then
        dpkg --compare-versions "${installed##* }" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" ||
            fail "installed $name ${installed##* } does not satisfy $relation"
    fi
done

# The package carries exactly the files the install rules put in place.
DESTDIR="$scratch/installed" cmake --install "$build_dir" --prefix /usr >/dev/null
dpkg-deb -x "$deb" "$scratch/root"
files_of() {
    (cd "$1" && find . -type f | sort)
}
if ! diff <(files_of "$scratch/installed") <(files_of "$scratch/root") >"$scratch/files.diff"; then
    fail "package and install differ: $(cat "$scratch/files.diff")"
fi

program="$scratch/root/usr/bin/Zorvil"
if readelf -d "$program" | grep -E 'R(UN)?PATH' | grep -Fq "$build_dir"; then
    fail "the packaged program looks for libraries in the build tree"
fi

# The unpacked program starts: its main window is mapped by the window manager.
"$program" >"$scratch/program.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true' EXIT
main_window=""
for _ in $(seq "$(patience_tries "$program_seconds")"); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended early: $(cat "$scratch/program.log")"
    for window in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | sed -n 's/.*# //p' | tr -d ','); do
        props=$(xprop -id "$window" _NET_WM_PID _NET_WM_NAME WM_STATE 2>/dev/null || true)
        if grep -q "_NET_WM_PID(CARDINAL) = $pid$" <<<"$props" &&
            grep -Fq "_NET_WM_NAME(UTF8_STRING) = \"$main_caption\"" <<<"$props" &&
            grep -q 'window state: Normal' <<<"$props"; then
            main_window=$window
        fi
    done
    [ -n "$main_window" ] && break
    sleep 0.05
done
[ -n "$main_window" ] || fail "no mapped window \"$main_caption\" within $program_seconds s"

# Desktops match the running window to its entry by the window class.
wm_class=$(sed -n 's/^StartupWMClass=//p' \
    "$scratch/root/usr/share/applications/"*.desktop)
xprop -id "$main_window" WM_CLASS | grep -Fq "= \"$wm_class\", \"$wm_class\"" ||
    fail "window class $(xprop -id "$main_window" WM_CLASS), entry says $wm_class"

echo "$(basename "$deb") unpacked; its program mapped \"$main_caption\" as $main_window"
