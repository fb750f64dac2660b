#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
# From a key typed into a score cell to the row's new total spoken by Debian's Orca, by Orca's
# own timestamps, and at typing speed how many of the fields passed through Orca reads
# (bench/orca_latency.py), in the private X, D-Bus and AT-SPI session the Orca test runs in
# (tests/a11y/with-orca-session.sh).
#
# Usage: bench/orca-latency.sh [PROGRAM] [--keys N] [--bursts N]
#        (build/bench/app/Zorvil, 30 keys and 10 bursts at each speed unless told)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$root/build/bench/app/Zorvil"
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
    program="$1"
    shift
fi
QT_QPA_PLATFORM=xcb exec "$root/tests/a11y/with-orca-session.sh" /usr/bin/python3 \
    "$root/bench/orca_latency.py" "$program" "$@"
