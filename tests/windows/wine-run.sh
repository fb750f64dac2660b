#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
# Runs a Windows program of the build under Wine, for CTest (CMAKE_CROSSCOMPILING_EMULATOR):
#   wine-run.sh program.exe [arguments...]
# The Wine prefix is WINEPREFIX; ZORVIL_WINE_DLL_DIRS lists, separated by colons, the folders of
# the DLLs the program loads (Qt's, the MinGW runtime's), which go on Wine's search path. The
# program gets no X display: the tests run on Qt's offscreen platform, and Wine opens nothing on
# the desktop they were started from. The exit code is the program's.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"

search_path=""
IFS=: read -r -a dll_dirs <<<"${ZORVIL_WINE_DLL_DIRS:-}"
for dir in "${dll_dirs[@]}"; do
    search_path+="${search_path:+;}$(windows_path "$dir")"
done
export WINEPATH="$search_path"
unset DISPLAY WAYLAND_DISPLAY
# Qt Test writes its log to the debugger's output unless the program has a console window.
export QT_FORCE_STDERR_LOGGING=1
# Wine keeps the host's Qt variables (QT_*) from Windows programs, and hands them WINEQT_* as
# QT_* instead: the test's own (QT_QPA_PLATFORM=offscreen, say) are passed on that way.
while IFS= read -r name; do
    export "WINE$name=${!name}"
done < <(compgen -e | grep '^QT_')
exec "$WINE" "$@"
