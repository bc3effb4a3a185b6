// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The keeper as a Windows service, as the installed kit runs it: one
// process under its own virtual account (NT SERVICE\FrogKitKeeper), started
// on demand, serving each window over a named pipe that only the users
// signed in at this computer may open. It opens only the files of the test
// folder the installation recorded in the machine's registry (where only
// administrators write): neither a pupil nor his window can point it at
// another folder.

#include <string>

namespace biotest::keeper::service {

inline constexpr wchar_t kServiceName[] = L"FrogKitKeeper";
inline constexpr wchar_t kServiceAccount[] = L"NT SERVICE\\FrogKitKeeper";
// The virtual account's SID, which Windows derives from the service's name:
// S-1-5-80- and the SHA-1 of the upper-case name in UTF-16LE, as five
// little-endian 32-bit numbers (what `sc showsid FrogKitKeeper` shows).
inline constexpr wchar_t kServiceSid[] = L"S-1-5-80-3915167658-3792528257-1431830799-1647749420-547989128";
inline constexpr wchar_t kPipeName[] = L"\\\\.\\pipe\\FrogKitKeeper";

// The installation's record under HKEY_LOCAL_MACHINE (64-bit view).
inline constexpr wchar_t kSettingsKey[] = L"Software\\FrogKit";
inline constexpr wchar_t kTestFolderValue[] = L"TestFolder";
// The program folder whose test.exe must use the service; written by the
// setup helper once the service is registered and the rights are set.
inline constexpr wchar_t kServiceProgramFolderValue[] = L"KeeperServiceProgramFolder";

// How many windows the service serves at once; one more is refused at once.
inline constexpr unsigned kMaxSessions = 8;

// Runs the service (test-keeper --service, as the service manager starts
// it): its exit code.
int runService();

// Whether this program is the installed kit's whose keeper is the service
// (its folder is the one the setup helper recorded): such a test never
// starts a keeper of its own.
bool thisProgramUsesTheService();

// The test folder the installation recorded, or empty.
std::wstring recordedTestFolder();

} // namespace biotest::keeper::service
