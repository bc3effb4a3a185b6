# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The package's changelog (debian/changelog in the build folder): the entries
# of the releases, kept by hand in debian/changelog, below an entry of this
# build's own when its version is not the newest release's (a snapshot
# between releases), so that the changelog's first entry is always the
# package's version, as dpkg and lintian read it.

file(READ ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog kit_changelog)
string(REGEX MATCH "^[a-z0-9.+-]+ \\(([^)]+)\\)" kit_changelog_head "${kit_changelog}")
if(NOT CMAKE_MATCH_1 STREQUAL KIT_VERSION)
    if(KIT_COMMIT)
        set(kit_build_of "commit ${KIT_COMMIT}")
    else()
        set(kit_build_of "a tree without git history")
    endif()
    string(PREPEND kit_changelog "${KIT_PACKAGE_NAME} (${KIT_VERSION}) unstable; urgency=medium

  * Build of ${kit_build_of}, on the way to ${PROJECT_VERSION}: what is new
    since the last release is in NEWS.

 -- ${KIT_MAINTAINER}  ${KIT_RELEASE_TIME_RFC2822}

")
endif()
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.new "${kit_changelog}")
file(COPY_FILE ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.new ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog
    ONLY_IF_DIFFERENT)
