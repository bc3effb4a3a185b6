# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
# GoogleTest for the kit's tests: the installed one, or, for a cross-build,
# one built here from its sources (Debian's googletest package), since the
# installed libraries are for the build machine.
if(CMAKE_CROSSCOMPILING)
    set(KIT_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources, built with the tests")
    if(NOT EXISTS ${KIT_GTEST_SOURCE_DIR}/CMakeLists.txt)
        message(FATAL_ERROR "No GoogleTest sources in ${KIT_GTEST_SOURCE_DIR} (Debian: the googletest package)")
    endif()
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${KIT_GTEST_SOURCE_DIR} googletest EXCLUDE_FROM_ALL SYSTEM)
    # The tests run through CMAKE_CROSSCOMPILING_EMULATOR; they are listed
    # when CTest starts, so that building needs no emulator.
    set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
else()
    find_package(GTest REQUIRED)
endif()
include(GoogleTest)
