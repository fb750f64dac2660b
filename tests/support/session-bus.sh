# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT

# Sourced by the test sessions' scripts: starts a private D-Bus session bus for a window manager
# or compositor that keeps its settings behind one.
#   start_session_bus ADDRESS_FILE SOCKET LOG
# The bus listens on SOCKET and writes its output to LOG; its process id goes to bus_pid. Returns
# once the bus's address is in ADDRESS_FILE, or non-zero if it has not come up in time.
source "$(dirname "${BASH_SOURCE[0]}")/patience.sh"
start_session_bus() {
    local address_file=$1 socket=$2 log=$3
    : >"$address_file"
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$socket" \
        --print-address=3 3>"$address_file" >>"$log" 2>&1 &
    bus_pid=$!
    for _ in $(seq "$(patience_tries "$server_seconds")"); do
        [ -s "$address_file" ] && return 0
        sleep 0.05
    done
    return 1
}
