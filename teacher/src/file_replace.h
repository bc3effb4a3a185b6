// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace teacher::detail {

// Writes `bytes` to a new file `written` (which must not exist yet) and to
// the disk; with `like` an existing file, the new file gets its mode and
// group. An empty text on success, else the system's reason in Russian.
std::string writeNewFile(
    const std::filesystem::path &written, std::string_view bytes, const std::filesystem::path &like);

// Puts `written` in the place of `target` in one step; an existing target
// is kept as `backup` (replacing an older backup).
std::string replaceWithBackup(const std::filesystem::path &target, const std::filesystem::path &written,
    const std::filesystem::path &backup);

} // namespace teacher::detail
