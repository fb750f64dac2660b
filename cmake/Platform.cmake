# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT

# What the build knows of the window system, found once and used by every folder.
#
# X11 and Wayland are looked for only where they are the window systems Qt runs on (Linux and the
# other Unix-like systems but macOS). Elsewhere, Windows above all, none of their libraries or
# headers is taken even where a cross build could see the host's: the window layer's X11 and
# Wayland code is left out, and so are the X11 tests and the start-up benchmark.
#
# On X11 the window layer talks to the X server for what Qt does not offer (the taskbar hint, the
# frame extents before mapping); the X11 tests and the start-up benchmark talk to it as a window
# manager's client would. Zorvil::xcb is the X client library where it is installed; without it
# the program still builds, and the X11 tests and benchmarks are left out. Zorvil::xcb_damage is
# the DAMAGE extension's client library, for the start-up benchmark's screen watcher.

if(UNIX AND NOT APPLE)
    set(ZORVIL_X11_AND_WAYLAND_PLATFORMS ON)
else()
    set(ZORVIL_X11_AND_WAYLAND_PLATFORMS OFF)
endif()

# On Windows the window layer talks to Windows itself (user32) for what Qt does not offer: the
# application window that owns the program's windows, the frame metrics, the message box.
# Zorvil::windows is that library.
if(WIN32)
    add_library(Zorvil::windows INTERFACE IMPORTED)
    target_link_libraries(Zorvil::windows INTERFACE user32)
    target_compile_definitions(Zorvil::windows INTERFACE ZORVIL_HAVE_WINDOWS)
endif()

if(ZORVIL_X11_AND_WAYLAND_PLATFORMS)
    find_library(ZORVIL_XCB_LIBRARY xcb)
    find_path(ZORVIL_XCB_INCLUDE_DIR xcb/xcb.h)
endif()
if(ZORVIL_XCB_LIBRARY AND ZORVIL_XCB_INCLUDE_DIR)
    set(ZORVIL_HAVE_X11 ON)
    add_library(Zorvil::xcb INTERFACE IMPORTED)
    target_include_directories(Zorvil::xcb INTERFACE ${ZORVIL_XCB_INCLUDE_DIR})
    target_link_libraries(Zorvil::xcb INTERFACE ${ZORVIL_XCB_LIBRARY})
    target_compile_definitions(Zorvil::xcb INTERFACE ZORVIL_HAVE_XCB)

    find_library(ZORVIL_XCB_DAMAGE_LIBRARY xcb-damage)
    find_path(ZORVIL_XCB_DAMAGE_INCLUDE_DIR xcb/damage.h)
    if(ZORVIL_XCB_DAMAGE_LIBRARY AND ZORVIL_XCB_DAMAGE_INCLUDE_DIR)
        add_library(Zorvil::xcb_damage INTERFACE IMPORTED)
        target_include_directories(Zorvil::xcb_damage INTERFACE ${ZORVIL_XCB_DAMAGE_INCLUDE_DIR})
        target_link_libraries(Zorvil::xcb_damage INTERFACE ${ZORVIL_XCB_DAMAGE_LIBRARY}
                                                           Zorvil::xcb)
    endif()
else()
    set(ZORVIL_HAVE_X11 OFF)
    if(ZORVIL_X11_AND_WAYLAND_PLATFORMS)
        message(STATUS "libxcb not found: no X11 window hints, X11 tests or start-up benchmark")
    endif()
endif()

# On Wayland an answered error box is taken off the screen at once, and the program's keys to its
# windows ask the compositor for the keyboard as it lets them (xdg_activation_v1), on the objects
# that Qt's native interface hands out (declared in Qt's private GUI headers, Debian's
# qt6-base-private-dev). Zorvil::wayland is the Wayland client library (libwayland-dev) with Qt's
# private headers; the protocols' code is generated from their XML (wayland-protocols) by
# wayland-scanner (libwayland-bin). Without the Wayland back end the program still builds, on a
# compositor that fades closing windows out (Weston) a key typed right after answering the box is
# lost, and the keys move the keyboard only where Qt's own request does. As that changes what the
# operator gets, a build for X11 and Wayland has the back end unless ZORVIL_WAYLAND_BACK_END is
# turned off; a missing part stops the configuration and names it.
if(ZORVIL_X11_AND_WAYLAND_PLATFORMS)
    option(ZORVIL_WAYLAND_BACK_END "Build the Wayland back end of the window layer" ON)
endif()
if(ZORVIL_X11_AND_WAYLAND_PLATFORMS AND ZORVIL_WAYLAND_BACK_END)
    set(zorvil_wayland_missing)
    find_library(ZORVIL_WAYLAND_CLIENT_LIBRARY wayland-client)
    find_path(ZORVIL_WAYLAND_CLIENT_INCLUDE_DIR wayland-client-protocol.h)
    if(NOT ZORVIL_WAYLAND_CLIENT_LIBRARY OR NOT ZORVIL_WAYLAND_CLIENT_INCLUDE_DIR)
        list(APPEND zorvil_wayland_missing "the Wayland client library (libwayland-dev)")
    endif()
    find_program(ZORVIL_WAYLAND_SCANNER wayland-scanner)
    if(NOT ZORVIL_WAYLAND_SCANNER)
        list(APPEND zorvil_wayland_missing "wayland-scanner (libwayland-bin)")
    endif()
    find_path(ZORVIL_WAYLAND_PROTOCOLS_DIR staging/xdg-activation/xdg-activation-v1.xml
              PATHS /usr/share/wayland-protocols ${CMAKE_INSTALL_FULL_DATADIR}/wayland-protocols)
    if(NOT ZORVIL_WAYLAND_PROTOCOLS_DIR)
        list(APPEND zorvil_wayland_missing "the protocols' XML (wayland-protocols)")
    endif()
    # From Qt 6.10 on the private headers are a component of their own; before, Qt6::Gui brings
    # them.
    find_package(Qt6 QUIET OPTIONAL_COMPONENTS GuiPrivate)
    if(TARGET Qt6::GuiPrivate)
        get_target_property(zorvil_qt_gui_private_dirs Qt6::GuiPrivate
                            INTERFACE_INCLUDE_DIRECTORIES)
        find_path(ZORVIL_QT_NATIVE_INTERFACE_DIR qpa/qplatformnativeinterface.h
                  PATHS ${zorvil_qt_gui_private_dirs} NO_DEFAULT_PATH)
    endif()
    if(NOT ZORVIL_QT_NATIVE_INTERFACE_DIR)
        list(APPEND zorvil_wayland_missing "Qt's private GUI headers (qt6-base-private-dev)")
    endif()
    if(zorvil_wayland_missing)
        list(JOIN zorvil_wayland_missing ", " zorvil_wayland_missing)
        message(FATAL_ERROR "The Wayland back end needs ${zorvil_wayland_missing}: install it "
                            "(scripts/packages.sh lists the packages) or configure with "
                            "-DZORVIL_WAYLAND_BACK_END=OFF to build without it.")
    endif()
    add_library(Zorvil::wayland INTERFACE IMPORTED)
    target_include_directories(Zorvil::wayland INTERFACE ${ZORVIL_WAYLAND_CLIENT_INCLUDE_DIR})
    target_link_libraries(Zorvil::wayland INTERFACE Qt6::GuiPrivate
                                                    ${ZORVIL_WAYLAND_CLIENT_LIBRARY})
endif()
