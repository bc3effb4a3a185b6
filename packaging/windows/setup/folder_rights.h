// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "setup_log.h"

#include <string>

// The test folder's owner and rights. Owner: Administrators, on the folder
// and everything in it. Administrators and the system: full control; the
// keeper's service and the teachers' group: modify (read, write, delete);
// Users: only passing through the folder itself (a pupil's test starts in
// it), nothing on its files. The access lists are protected: nothing of the
// parent folder's reaches them.
namespace setup {

// The security descriptors as SDDL, with the teachers' group's SID.
std::wstring folderSddl(const std::wstring &teachersSid);
std::wstring fileSddl(const std::wstring &teachersSid);
// The teachers' Start-menu entry for the folder: read by the teachers, not
// shown to anyone else.
std::wstring shortcutSddl(const std::wstring &teachersSid);

// Whether the folder belongs to Administrators, the system, the keeper's
// service or the administrator running the setup: an owner may always
// rewrite an object's rights, so a folder a pupil made himself is refused,
// the log says whose it is and why. What is inside is given to
// Administrators whoever owns it (a teacher owns the t1.txt he saved).
bool ownerIsTrusted(const std::wstring &folder, Log &log);

// Sets the owner and the rights on the folder and, recursively, everything
// in it, and reads them back into the log.
bool setFolderRights(const std::wstring &folder, const std::wstring &teachersSid, Log &log);

// Sets `sddl` on one file or folder and logs what was asked and read back.
bool setSecurity(const std::wstring &path, const std::wstring &sddl, Log &log);

} // namespace setup
