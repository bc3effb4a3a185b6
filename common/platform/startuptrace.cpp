// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startuptrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
// After windows.h, whose types it uses.
#include <psapi.h>
#else
#include <ctime>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#endif

namespace kit {

namespace {

// Writes one line of time and memory figures to a trace stream for each mark. The stream is chosen
// from the environment the first time it is asked for and then kept for the process; a null stream
// turns marking off. Usage comes from one of two platform variants, and a figure that cannot be
// read stays zero.
struct Usage
{
    long long cpuMicroseconds = 0;
    long long peakResidentKib = 0;
    long long allocatedKib = 0;
};

#ifdef Q_OS_WIN
long long microseconds(const FILETIME &time)
{
    // FILETIME counts units of 100 ns in two 32-bit halves, so 25000000 units give 2500000 µs. The
    // high half is widened before the shift, which would otherwise push it out.
    return ((static_cast<long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 10;
}

Usage usage()
{
    Usage result;
    FILETIME created, ended, kernel, user;
    if (GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user))
        result.cpuMicroseconds = microseconds(kernel) + microseconds(user);
    PROCESS_MEMORY_COUNTERS_EX memory{};
    if (GetProcessMemoryInfo(
            GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS *>(&memory), sizeof memory)) {
        result.peakResidentKib = static_cast<long long>(memory.PeakWorkingSetSize / 1024);
        result.allocatedKib = static_cast<long long>(memory.PrivateUsage / 1024);
    }
    return result;
}
#else
Usage usage()
{
    Usage result;
    timespec cpu{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu) == 0)
        result.cpuMicroseconds = cpu.tv_sec * 1000000LL + cpu.tv_nsec / 1000;
    if (FILE *status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            if (std::strncmp(line, "VmHWM:", 6) == 0) {
                // atoll skips the blanks after the label and stops at the unit, so "VmHWM:   5120
                // kB" gives 5120.
                result.peakResidentKib = std::atoll(line + 6);
                break;
            }
        }
        std::fclose(status);
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 heap = mallinfo2();
    // uordblks leaves out the large blocks that malloc maps on their own; hblkhd adds them.
    result.allocatedKib = static_cast<long long>((heap.uordblks + heap.hblkhd) / 1024);
#endif
    return result;
}
#endif

FILE *openTrace()
{
    const char *name = std::getenv("KIT_STARTUP_TRACE");
    if (!name || !*name)
        return nullptr;
    if (std::strcmp(name, "-") == 0)
        return stderr;
    return std::fopen(name, "a");
}

FILE *trace()
{
    // Initialised once, even with several threads; a failed open is kept as null and not tried
    // again.
    static FILE *const file = openTrace();
    return file;
}

} // namespace

bool startupTraced()
{
    return trace() != nullptr;
}

void markStartup(const char *point)
{
    FILE *file = trace();
    if (!file)
        return;
    const long long wall = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch())
                               .count();
    const Usage now = usage();
    std::fprintf(file, "%s %lld %lld %lld %lld\n", point, wall, now.cpuMicroseconds, now.peakResidentKib,
        now.allocatedKib);
    // Flushed for each mark, so that the line survives an abrupt end of the process.
    std::fflush(file);
}

void markStartup(const char *point, const QString &what)
{
    if (!startupTraced())
        return;
    QString name = QString::fromLatin1(point) + QLatin1Char(':') + what;
    // Blanks separate the fields of a line, so "my frog.jpg" becomes "my_frog.jpg".
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    markStartup(name.toUtf8().constData());
}

} // namespace kit
