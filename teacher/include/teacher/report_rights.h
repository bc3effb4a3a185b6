// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>

namespace teacher {

// A report holds every pupil's result: the file being written under
// `descriptor`, to become `file`, is made readable by its owner alone, and
// in the test folder by the folder's group as well (the teachers who share
// it), never by every account, whatever the umask says. Where the group
// cannot be given, the owner alone. Nothing is done on Windows, where the
// file takes the rights of the teacher's folder.
void narrowReportRights(
    int descriptor, const std::filesystem::path &file, const std::filesystem::path &testFolder);

} // namespace teacher
