#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
# Builds Zorvil.exe for 64-bit Windows on this Debian machine, and its Windows installer and zip.
#
# The first run builds a minimal Qt for Windows from Debian's own Qt source with the MinGW-w64
# cross compilers (Core, Gui, Widgets and Test; the windows, offscreen and minimal platform
# plugins) and keeps it outside the work tree (scripts/windows-qt.sh says where); later runs
# reuse it. Then the program is built against it (preset "windows", in build/windows), and CPack
# makes build/windows/Zorvil-<version>-win64.exe (NSIS) and Zorvil-<version>-win64.zip.
#
# Once that Qt is there, scripts/test.sh also runs the Windows build's tests, under Wine. To
# build or test by hand, name that Qt to the preset first:
#   source scripts/windows-qt.sh && zorvil_use_windows_qt
#   cmake --preset windows && cmake --build --preset windows && ctest --preset windows
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/windows-qt.sh
# The host's Qt and CMake too: Qt's build for Windows runs the host's Qt tools.
zorvil_require_packages "${ZORVIL_BUILD_PACKAGES[@]}" "${ZORVIL_WINDOWS_PACKAGES[@]}" \
    "${ZORVIL_WINDOWS_TEST_PACKAGES[@]}"

# Makes Debian's source packages of this machine's release known to apt, where they are not yet.
require_qt_source_index() {
    if apt-cache showsrc qt6-base 2>/dev/null | grep -qx "Version: $ZORVIL_QT_DEBIAN_VERSION"; then
        return 0
    fi
    local suite list=/etc/apt/sources.list.d/zorvil-deb-src.sources
    suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    if [ "$(id -u)" -ne 0 ]; then
        echo "Debian's Qt source ($ZORVIL_QT_DEBIAN_VERSION) is not known to apt. As root, add" >&2
        echo "a deb-src entry for $suite, for instance $list with:" >&2
        printf '  Types: deb-src\n  URIs: http://deb.debian.org/debian\n  Suites: %s\n' "$suite" >&2
        printf '  Components: main\n  Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' >&2
        echo "then run apt-get update, and this again." >&2
        exit 1
    fi
    echo "Adding Debian's source packages for $suite to apt ($list)"
    cat >"$list" <<EOT
# Added by Zorvil's scripts/windows.sh: Debian's Qt source, to build Qt for Windows from.
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOT
    apt-get update
}

# Builds the minimal Qt for Windows from Debian's source of the host's Qt release and installs it
# in $ZORVIL_WINDOWS_QT.
build_windows_qt() {
    require_qt_source_index
    local work
    mkdir -p "$(dirname "$ZORVIL_WINDOWS_QT")"
    work="$(mktemp -d "$(dirname "$ZORVIL_WINDOWS_QT")/qt-build.XXXXXX")"
    trap 'rm -rf "$work"' EXIT
    (cd "$work" && apt-get source --only-source "qt6-base=$ZORVIL_QT_DEBIAN_VERSION")
    local source
    source="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')"

    rm -rf "$ZORVIL_WINDOWS_QT"
    mkdir -p "$ZORVIL_WINDOWS_QT"
    # Qt's own toolchain file loads the one Qt was built with, by its path: a copy kept with Qt.
    cp cmake/MinGW-w64.cmake "$ZORVIL_WINDOWS_QT/"
    # Debian's tarball leaves out the Wintab header tablet events need; 6.4's windows platform
    # plugin does not compile without OpenGL, which is loaded at run time (dynamic). The image
    # and text libraries are the ones bundled with the source.
    cmake -S "$source" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$ZORVIL_WINDOWS_QT/MinGW-w64.cmake" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$ZORVIL_WINDOWS_QT" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DBUILD_SHARED_LIBS=ON \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF \
        -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
        -DFEATURE_tabletevent=OFF \
        -DINPUT_opengl=dynamic \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    cmake --build "$work/build" --parallel "$(nproc)"
    cmake --install "$work/build"
    touch "$ZORVIL_WINDOWS_QT_STAMP"
    rm -rf "$work"
    trap - EXIT
}

if [ ! -e "$ZORVIL_WINDOWS_QT_STAMP" ]; then
    echo "Building Qt $ZORVIL_QT_VERSION for Windows into $ZORVIL_WINDOWS_QT (once)"
    build_windows_qt
fi
zorvil_use_windows_qt
cmake --preset windows
cmake --build --preset windows
cpack --preset windows
