# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT

# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 compilers, the posix thread model
# (g++-mingw-w64-x86-64-posix). scripts/windows.sh builds Qt for Windows with it, from a copy kept
# beside that Qt; Qt's own toolchain file (lib/cmake/Qt6/qt.toolchain.cmake) loads that copy in
# turn, so the program is built the same way.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZORVIL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZORVIL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZORVIL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZORVIL_MINGW_TRIPLET}-windres)
# The binutils' objdump, which reads the DLLs a Windows program imports; CMake does not look for
# it by itself for this target.
find_program(CMAKE_OBJDUMP ${ZORVIL_MINGW_TRIPLET}-objdump REQUIRED)

# Libraries and headers only from the MinGW-w64 tree (and the prefixes named to CMake), never the
# host's: Linux's X11 or Wayland headers must not be taken for Windows ones. Programs to run at
# build time are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${ZORVIL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
