#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
# Builds everything and runs the whole test suite, three times over: the plain build; the same
# under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer; and the integer texts
# under libFuzzer. Tests that need a real window system start their own Xvfb and window manager
# (openbox, and for some tests each of mutter, kwin, xfwm4, metacity and icewm) and stop them
# afterwards. Where scripts/windows.sh has built the Qt for Windows, the Windows build's tests run
# last, under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
zorvil_require_packages "${ZORVIL_BUILD_PACKAGES[@]}" "${ZORVIL_RUN_PACKAGES[@]}" \
    "${ZORVIL_TEST_PACKAGES[@]}" "${ZORVIL_FUZZ_PACKAGES[@]}"

# A failing run does not stop the next: every build's results are wanted. The script fails at
# the end if any run failed.
failed=()

cmake --preset default
cmake --build --preset default
ctest --preset default --parallel "$(nproc)" || failed+=(default)

# Every test again, with the sanitizers; a leak at exit fails the test (tests/sanitizers/ lists
# the libraries' own, each with its reason). The X11 tests run under openbox alone here: under
# the other window managers the program runs the same code, only in another order of X events,
# which the plain build's run covers.
cmake --preset asan
cmake --build --preset asan

# The fuzzer against the reference model, for a bounded time; it builds only the score logic. It
# runs on one core for a fixed while, so beside the sanitizer build's tests rather than after
# them; its output follows theirs.
cmake --preset fuzz
cmake --build --preset fuzz
fuzz_log=$(mktemp)
ctest --preset fuzz >"$fuzz_log" 2>&1 &
fuzz=$!
trap 'kill "$fuzz" 2>/dev/null || true' EXIT # not left running should this script be stopped
ctest --preset asan --parallel "$(nproc)" || failed+=(asan)
wait "$fuzz" || failed+=(fuzz)
trap - EXIT
cat "$fuzz_log"
rm -f "$fuzz_log"

# The Windows build's tests, under Wine, once the Qt for Windows is there; building it takes a
# while, and is left to scripts/windows.sh.
source scripts/windows-qt.sh
if [ -e "$ZORVIL_WINDOWS_QT_STAMP" ]; then
    zorvil_require_packages "${ZORVIL_WINDOWS_PACKAGES[@]}" "${ZORVIL_WINDOWS_TEST_PACKAGES[@]}"
    zorvil_use_windows_qt
    cmake --preset windows
    cmake --build --preset windows
    ctest --preset windows --parallel "$(nproc)" || failed+=(windows)
else
    echo "The Windows build's tests are skipped: there is no Qt for Windows in $ZORVIL_WINDOWS_QT."
    echo "To build it (once) and run them too: bash scripts/windows.sh, then this again."
fi

if [ ${#failed[@]} -gt 0 ]; then
    echo "Tests failed in: ${failed[*]}" >&2
    exit 1
fi
