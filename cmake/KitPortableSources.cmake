# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
# kit_add_portability_test(<name> <target>...)
#
# A test that the sources of the named targets (the windows and the
# programs) include no POSIX header: they are to build for Windows as they
# are, with Qt as their only window to the system. The system-specific code
# lives in the Qt-free libraries, which the Windows build compiles and tests.
function(kit_add_portability_test name)
    set(files "")
    foreach(target IN LISTS ARGN)
        get_target_property(sources ${target} SOURCES)
        get_target_property(folder ${target} SOURCE_DIR)
        foreach(source IN LISTS sources)
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${folder}")
            cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${source}" ours)
            if(ours AND source MATCHES "\\.(cpp|h)$")
                list(APPEND files "${source}")
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES files)
    string(REPLACE ";" "|" files "${files}")
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} "-DFILES=${files}" -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
endfunction()

# Run as a script: fails naming every POSIX header that FILES include.
if(CMAKE_SCRIPT_MODE_FILE AND DEFINED FILES)
    string(REPLACE "|" ";" files "${FILES}")
    set(posix "unistd|fcntl|dlfcn|pthread|spawn|signal|termios|pwd|grp|poll|dirent|syslog|sys/[a-z_/]+")
    set(found "")
    foreach(file IN LISTS files)
        file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*<(${posix})\\.h>")
        foreach(line IN LISTS includes)
            string(STRIP "${line}" line)
            string(APPEND found "\n  ${file}: ${line}")
        endforeach()
    endforeach()
    if(found)
        message(FATAL_ERROR "POSIX headers in sources that must build for Windows:${found}")
    endif()
    list(LENGTH files count)
    message(STATUS "${count} sources, no POSIX header")
endif()
