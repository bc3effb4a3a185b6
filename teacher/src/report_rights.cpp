// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/report_rights.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <system_error>

namespace teacher {

// The mode starts as read and write for the owner; group reading is added only for a file directly
// in the test folder. On Windows the call does nothing.
void narrowReportRights(
    int descriptor, const std::filesystem::path &file, const std::filesystem::path &testFolder)
{
#ifdef _WIN32
    (void)descriptor;
    (void)file;
    (void)testFolder;
#else
    mode_t mode = S_IRUSR | S_IWUSR;
    std::error_code error;
    struct stat folderState
    {
    };
    // A uid of -1 keeps the owner. Group reading waits for fchown to succeed: otherwise it would
    // go to whatever group the file had.
    if (std::filesystem::equivalent(file.parent_path(), testFolder, error) && !error
        && ::stat(testFolder.c_str(), &folderState) == 0
        && ::fchown(descriptor, static_cast<uid_t>(-1), folderState.st_gid) == 0)
        mode |= S_IRGRP;
    ::fchmod(descriptor, mode);
#endif
}

} // namespace teacher
