# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT

# The program's icon: one drawing, packaging/icons/<app id>.svg, rendered at build time into the
# PNG sizes that window managers, taskbars and icon themes ask for. Everything that shows the icon
# takes it from these renderings or from the SVG itself: the windows' icon (built into the
# program, app/), the icon theme's sizes (packaging/), the Windows program's icon resource.
#
# rsvg-convert (Debian librsvg2-bin) renders them; in a cross build it runs on the build machine.

set(ZORVIL_ICON_SVG ${PROJECT_SOURCE_DIR}/packaging/icons/${ZORVIL_APP_ID}.svg)
# The icon theme's usual sizes, and Windows' (16 to 256).
set(ZORVIL_ICON_SIZES 16 24 32 48 64 128 256)
# The sizes each window carries for the window manager (_NET_WM_ICON on X11): title bars and
# taskbars draw 16 to 24 pixels, task switchers up to 64. Each size is converted for every
# window's icon property at start-up: with 128 and 256 too the program took some 13 ms more CPU
# time until its main window was mapped (bench/startup.sh under openbox), with these five some 2.5.
set(ZORVIL_WINDOW_ICON_SIZES 16 24 32 48 64)

find_program(ZORVIL_RSVG_CONVERT rsvg-convert REQUIRED)

# zorvil_render_program_icon(<variable> SIZES <size>...)
# Adds the build rules that render the icon at each size into icons/ of the calling folder's build
# folder, as <app id>-<size>.png, and sets <variable> to those files, in the order of the sizes.
# CMake builds a custom command's output only for the targets of the folder that adds the
# command: call it in the folder whose target uses the files.
function(zorvil_render_program_icon variable)
    cmake_parse_arguments(ARG "" "" "SIZES" ${ARGN})
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/icons)
    set(files "")
    # A size another call has already rendered in this folder keeps its one rule.
    get_property(rendered DIRECTORY PROPERTY ZORVIL_RENDERED_ICON_SIZES)
    foreach(size IN LISTS ARG_SIZES)
        set(png ${folder}/${ZORVIL_APP_ID}-${size}.png)
        list(APPEND files ${png})
        if(size IN_LIST rendered)
            continue()
        endif()
        set_property(DIRECTORY APPEND PROPERTY ZORVIL_RENDERED_ICON_SIZES ${size})
        add_custom_command(
            OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
            COMMAND ${ZORVIL_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${ZORVIL_ICON_SVG}
            DEPENDS ${ZORVIL_ICON_SVG}
            COMMENT "Rendering the program icon at ${size}x${size}"
            VERBATIM)
    endforeach()
    set(${variable} ${files} PARENT_SCOPE)
endfunction()
