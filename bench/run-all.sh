#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
# Builds the benchmarks and runs all four in one go:
#   bench_core       the score logic (Google Benchmark);
#   bench_typing     keystrokes and the results command inside the program's windows (offscreen);
#   startup.sh       the program's start-up against the same windows in plain Qt and a bare Qt
#                    window, in a private X session under each of openbox, mutter, kwin and
#                    xfwm4;
#   orca-latency.sh  a key typed into a score cell to its total spoken by Orca, in a private
#                    session with Orca.
#
# Usage: bench/run-all.sh      (the bench preset: build/bench, a RelWithDebInfo build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/bench"
cd "$root"
source scripts/packages.sh
zorvil_require_packages "${ZORVIL_BUILD_PACKAGES[@]}" "${ZORVIL_RUN_PACKAGES[@]}" \
    "${ZORVIL_TEST_PACKAGES[@]}"

cmake --preset bench >/dev/null
cmake --build --preset bench

echo "== bench_core"
"$build/bench/bench_core"
echo
# Qt's notes about the session (no XDG_RUNTIME_DIR as root, what offscreen windows cannot do)
# are left out; anything else the benchmarks say on stderr is shown.
quiet_qt() {
    grep -v -e 'XDG_RUNTIME_DIR' -e 'This plugin does not support' >&2 || true
}

echo "== bench_typing"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_typing" 2> >(quiet_qt)
echo
echo "== bench/startup.sh"
"$root/bench/startup.sh" "$build" 2> >(quiet_qt)
echo
echo "== bench/orca-latency.sh"
# The session's own daemons announce themselves on stderr.
"$root/bench/orca-latency.sh" "$build/app/Zorvil" 2> >(grep -v -e 'dbus-daemon' -e 'SpiRegistry' \
    -e 'XDG_RUNTIME_DIR' >&2 || true)
