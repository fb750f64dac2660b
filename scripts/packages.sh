# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT

# Debian packages the program needs, and the one function that makes sure they are installed.
# Sourced by run.sh and test.sh.

# Building: the compiler, CMake with Ninja, Qt 6 Widgets and the X11 client library the window
# layer uses to keep the side windows out of the taskbar; the Wayland client library, Qt's
# private GUI headers, and the protocols' XML with wayland-scanner to generate their code, to take
# the error box off a Wayland screen the moment it is answered and to ask for activation.
ZORVIL_BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev libxcb1-dev libwayland-dev
    qt6-base-private-dev wayland-protocols libwayland-bin)
# Running: Qt's platform plugins (X11 and offscreen) and the font that stands in for the
# design's "MS Sans Serif" (Liberation Sans: Arial-compatible metrics, full Cyrillic).
ZORVIL_RUN_PACKAGES=(qt6-qpa-plugins fonts-liberation2)
# Testing: a virtual X server with a real window manager, the X utilities the tests wait with;
# Google Benchmark and the X DAMAGE client library, so the benchmarks keep building; the
# validators of the desktop entry and the AppStream metainfo, and dpkg-shlibdeps for the Debian
# package; the AT-SPI bus, a D-Bus session daemon and Python's AT-SPI client, to drive the
# program as a screen reader does, and the Orca screen reader itself; xdotool for real key events,
# with setxkbmap and xkbcomp for a Russian keyboard group and Orca's keyboard map; Weston with its
# XWayland and Qt's Wayland platform, for a nested Wayland session that real keys reach; the
# window managers of the common desktops besides openbox, for the X11 tests whose outcome depends
# on the window manager: mutter (GNOME), kwin (KDE Plasma, with its Breeze frames, without which it
# draws none), xfwm4 (Xfce), metacity and icewm.
# Without recommends they add about 390 MB, most of it the web engine that zenity, which mutter
# and metacity depend on, brings along (mutter alone 196 MB, kwin 176, metacity 182, xfwm4 7,
# icewm 7).
ZORVIL_TEST_PACKAGES=(xvfb openbox x11-utils libbenchmark-dev libxcb-damage0-dev
    desktop-file-utils appstream dpkg-dev
    at-spi2-core dbus python3-pyatspi orca
    xdotool x11-xkb-utils
    weston xwayland qt6-wayland
    mutter kwin-x11 kwin-style-breeze xfwm4 metacity icewm)
# The Windows build, only for windows.sh: the MinGW-w64 cross compilers (the posix thread model,
# which Qt's threads need), dpkg-dev to unpack Debian's Qt source for Windows, NSIS for the
# installer, and rsvg-convert (librsvg2-bin) with icotool (icoutils) to render the program's icon
# from its SVG into an .ico. Its tests run the Windows programs under Wine (the 64-bit loader
# alone), on Qt's offscreen platform in Liberation Sans, and on Wine's own window system in a
# private Xvfb with openbox, driven by xdotool, watched with xprop, the texts read from the
# clipboard with xclip and the pixels of a cell with ImageMagick; the icon is taken out of the
# program file with wrestool (icoutils) and compared with the SVG's rendering.
ZORVIL_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix dpkg-dev nsis librsvg2-bin icoutils)
ZORVIL_WINDOWS_TEST_PACKAGES=(wine64 fonts-liberation2 xvfb openbox x11-utils xdotool xclip
    imagemagick librsvg2-bin icoutils)
# Fuzzing, only for test.sh's last step: clang with its libFuzzer and sanitizer runtimes.
ZORVIL_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

zorvil_require_packages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing missing Debian packages: ${missing[*]}"
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    else
        echo "These Debian packages are missing. Install them as root, then run this again:" >&2
        echo "apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
}
