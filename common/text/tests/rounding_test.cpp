// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testing/param_name.h"
#include "text/rounding.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace {

using kit::text::roundHalfToEven;
using kit::text::toUint8;

// Checks rounding to the nearest integer with ties going to the even one, and the conversion to a
// byte built on the same rule. The tables cover ties, their closest neighbours among the doubles
// and the ends of the byte range. A separate test changes the thread's floating-point rounding
// mode and puts it back.
struct RoundCase
{
    const char *name;
    double value;
    double rounded;
};

class RoundHalfToEven : public ::testing::TestWithParam<RoundCase>
{
};

TEST_P(RoundHalfToEven, PicksTheNearestOrEvenInteger)
{
    EXPECT_EQ(roundHalfToEven(GetParam().value), GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(Values, RoundHalfToEven,
    ::testing::Values(RoundCase{"Zero", 0.0, 0.0}, RoundCase{"HalfDown", 0.5, 0.0},
        RoundCase{"OneAndHalfUp", 1.5, 2.0}, RoundCase{"TwoAndHalfDown", 2.5, 2.0},
        RoundCase{"ThreeAndHalfUp", 3.5, 4.0}, RoundCase{"NegativeHalf", -2.5, -2.0},
        RoundCase{"NegativeThreeAndHalf", -3.5, -4.0}, RoundCase{"BelowHalf", 2.4999999, 2.0},
        RoundCase{"AboveHalf", 2.5000001, 3.0}, RoundCase{"JustBelowHalfInDouble", 0.49999999999999994, 0.0},
        RoundCase{"JustBelowHalfNegative", -0.49999999999999994, -0.0},
        RoundCase{"JustBelowOneAndHalf", 1.4999999999999998, 1.0},
        RoundCase{"JustAboveTwoAndHalf", 2.5000000000000004, 3.0},
        RoundCase{"LastHalfBeforeWholeNumbersOnly", 4503599627370495.5, 4503599627370496.0},
        RoundCase{"WholeNumbersOnly", 9007199254740993.0, 9007199254740993.0},
        RoundCase{"Percentage", 2000.0 / 27.0, 74.0}, RoundCase{"LargeHalf", 254.5, 254.0}),
    kit::tests::ParamName());

TEST(RoundHalfToEvenMode, IgnoresTheRoundingModeInForce)
{
    const int previous = std::fegetround();
    std::fesetround(FE_UPWARD);
    const double rounded = roundHalfToEven(2.5);
    // The mode is restored before the check, so it does not leak into later tests whatever the
    // result. Rounding upward would turn 2.5 into 3.
    std::fesetround(previous);
    EXPECT_EQ(rounded, 2.0);
}

struct ByteCase
{
    const char *name;
    double value;
    std::optional<std::uint8_t> byte;
};

class ToUint8 : public ::testing::TestWithParam<ByteCase>
{
};

TEST_P(ToUint8, FitsOrReportsOutOfRange)
{
    EXPECT_EQ(toUint8(GetParam().value), GetParam().byte);
}

// The range is judged after rounding: 254.5 goes to 254 and fits, 255.5 goes to 256 and gives no
// value, and -0.5 goes to zero and fits.
INSTANTIATE_TEST_SUITE_P(Values, ToUint8,
    ::testing::Values(ByteCase{"Zero", 0.0, 0}, ByteCase{"RoundsFirst", 3.5, 4},
        ByteCase{"SmallNegativeRoundsToZero", -0.5, 0}, ByteCase{"Highest", 255.0, 255},
        ByteCase{"HalfBelowTheTopGoesEven", 254.5, 254},
        ByteCase{"HalfAboveTheTopGoesEven", 255.5, std::nullopt}, ByteCase{"JustAbove", 256.0, std::nullopt},
        ByteCase{"Negative", -1.0, std::nullopt}, ByteCase{"NotWrapped", 257.0, std::nullopt},
        ByteCase{"Infinity", HUGE_VAL, std::nullopt}, ByteCase{"NotANumber", std::nan(""), std::nullopt}),
    kit::tests::ParamName());

} // namespace
