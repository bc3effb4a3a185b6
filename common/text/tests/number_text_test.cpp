// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testing/param_name.h"
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Checks that withSignPosition puts one character before the digits, a blank or a minus, so that 3
// becomes " 3" and -7 becomes "-7".
struct SignPositionCase
{
    const char *name;
    std::int64_t number;
    std::string text;
};

class WithSignPosition : public ::testing::TestWithParam<SignPositionCase>
{
};

TEST_P(WithSignPosition, WritesBlankOrMinusBeforeTheDigits)
{
    EXPECT_EQ(kit::text::withSignPosition(GetParam().number), GetParam().text);
}

// Zero counts as non-negative and takes the blank. The blank is a sign place, not padding to a
// width: 100 still gets one.
INSTANTIATE_TEST_SUITE_P(Numbers, WithSignPosition,
    ::testing::Values(SignPositionCase{"Zero", 0, " 0"}, SignPositionCase{"OneDigit", 3, " 3"},
        SignPositionCase{"Hundred", 100, " 100"}, SignPositionCase{"Negative", -7, "-7"}),
    kit::tests::ParamName());

} // namespace
