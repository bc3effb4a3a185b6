// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "setup_log.h"

#include <windows.h>

namespace setup {

// Converts twice: first to learn the size in bytes, then to fill the string. The length is passed
// explicitly, so no terminating null is counted. Empty text returns early because the system call
// rejects a length of 0.
std::string utf8(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring errorText(unsigned long error)
{
    wchar_t *text = nullptr;
    // IGNORE_INSERTS is needed because system messages may hold placeholders such as %1 and no
    // arguments are given for them. A number without a system text leaves length 0, and the result
    // is then the number alone.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::wstring said = length ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    while (!said.empty() && (said.back() == L'\n' || said.back() == L'\r' || said.back() == L' '))
        said.pop_back();
    return L"системная ошибка " + std::to_wstring(error) + (said.empty() ? L"" : L": " + said);
}

Log::Log(const std::wstring &path)
{
    // Its folder is made when missing (ProgramData\FrogKit for the MSI).
    if (const std::size_t separator = path.find_last_of(L"\\/"); separator != std::wstring::npos)
        CreateDirectoryW(path.substr(0, separator).c_str(), nullptr);
    // "wb" replaces the log of an earlier run and keeps the line ends as written.
    if (!path.empty() && _wfopen_s(&m_file, path.c_str(), L"wb") != 0)
        m_file = nullptr;
    if (m_file)
        std::fputs("\xEF\xBB\xBF", m_file);
}

Log::~Log()
{
    if (m_file)
        std::fclose(m_file);
}

void Log::line(const std::wstring &text)
{
    const std::string bytes = utf8(text) + "\r\n";
    if (m_file) {
        // Flushed after each line, so the log is up to date even if the run ends abruptly.
        std::fwrite(bytes.data(), 1, bytes.size(), m_file);
        std::fflush(m_file);
    }
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

} // namespace setup
