// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdio>
#include <string>

namespace setup {

// The log of a run of the setup helper, in UTF-8: every step it takes, the
// security descriptors asked for and read back, and why it stopped. Also
// copied to the standard output, which the installer shows.
class Log
{
public:
    explicit Log(const std::wstring &path);
    ~Log();
    Log(const Log &) = delete;
    Log &operator=(const Log &) = delete;

    bool isOpen() const noexcept { return m_file != nullptr; }
    void line(const std::wstring &text);

private:
    std::FILE *m_file = nullptr;
};

std::string utf8(const std::wstring &text);
// The system's text for an error number, with the number.
std::wstring errorText(unsigned long error);

} // namespace setup
