#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
# Runs a command on a machine made busy on purpose: CPU hogs at the command's own priority, by
# default two for every core, as a machine that also builds or runs a second suite is (a load
# average of twice the cores). The hogs end with the command; its exit code is the command's.
#   ZORVIL_LOAD_PER_CORE   hogs for each core (2 unless set; 0 runs the command alone)
# Usage: scripts/load.sh COMMAND...   e.g. scripts/load.sh bash scripts/test.sh
set -uo pipefail
if [ $# -eq 0 ]; then
    echo "usage: $0 COMMAND..." >&2
    exit 2
fi
hogs=$(($(nproc) * ${ZORVIL_LOAD_PER_CORE:-2}))
pids=()
stop_hogs() {
    [ ${#pids[@]} -gt 0 ] && kill "${pids[@]}" 2>/dev/null
    wait "${pids[@]}" 2>/dev/null
}
trap stop_hogs EXIT
for _ in $(seq "$hogs"); do
    sh -c 'while :; do :; done' &
    pids+=($!)
done
echo "load.sh: $hogs CPU hogs on $(nproc) cores" >&2
"$@"
