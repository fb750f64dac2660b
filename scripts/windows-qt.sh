# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT

# Where the Qt for Windows that windows.sh builds is kept, outside the work tree so that every
# checkout and every clean build shares it. Sourced by windows.sh and test.sh.

# The host's Qt release: the Windows Qt is built from the same Debian source, since its build runs
# the host's Qt tools (moc, rcc, uic), which must be of the very release they generate code for.
ZORVIL_QT_DEBIAN_VERSION="$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)"
ZORVIL_QT_VERSION="${ZORVIL_QT_DEBIAN_VERSION%%+*}"
ZORVIL_WINDOWS_QT="${XDG_CACHE_HOME:-$HOME/.cache}/zorvil/qt-${ZORVIL_QT_VERSION}-mingw"
# Written last, once that Qt is fully installed: a build that was cut short is built again.
ZORVIL_WINDOWS_QT_STAMP="$ZORVIL_WINDOWS_QT/zorvil-qt-complete"

# Names that Qt to the preset "windows" (cmake --preset windows) for this shell. Qt's toolchain
# file loads the MinGW-w64 one from beside it: the copy is made the tree's own first.
zorvil_use_windows_qt() {
    cp cmake/MinGW-w64.cmake "$ZORVIL_WINDOWS_QT/"
    export ZORVIL_WINDOWS_QT
}
