// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace kit {

// Where the start of a program spends its time and memory, for
// bench/startup_trace. With KIT_STARTUP_TRACE set to a file's name (or to
// "-", the error output), every mark appends one line to it:
//
//   <point> <wall µs since 1970> <CPU µs of the process> <peak resident KiB> <allocated KiB>
//
// (allocated: what malloc holds on Linux, the private bytes on Windows).
// Without the variable a mark is one test of a flag read once.
void markStartup(const char *point);
// A point named after something, e.g. "picture:frog_photo.jpg".
void markStartup(const char *point, const QString &what);

// Whether marks are written; the environment is read at the first call.
bool startupTraced();

} // namespace kit
