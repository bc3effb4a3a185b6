// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testing/param_name.h"
#include "text/lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
    EXPECT_EQ(kit::text::splitLines(GetParam().bytes), GetParam().lines);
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
