#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
zorvil_require_packages "${ZORVIL_BUILD_PACKAGES[@]}" "${ZORVIL_RUN_PACKAGES[@]}"

cmake --preset run
cmake --build --preset run --target Zorvil
exec build/run/app/Zorvil
