// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Before anything else of the program runs: on a Windows older than 10 the
// program says why it cannot run and ends, rather than failing later at the
// first call of a function that Windows lacks. The functions of Windows 10
// that Qt imports are imported late (user32-windows10.def), so the program
// gets as far as this on Windows 8.1.
#include <windows.h>

namespace {

using RtlGetVersionFunction = LONG(WINAPI *)(OSVERSIONINFOW *);

// The version as the system has it: GetVersionEx answers what the manifest
// allows.
DWORD windowsMajorVersion()
{
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const FARPROC found = ntdll ? GetProcAddress(ntdll, "RtlGetVersion") : nullptr;
    const auto rtlGetVersion = reinterpret_cast<RtlGetVersionFunction>(reinterpret_cast<void (*)()>(found));
    if (!rtlGetVersion || rtlGetVersion(&info) != 0)
        return 10;
    return info.dwMajorVersion;
}

__attribute__((constructor(101))) void requireWindows10()
{
    if (windowsMajorVersion() >= 10)
        return;
    MessageBoxW(NULL,
        L"Программы комплекта «Строение лягушки» работают только в 64-разрядной Windows 10 или 11, "
        L"а на этом компьютере более старая Windows.",
        L"Строение лягушки", MB_OK | MB_ICONSTOP);
    ExitProcess(1);
}

} // namespace
