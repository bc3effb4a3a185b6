# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The one version every build carries: the package's, the metainfo release
# with its date, the programs' own and the Windows resource's all read it from
# here. PROJECT_VERSION (the top CMakeLists.txt) is the release being
# prepared. A checkout of its tag v<PROJECT_VERSION> is that release; any other
# commit is a snapshot on the way to it, <PROJECT_VERSION>~git<N>.<commit>,
# where N counts the commits up to it. So each later commit installs over the
# one before, the release over all its snapshots, and a snapshot over the
# release before (1.0 < 1.1~git80.1a2b3c4d < 1.1~git81.5e6f7a8b < 1.1).
#
# Sets:
#   KIT_VERSION              the version, as above
#   KIT_VERSION_BUILD        N (0 for a release)
#   KIT_COMMIT_COUNT         the commits up to this one, for a release too (0
#                            when unknown): Windows orders versions by
#                            numbers alone, and this one grows with every
#                            commit, past a release's tag
#   KIT_SOURCE_DATE_EPOCH    the commit's time, in seconds since 1970: every
#                            date in the build is this one, so two builds of
#                            one commit give the same bytes
#   KIT_RELEASE_DATE         that day, YYYY-MM-DD (UTC)
#   KIT_RELEASE_TIME_RFC2822 that time as a changelog writes it
#   KIT_COMMIT               the commit's short name (empty without git)
#
# The version and the time are also written to kit-version and
# kit-source-date-epoch in the build folder, for ./kit.
#
# A copy without git history (an exported tree) is given its version and
# time: -DKIT_VERSION=... -DKIT_SOURCE_DATE_EPOCH=...

find_package(Git QUIET)

function(kit_git out)
    if(NOT GIT_FOUND)
        set(${out} "" PARENT_SCOPE)
        return()
    endif()
    execute_process(COMMAND ${GIT_EXECUTABLE} ${ARGN}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE failed ERROR_QUIET)
    if(failed)
        set(value "")
    endif()
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Given with -D, these are kept; left empty, they are read from git on every
# configure (./kit configures before each build), so a new commit gets its
# new version.
set(KIT_VERSION "" CACHE STRING "The kit's version (empty: read from git)")
set(KIT_SOURCE_DATE_EPOCH "" CACHE STRING "The time of every date in the build (empty: the commit's)")

kit_git(KIT_COMMIT rev-parse --short=8 HEAD)
if(KIT_VERSION)
    string(REGEX MATCH "~git([0-9]+)\\." kit_match "${KIT_VERSION}")
    set(KIT_VERSION_BUILD 0)
    if(CMAKE_MATCH_1)
        set(KIT_VERSION_BUILD ${CMAKE_MATCH_1})
    endif()
elseif(KIT_COMMIT)
    kit_git(kit_release_tag tag --points-at HEAD --list v${PROJECT_VERSION})
    if(kit_release_tag)
        set(KIT_VERSION ${PROJECT_VERSION})
        set(KIT_VERSION_BUILD 0)
    else()
        kit_git(KIT_VERSION_BUILD rev-list --count HEAD)
        set(KIT_VERSION ${PROJECT_VERSION}~git${KIT_VERSION_BUILD}.${KIT_COMMIT})
        kit_git(kit_shallow rev-parse --is-shallow-repository)
        if(kit_shallow STREQUAL "true")
            message(WARNING "A shallow clone counts only the commits it holds: its version "
                "(${KIT_VERSION}) may not install over an older one. Fetch the whole history "
                "(git fetch --unshallow).")
        endif()
    endif()
else()
    message(STATUS "No git history: the version is ${PROJECT_VERSION} (give another with -DKIT_VERSION=...)")
    set(KIT_VERSION ${PROJECT_VERSION})
    set(KIT_VERSION_BUILD 0)
endif()

set(KIT_COMMIT_COUNT ${KIT_VERSION_BUILD})
if(KIT_COMMIT_COUNT EQUAL 0 AND KIT_COMMIT)
    kit_git(KIT_COMMIT_COUNT rev-list --count HEAD)
endif()
if(NOT KIT_COMMIT_COUNT)
    set(KIT_COMMIT_COUNT 0)
endif()

if(NOT KIT_SOURCE_DATE_EPOCH)
    kit_git(KIT_SOURCE_DATE_EPOCH log -1 --format=%ct HEAD)
    if(NOT KIT_SOURCE_DATE_EPOCH AND DEFINED ENV{SOURCE_DATE_EPOCH})
        set(KIT_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
    endif()
    if(NOT KIT_SOURCE_DATE_EPOCH)
        string(TIMESTAMP KIT_SOURCE_DATE_EPOCH "%s" UTC)
    endif()
endif()

# string(TIMESTAMP) writes the time SOURCE_DATE_EPOCH holds.
set(kit_saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${KIT_SOURCE_DATE_EPOCH})
string(TIMESTAMP KIT_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP KIT_RELEASE_TIME_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${kit_saved_epoch}")

file(WRITE ${PROJECT_BINARY_DIR}/kit-version "${KIT_VERSION}\n")
file(WRITE ${PROJECT_BINARY_DIR}/kit-source-date-epoch "${KIT_SOURCE_DATE_EPOCH}\n")
message(STATUS "Version ${KIT_VERSION} of ${KIT_RELEASE_DATE}")
