# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT

# Sourced by the scripts that run Windows programs under Wine for the tests. Wine is Debian's
# 64-bit loader (wine64); WINEPREFIX names the Wine prefix, the Windows installation the programs
# run in, which make_wine_prefix makes.

WINE="$(command -v wine64 || echo /usr/lib/wine/wine64)"
WINESERVER="$(command -v wineserver || echo /usr/lib/wine/wineserver)"
# Quiet, and nothing of the host touched: no Mono or Gecko installed into a new prefix, and no
# menu entries made on the host's desktop for the shortcuts an installer puts in the Start menu.
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Makes a new Wine prefix in the given folder, which must not exist yet or be empty.
make_wine_prefix() {
    WINEPREFIX="$1" "$WINE" wineboot --init >/dev/null 2>&1
    WINEPREFIX="$1" "$WINESERVER" --wait
    [ -f "$1/system.reg" ] || {
        echo "FAIL: wineboot made no Wine prefix in $1" >&2
        return 1
    }
}

# Starts the Wine server of the prefix WINEPREFIX, with Windows' own background processes (the
# service manager, the desktop), to stay up until stop_wine_server or a minute after its last
# program ended. Started apart from the tests, these do not hold on to a test's output, which
# CTest would otherwise wait on until they end.
start_wine_server() {
    setsid "$WINESERVER" --persistent=60 </dev/null >/dev/null 2>&1
    # Asking for the desktop window starts the desktop process too.
    setsid "$WINE" rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1
}

stop_wine_server() {
    "$WINESERVER" --kill 2>/dev/null || true
    "$WINESERVER" --wait 2>/dev/null || true
}

# Waits up to ten seconds for a command to succeed: for what a Windows program does in its own
# time.
eventually() {
    for _ in $(seq 50); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

# The Windows path of a Unix path, on the drive Wine maps the Unix root to (Z:).
windows_path() {
    printf 'Z:%s' "${1//\//\\}"
}
