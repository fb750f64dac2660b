# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT

# Includes run down the layers only: a file includes its own folder's headers and those of the
# layers below it, never one above (docs/architecture.md). The build checks it. Each layer's
# target is its own include folder, a tree under the build folder that holds links to that
# target's headers alone, at their paths in the source tree; nothing has the source root as an
# include folder. A file so finds the headers of its own target and of the targets it links, and
# an include that runs the wrong way, or past a layer it does not link, fails to build.
#
# zorvil_layer(<target>) gives a target, all of whose sources are listed, its include folder.
function(zorvil_layer target)
    set(root ${PROJECT_BINARY_DIR}/layers/${target})
    file(REMOVE_RECURSE ${root})
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.h$")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE
                   OUTPUT_VARIABLE absolute)
        cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY ${PROJECT_SOURCE_DIR}
                   OUTPUT_VARIABLE relative)
        cmake_path(GET relative PARENT_PATH folder)
        file(MAKE_DIRECTORY ${root}/${folder})
        file(CREATE_LINK ${absolute} ${root}/${relative} SYMBOLIC COPY_ON_ERROR)
    endforeach()
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
endfunction()
