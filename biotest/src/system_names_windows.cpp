// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The computer's and the account's names on Windows.

#include "biotest/detail_journal.h"

#include <string>
#include <vector>

#include <windows.h>

namespace biotest {

namespace {

std::string utf8Of(const wchar_t *text, int length)
{
    if (length <= 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

} // namespace

std::string computerName()
{
    DWORD size = 0;
    GetComputerNameExW(ComputerNameDnsHostname, nullptr, &size); // asks for the size
    if (size == 0)
        return {};
    std::vector<wchar_t> name(size);
    if (GetComputerNameExW(ComputerNameDnsHostname, name.data(), &size) == 0)
        return {};
    return utf8Of(name.data(), static_cast<int>(size)); // size: without the terminating NUL now
}

std::string accountName()
{
    std::vector<wchar_t> name(257); // UNLEN + 1
    DWORD size = static_cast<DWORD>(name.size());
    if (GetUserNameW(name.data(), &size) == 0) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            return {};
        name.resize(size);
        if (GetUserNameW(name.data(), &size) == 0)
            return {};
    }
    return utf8Of(name.data(), static_cast<int>(size) - 1); // size: with the terminating NUL
}

} // namespace biotest
