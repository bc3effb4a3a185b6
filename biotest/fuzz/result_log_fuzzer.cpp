// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Any name and class, after any earlier log: the record must arrive whole,
// as three lines after the earlier bytes, and change nothing before it.

#include "biotest/result_log.h"

#include "fuzz_folder.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

using biotest::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The input is split at its first two NUL bytes: earlier log, name, class.
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::size_t first = input.find('\0');
    const std::size_t second = first == std::string_view::npos ? first : input.find('\0', first + 1);
    if (second == std::string_view::npos)
        return 0;
    const std::string earlier(input.substr(0, first));
    const std::string_view name = input.substr(first + 1, second - first - 1);
    const std::string_view className = input.substr(second + 1);

    const auto path = biotest::fuzz::folder() / "t2.txt";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << earlier;
    }
    const std::uint8_t percentage = static_cast<std::uint8_t>(size % 101);
    require(static_cast<bool>(biotest::ResultLog(path).append(name, className, percentage)));

    std::ifstream in(path, std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    require(log.compare(0, earlier.size(), earlier) == 0);
    std::string_view record = std::string_view(log).substr(earlier.size());
    if (!earlier.empty() && earlier.back() != '\n')
        record.remove_prefix(earlier.back() == '\r' ? 1 : 2); // the line end the earlier log lacked
    require(std::count(record.begin(), record.end(), '\n') == 3);
    require(std::count(record.begin(), record.end(), '\r') == 3);
    const std::string last = " " + std::to_string(percentage) + " \r\n";
    require(record.size() >= last.size() && record.substr(record.size() - last.size()) == last);
    return 0;
}
