// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "setup_log.h"

#include <string>
#include <vector>

namespace setup {

inline constexpr wchar_t kTeachersGroup[] = L"Учителя биологии";

// The local group of the teachers, made unless it is there, with the
// accounts given added to it: its SID, or empty (the reason logged).
std::wstring teachersGroup(const std::vector<std::wstring> &members, Log &log);

// Administrators' privileges the rights need (taking and giving ownership).
bool enablePrivileges(Log &log);

// The machine's record of the installation the service reads (HKLM).
bool recordValue(const wchar_t *name, const std::wstring &value, Log &log);
bool removeValue(const wchar_t *name, Log &log);

// The keeper's service: registered (or brought up to date) to run
// "<program folder>\test-keeper.exe --service" on demand under its virtual
// account, startable and queryable by interactive users, then started and
// waited for.
bool installService(const std::wstring &programFolder, Log &log);
// Stopped and waited for; a service that is not there is no failure.
bool stopService(Log &log);
bool removeService(Log &log);

} // namespace setup
