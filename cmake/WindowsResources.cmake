# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT

# Zorvil.exe's Windows resources: the program's icon, rendered at build time from the SVG the
# desktop entry uses at the sizes Windows asks for (rsvg-convert, Debian librsvg2-bin) and packed
# into an .ico (icotool, Debian icoutils); its manifest; and its version information, from the
# project's version. packaging/windows/ has the templates; the installer takes the same icon.
#
# ZORVIL_WINDOWS_ICON is the icon's path in the build. zorvil_add_windows_resources(target) gives
# the target these resources, compiled by the MinGW resource compiler.

set(ZORVIL_WINDOWS_ICON ${PROJECT_BINARY_DIR}/packaging/windows/Zorvil.ico)
# The version as Windows writes it, in four parts; and the licence's copyright line, as Windows
# shows one. The installer's version information has them too.
set(ZORVIL_VERSION_FOUR ${PROJECT_VERSION}.0)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE zorvil_copyright REGEX "^Copyright \\(c\\) "
     LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright \\(c\\) " "© " ZORVIL_COPYRIGHT "${zorvil_copyright}")

function(zorvil_add_windows_resources target)
    find_program(ZORVIL_RSVG_CONVERT rsvg-convert REQUIRED)
    find_program(ZORVIL_ICOTOOL icotool REQUIRED)
    set(svg ${PROJECT_SOURCE_DIR}/packaging/icons/${ZORVIL_APP_ID}.svg)
    set(out ${PROJECT_BINARY_DIR}/packaging/windows)

    # The sizes Explorer, the title bars, the taskbar and the Start menu ask for at 100% to 200%;
    # the largest is kept as PNG, as Windows reads it, the others as bitmaps.
    set(render_commands)
    set(bitmaps)
    foreach(size 16 20 24 32 40 48 64 256)
        set(png ${out}/icon-${size}.png)
        list(APPEND render_commands COMMAND ${ZORVIL_RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
             ${svg})
        if(size EQUAL 256)
            list(APPEND bitmaps --raw=${png})
        else()
            list(APPEND bitmaps ${png})
        endif()
    endforeach()
    add_custom_command(OUTPUT ${ZORVIL_WINDOWS_ICON}
                       ${render_commands}
                       COMMAND ${ZORVIL_ICOTOOL} -c -o ${ZORVIL_WINDOWS_ICON} ${bitmaps}
                       DEPENDS ${svg}
                       COMMENT "Rendering the program's icon for Windows")

    string(REPLACE "." "," ZORVIL_VERSION_COMMAS "${ZORVIL_VERSION_FOUR}")
    set(ZORVIL_EXE_NAME ${target}${CMAKE_EXECUTABLE_SUFFIX})
    set(ZORVIL_WINDOWS_MANIFEST ${out}/Zorvil.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/Zorvil.manifest.in
                   ${ZORVIL_WINDOWS_MANIFEST} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/Zorvil.rc.in ${out}/Zorvil.rc @ONLY)

    target_sources(${target} PRIVATE ${out}/Zorvil.rc)
    # The resource compiler reads the icon and the manifest: they are built, and rebuilt, first.
    set_source_files_properties(${out}/Zorvil.rc PROPERTIES
                                OBJECT_DEPENDS "${ZORVIL_WINDOWS_ICON};${ZORVIL_WINDOWS_MANIFEST}")
endfunction()
