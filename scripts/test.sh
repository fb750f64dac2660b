#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
# Builds everything and runs the whole test suite, three times over: the plain build; the same
# under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer; and the integer texts
# under libFuzzer. Tests that need a real window system start their own Xvfb and window manager
# (openbox, and for some tests each of mutter, kwin, xfwm4, metacity and icewm) and stop them
# afterwards.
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
ctest --preset asan --parallel "$(nproc)" || failed+=(asan)

# The fuzzer against the reference model, for a bounded time; it builds only the score logic.
cmake --preset fuzz
cmake --build --preset fuzz
ctest --preset fuzz || failed+=(fuzz)

if [ ${#failed[@]} -gt 0 ]; then
    echo "Tests failed in: ${failed[*]}" >&2
    exit 1
fi
