// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace biotest::tests {

// The cells of one CSV line (without its line end) as a spreadsheet reads
// them: `;` between cells, a quoted cell's doubled quotes made single.
// Nothing for a line that is not well-formed (a quote inside an unquoted
// cell, a quoted cell not closed or followed by more than a separator).
inline std::optional<std::vector<std::string>> csvCells(std::string_view line)
{
    std::vector<std::string> cells;
    std::size_t pos = 0;
    for (;;) {
        std::string cell;
        if (pos < line.size() && line[pos] == '"') {
            ++pos;
            for (;;) {
                if (pos >= line.size())
                    return std::nullopt;
                if (line[pos] == '"') {
                    if (pos + 1 < line.size() && line[pos + 1] == '"') {
                        cell += '"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                cell += line[pos++];
            }
        } else {
            while (pos < line.size() && line[pos] != ';') {
                if (line[pos] == '"')
                    return std::nullopt;
                cell += line[pos++];
            }
        }
        cells.push_back(cell);
        if (pos == line.size())
            return cells;
        if (line[pos] != ';')
            return std::nullopt;
        ++pos;
    }
}

} // namespace biotest::tests
