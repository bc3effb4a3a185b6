// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testing/param_name.h"
#include "text/lines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using kit::text::LineSplitter;

// Splits a buffer into lines by the rules of LineSplitter, as the readers do
// piece by piece: the splitter's rules checked over whole buffers. Nothing
// after the final terminator is not an extra empty line; an empty buffer
// holds no lines.
std::vector<std::string> splitLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    LineSplitter splitter;
    std::string line;
    for (const char byte : bytes) {
        switch (splitter.take(byte)) {
        case LineSplitter::Step::Content:
            line += byte;
            break;
        case LineSplitter::Step::LineEnd:
            lines.push_back(std::move(line));
            line.clear();
            break;
        case LineSplitter::Step::Skipped:
            break;
        }
    }
    if (splitter.lineOpen())
        lines.push_back(std::move(line));
    return lines;
}

// Checks that splitLines cuts a byte string into lines at CR LF, a lone LF or a lone CR, comparing
// the whole list for each table row.
struct LinesCase
{
    const char *name;
    std::string bytes;
    std::vector<std::string> lines;
};

class SplitLines : public ::testing::TestWithParam<LinesCase>
{
};

TEST_P(SplitLines, GivesTheLines)
{
    EXPECT_EQ(splitLines(GetParam().bytes), GetParam().lines);
}

// CR LF ends one line, but LF CR ends two: "a\n\rb" gives "a", "", "b". A terminator at the end
// opens no further line, so "\r\n" gives one empty line and empty input gives none.
INSTANTIATE_TEST_SUITE_P(Terminators, SplitLines,
    ::testing::Values(LinesCase{"Empty", "", {}}, LinesCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
        LinesCase{"LastLineWithoutTerminator", "a\r\nb", {"a", "b"}},
        LinesCase{"OnlyTerminator", "\r\n", {""}},
        LinesCase{"EmptyLinesKept", "\r\n\r\nx\r\n", {"", "", "x"}},
        LinesCase{"LoneLf", "a\nb\n", {"a", "b"}}, LinesCase{"LoneCr", "a\rb\r", {"a", "b"}},
        LinesCase{"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}}, LinesCase{"CrCrLf", "a\r\r\nb", {"a", "", "b"}},
        LinesCase{"Mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        LinesCase{"BlanksKept", "  a \t\r\n ", {"  a \t", " "}}, LinesCase{"TrailingCrAtEnd", "a\r", {"a"}}),
    kit::tests::ParamName());

} // namespace
