# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The kit's libraries and programs, each made by one helper that also
# registers it everywhere the build must know of it:
#
#   kit_add_library(<target> [QT] <source>...)
#   kit_add_program(<target> SOURCES <source>... [OUTPUT_NAME <name>] [ICON <icon>]
#                   [PICTURES <picture>...] [SYSTEM_SPECIFIC])
#   kit_add_helper_program(<target> SOURCES <source>... OUTPUT_NAME <name>)
#   kit_add_benchmark(<target> [QT] <source>...)
#
# and, once every folder is added, kit_add_tree_tests() for the tests that
# look at the whole tree. What the helpers register, as global properties:
#
#   KIT_SOURCE_FOLDERS   the top folders of the sources (atlas, common, ...),
#                        whose C++ files must follow .clang-format
#   KIT_WINDOWS_TARGETS  the windows and programs, whose sources must build
#                        for Windows as they are (no POSIX header)
#   KIT_PROGRAMS         what an installation puts into the programs' folder

# Warnings for the kit's own targets only; Qt's generated code is left alone.
function(kit_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /utf-8 $<$<BOOL:${KIT_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
            $<$<BOOL:${KIT_WERROR}>:-Werror>)
    endif()
endfunction()

# Records the top folder of the current source folder ("atlas" for
# atlas/tests) among the folders the formatting test reads.
function(kit_register_source_folder)
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REGEX REPLACE "/.*" "" folder "${folder}")
    get_property(folders GLOBAL PROPERTY KIT_SOURCE_FOLDERS)
    if(NOT folder IN_LIST folders)
        set_property(GLOBAL APPEND PROPERTY KIT_SOURCE_FOLDERS "${folder}")
    endif()
endfunction()

# A static library. Plain (without QT) it knows nothing of Qt: the Qt code
# generators stay off, its public headers are in include/ and its own in src/.
# With QT it is built with Qt's tools, its headers sit beside its sources in
# src/ (the windows), and its sources must build for Windows as they are.
function(kit_add_library target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "" "")
    if(arg_QT)
        qt_add_library(${target} STATIC ${arg_UNPARSED_ARGUMENTS})
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/src)
            target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
        endif()
        set_property(GLOBAL APPEND PROPERTY KIT_WINDOWS_TARGETS ${target})
    else()
        add_library(${target} STATIC ${arg_UNPARSED_ARGUMENTS})
        target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/src)
            target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
        endif()
        target_compile_features(${target} PUBLIC cxx_std_17)
        set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    endif()
    kit_warnings(${target})
    kit_register_source_folder()
endfunction()

# A program with a window, built into the programs' folder (bin/ of the
# build) and installed into the installation's. ICON and PICTURES embed its
# icon and the pictures it shows. ENTRY names its desktop entry
# (packaging/<entry>.desktop.in), whose Russian name is the program's
# wherever it is installed. SYSTEM_SPECIFIC marks a program that is built for
# one system alone and so may use that system's headers.
function(kit_add_program target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "SYSTEM_SPECIFIC" "OUTPUT_NAME;ICON;ENTRY" "SOURCES;PICTURES")
    qt_add_executable(${target} ${arg_SOURCES})
    set_target_properties(${target} PROPERTIES
        WIN32_EXECUTABLE TRUE
        RUNTIME_OUTPUT_DIRECTORY ${KIT_PROGRAM_DIR})
    if(arg_OUTPUT_NAME)
        set_target_properties(${target} PROPERTIES OUTPUT_NAME ${arg_OUTPUT_NAME})
    endif()
    kit_warnings(${target})
    if(arg_PICTURES)
        kit_add_pictures(${target} ${arg_PICTURES})
    endif()
    if(arg_ENTRY)
        set_target_properties(${target} PROPERTIES KIT_DESKTOP_ENTRY ${arg_ENTRY})
        kit_add_desktop_entry_name(${target} ${arg_ENTRY})
    endif()
    if(arg_ICON)
        kit_add_icon(${target} ${arg_ICON})
        if(COMMAND kit_add_windows_resources)
            kit_add_windows_resources(${target} ${arg_ICON})
        endif()
    endif()
    if(NOT arg_SYSTEM_SPECIFIC)
        set_property(GLOBAL APPEND PROPERTY KIT_WINDOWS_TARGETS ${target})
    endif()
    set_property(GLOBAL APPEND PROPERTY KIT_PROGRAMS ${target})
    kit_register_source_folder()
    if(WIN32 AND KIT_BUILD_TESTS)
        # Once the folder has given the program its libraries; a deferred
        # call reads variables when it runs, so the values are written in.
        cmake_language(EVAL CODE "cmake_language(DEFER CALL kit_add_program_probe ${target}
            SOURCES ${arg_SOURCES} PICTURES ${arg_PICTURES})")
    endif()
endfunction()

# Embeds the name of the program's desktop entry as the Qt resource
# :/kit/desktop-entry, which the platform layer announces as the program's
# application id: the desktop matches the windows to the entry by it.
function(kit_add_desktop_entry_name target entry)
    if(NOT EXISTS "${PROJECT_SOURCE_DIR}/packaging/${entry}.desktop.in")
        message(FATAL_ERROR "kit_add_program(${target}): no desktop entry packaging/${entry}.desktop.in")
    endif()
    set(file "${CMAKE_CURRENT_BINARY_DIR}/${target}-desktop-entry")
    file(CONFIGURE OUTPUT "${file}" CONTENT "${entry}" @ONLY)
    set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS desktop-entry)
    qt_add_resources(${target} kit_desktop_entry PREFIX /kit FILES "${file}")
endfunction()

# A program without a window and without Qt, which a program of the kit
# starts: built into the programs' folder beside it, installed with it, and
# shipped beside it in the Windows zip and installer.
function(kit_add_helper_program target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "OUTPUT_NAME" "SOURCES")
    add_executable(${target} ${arg_SOURCES})
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME ${arg_OUTPUT_NAME}
        RUNTIME_OUTPUT_DIRECTORY ${KIT_PROGRAM_DIR}
        AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    kit_warnings(${target})
    # On Windows the manifest and the version data every program carries.
    if(COMMAND kit_add_windows_resources)
        kit_add_windows_resources(${target} "")
    endif()
    set_property(GLOBAL APPEND PROPERTY KIT_PROGRAMS ${target})
    kit_register_source_folder()
endfunction()

# <program>_probe: the program's test build for the tests under Wine, the
# same sources and libraries with a transcript of the texts its labels show
# (common/testing/transcript.cpp), which the tests read in place of the
# accessibility tree that Wine does not give them.
function(kit_add_program_probe target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;PICTURES")
    qt_add_executable(${target}_probe ${arg_SOURCES} ${PROJECT_SOURCE_DIR}/common/testing/transcript.cpp)
    # Beside the program, where the helpers it starts are (kit_add_helper_program).
    set_target_properties(${target}_probe PROPERTIES WIN32_EXECUTABLE TRUE RUNTIME_OUTPUT_DIRECTORY ${KIT_PROGRAM_DIR})
    # The program's own libraries; Qt's plugins the probe is given by Qt.
    get_target_property(libraries ${target} LINK_LIBRARIES)
    list(FILTER libraries EXCLUDE REGEX "^\\$<")
    target_link_libraries(${target}_probe PRIVATE ${libraries})
    kit_warnings(${target}_probe)
    if(arg_PICTURES)
        kit_add_pictures(${target}_probe ${arg_PICTURES})
    endif()
endfunction()

# A program that measures, kept in the build folder: built with Qt's tools
# with QT, plain otherwise; never installed.
function(kit_add_benchmark target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "" "")
    if(arg_QT)
        qt_add_executable(${target} ${arg_UNPARSED_ARGUMENTS})
    else()
        add_executable(${target} ${arg_UNPARSED_ARGUMENTS})
    endif()
    kit_warnings(${target})
    kit_register_source_folder()
endfunction()

# The tests of the whole tree, from what the helpers registered.
function(kit_add_tree_tests)
    # They look at the sources, once, in the native build.
    if(NOT KIT_BUILD_TESTS OR NOT KIT_WITH_QT OR CMAKE_CROSSCOMPILING)
        return()
    endif()
    get_property(windows GLOBAL PROPERTY KIT_WINDOWS_TARGETS)
    include(${PROJECT_SOURCE_DIR}/cmake/KitPortableSources.cmake)
    kit_add_portability_test(platform.windows_use_no_posix_header ${windows})

    # The tree keeps one layout (.clang-format at the root): a source that
    # clang-format would change fails the check.
    find_program(KIT_CLANG_FORMAT NAMES clang-format-14 clang-format)
    if(NOT KIT_CLANG_FORMAT)
        return()
    endif()
    get_property(folders GLOBAL PROPERTY KIT_SOURCE_FOLDERS)
    set(patterns "")
    foreach(folder IN LISTS folders)
        list(APPEND patterns ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    endforeach()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE ${PROJECT_SOURCE_DIR}
        ${patterns})
    add_test(NAME tree.sources_follow_clang_format
        COMMAND ${KIT_CLANG_FORMAT} --dry-run -Werror --style=file ${sources}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    # `cmake --build build --target format` applies the layout to the same files.
    add_custom_target(format
        COMMAND ${KIT_CLANG_FORMAT} -i --style=file ${sources}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        VERBATIM)
endfunction()
