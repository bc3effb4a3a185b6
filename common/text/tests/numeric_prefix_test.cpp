// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testing/param_name.h"
#include "text/numeric_prefix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Checks how a number is read from the start of a text that may go on with something else. One
// table fixes the value numericPrefix gives, with 0 where no number is found. A second table
// checks that leadingNumber tells such a text from a real zero and otherwise agrees with
// numericPrefix.
struct PrefixCase
{
    const char *name;
    std::string text;
    double value;
};

class NumericPrefix : public ::testing::TestWithParam<PrefixCase>
{
};

TEST_P(NumericPrefix, ReadsTheLeadingNumber)
{
    EXPECT_DOUBLE_EQ(kit::text::numericPrefix(GetParam().text), GetParam().value);
}

// Blanks, tabs and line feeds are skipped even between digits, so "1 2" is 12, while a carriage
// return ends the number. E and D both open an exponent: "25D-1" is 25 times 10 to the -1, or 2.5.
// An exponent without digits is dropped and the mantissa kept, so "1E-x" is 1.
INSTANTIATE_TEST_SUITE_P(Texts, NumericPrefix,
    ::testing::Values(PrefixCase{"Digit", "0", 0}, PrefixCase{"BetweenBlanks", "  3  ", 3},
        PrefixCase{"ClosingParenthesis", "1)", 1}, PrefixCase{"Half", "2.5", 2.5}, PrefixCase{"Empty", "", 0},
        PrefixCase{"LetterFirst", "a1", 0}, PrefixCase{"BlankBetweenDigits", "1 2", 12},
        PrefixCase{"TabsAndLineFeeds", "\t1\n\t2", 12}, PrefixCase{"Minus", "-3", -3},
        PrefixCase{"PlusAfterBlank", " +2", 2}, PrefixCase{"BlankAfterSign", "- 4", -4},
        PrefixCase{"SignAlone", "-", 0}, PrefixCase{"PointAlone", ".", 0},
        PrefixCase{"LeadingPoint", ".5", 0.5}, PrefixCase{"TrailingPoint", "7.", 7},
        PrefixCase{"SecondPointStops", "1.2.3", 1.2}, PrefixCase{"CommaStops", "2,7", 2},
        PrefixCase{"Exponent", "1E2", 100}, PrefixCase{"ExponentLowerCase", "1e2", 100},
        PrefixCase{"ExponentD", "25D-1", 2.5}, PrefixCase{"ExponentPlus", "3e+1", 30},
        PrefixCase{"ExponentWithBlanks", "2 E - 1", 0.2}, PrefixCase{"ExponentWithoutDigits", "1E", 1},
        PrefixCase{"ExponentSignWithoutDigits", "1E-x", 1}, PrefixCase{"ExponentWithoutMantissa", "E5", 0},
        PrefixCase{"SecondSignStops", "1-2", 1}, PrefixCase{"CarriageReturnStops", "1\r2", 1},
        PrefixCase{"Underflow", "1e-100000", 0}),
    kit::tests::ParamName());

// Both values exceed the largest double, about 1.8e308, and must come back as infinity with the
// sign of the text, unlike underflow, which gives 0.
TEST(NumericPrefixRange, OverflowGivesSignedInfinity)
{
    EXPECT_EQ(kit::text::numericPrefix("9e99999"), HUGE_VAL);
    EXPECT_EQ(kit::text::numericPrefix("-1e400"), -HUGE_VAL);
}

struct LeadingNumberCase
{
    const char *name;
    const char *text;
    bool isNumber;
};

class LeadingNumber : public ::testing::TestWithParam<LeadingNumberCase>
{
};

TEST_P(LeadingNumber, TellsTextWithoutANumber)
{
    const auto number = kit::text::leadingNumber(GetParam().text);
    EXPECT_EQ(number.has_value(), GetParam().isNumber);
    // Falling back to 0.0 ties the two functions together: where leadingNumber is empty,
    // numericPrefix must give 0.
    EXPECT_EQ(number.value_or(0.0), kit::text::numericPrefix(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Texts, LeadingNumber,
    ::testing::Values(LeadingNumberCase{"Zero", "0", true}, LeadingNumberCase{"AfterBlanks", " \t2", true},
        LeadingNumberCase{"LeadingPoint", ".5", true}, LeadingNumberCase{"SignAndBlank", "- 1", true},
        LeadingNumberCase{"Empty", "", false}, LeadingNumberCase{"Blanks", "  ", false},
        LeadingNumberCase{"Words", "Вопрос 4", false}, LeadingNumberCase{"SignAlone", "-", false},
        LeadingNumberCase{"PointAlone", ".", false}, LeadingNumberCase{"ExponentAlone", "E5", false}),
    kit::tests::ParamName());

} // namespace
