# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT

# Where a Windows build finds the DLLs its programs load: Qt's, and the MinGW-w64 runtime's (the
# C++ library, the GCC support library, the POSIX threads). The installer takes those that
# Zorvil.exe and its plugins import from here (packaging/), and the tests run under Wine with
# them on the DLL search path (tests/windows/).
#
# ZORVIL_WINDOWS_DLL_DIRS lists these folders. ZORVIL_WINDOWS_SYSTEM_DLL_DIR is where Wine keeps
# its own builds of Windows' system DLLs (kernel32.dll and the like), where it is installed: the
# installer finds them there to know them for the system's and leave them out, as on Windows
# they would be found in System32.

set(ZORVIL_WINDOWS_DLL_DIRS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
foreach(runtime_dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime_dll}
                    OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${runtime_path}" OR NOT EXISTS "${runtime_path}")
        message(FATAL_ERROR "The compiler does not know where ${runtime_dll} is")
    endif()
    get_filename_component(runtime_dir "${runtime_path}" DIRECTORY)
    list(APPEND ZORVIL_WINDOWS_DLL_DIRS "${runtime_dir}")
endforeach()
list(REMOVE_DUPLICATES ZORVIL_WINDOWS_DLL_DIRS)

# CMake looks the imported DLLs up by their names in lower case, as Windows' file names are
# case-insensitive; Linux's are not, and Qt's DLLs are named Qt6Core.dll and the like. The
# folder ZORVIL_WINDOWS_DLL_ALIAS_DIR holds a link under the lower-case name to each DLL whose
# name has capitals, through which CMake finds them; the links themselves are not installed.
set(ZORVIL_WINDOWS_DLL_ALIAS_DIR ${PROJECT_BINARY_DIR}/windows-dll-aliases)
file(REMOVE_RECURSE ${ZORVIL_WINDOWS_DLL_ALIAS_DIR})
file(MAKE_DIRECTORY ${ZORVIL_WINDOWS_DLL_ALIAS_DIR})
foreach(dir IN LISTS ZORVIL_WINDOWS_DLL_DIRS)
    file(GLOB dlls RELATIVE ${dir} ${dir}/*.dll)
    foreach(dll IN LISTS dlls)
        string(TOLOWER ${dll} alias)
        if(NOT alias STREQUAL dll AND NOT EXISTS ${ZORVIL_WINDOWS_DLL_ALIAS_DIR}/${alias})
            file(CREATE_LINK ${dir}/${dll} ${ZORVIL_WINDOWS_DLL_ALIAS_DIR}/${alias} SYMBOLIC)
        endif()
    endforeach()
endforeach()

find_path(ZORVIL_WINDOWS_SYSTEM_DLL_DIR kernel32.dll
          PATHS /usr/lib/x86_64-linux-gnu/wine/x86_64-windows /usr/lib/wine/x86_64-windows
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
