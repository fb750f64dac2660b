#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
# The Wine prefix the Windows build's test programs share in one test run (a CTest fixture):
#   wine-prefix.sh make DIR     makes it anew and starts its Wine server
#   wine-prefix.sh remove DIR   stops its Wine server and removes it
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
prefix="$2"
case "$1" in
make)
    rm -rf "$prefix"
    mkdir -p "$prefix"
    make_wine_prefix "$prefix"
    WINEPREFIX="$prefix" start_wine_server
    ;;
remove)
    WINEPREFIX="$prefix" stop_wine_server
    rm -rf "$prefix"
    ;;
*)
    echo "usage: $0 make|remove DIR" >&2
    exit 2
    ;;
esac
