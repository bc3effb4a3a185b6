// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace biotest::fuzz {

// A folder of this process for the files a harness writes, in memory where
// the system has such a folder.
inline const std::filesystem::path &folder()
{
    static const std::filesystem::path path = [] {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        auto own = base / ("biotest-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(own);
        return own;
    }();
    return path;
}

// Stops the run with a finding when a property does not hold.
inline void require(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace biotest::fuzz
