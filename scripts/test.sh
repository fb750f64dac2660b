#!/usr/bin/env bash
# Builds everything and runs the whole test suite. Tests that need a real window system start
# their own Xvfb and openbox and stop them afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
zorvil_require_packages "${ZORVIL_BUILD_PACKAGES[@]}" "${ZORVIL_RUN_PACKAGES[@]}" \
    "${ZORVIL_TEST_PACKAGES[@]}"

cmake --preset default -DBUILD_TESTING=ON -DZORVIL_BUILD_BENCHMARKS=ON
cmake --build --preset default
ctest --preset default --parallel "$(nproc)"
