#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
# Start-up of the program against the same windows in plain Qt and against a bare Qt Widgets
# window, in a private X session (Xvfb with a window manager, as the X11 tests have it): time
# until the main window is mapped and until the screen stops changing, CPU time until the mapping,
# and the memory a second later, round by round. See bench/startup/main.cpp.
#
# Usage: bench/startup.sh [build-dir] [bench_startup options]
# The build directory (default build/bench) must hold a build with the benchmarks in it;
# bench/run-all.sh makes one. It runs once under each of openbox, mutter, kwin and xfwm4 in turn,
# each in a session of its own (the first show waits for the window manager's answer about the
# frame, so the start-up depends on it), or only under ZORVIL_WINDOW_MANAGER where that is set.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/bench}"
shift || true

window_managers=${ZORVIL_WINDOW_MANAGER:-openbox mutter kwin xfwm4}
for tool in Xvfb xprop $window_managers; do
    [ "$tool" = kwin ] && tool=kwin_x11
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: install the test packages (scripts/packages.sh)." >&2
        exit 1
    fi
done
for file in bench/bench_startup bench/bench_naive_window bench/bench_bare_window app/Zorvil; do
    if [ ! -x "$build/$file" ]; then
        echo "$build/$file is missing: build with the benchmarks first (bench/run-all.sh)." >&2
        exit 1
    fi
done

for window_manager in $window_managers; do
    echo "== under $window_manager"
    ZORVIL_WINDOW_MANAGER=$window_manager QT_QPA_PLATFORM=xcb \
        "$root/tests/x11/with-xsession.sh" "$build/bench/bench_startup" \
        --program "$build/app/Zorvil" --naive "$build/bench/bench_naive_window" \
        --bare "$build/bench/bench_bare_window" "$@"
    echo
done
