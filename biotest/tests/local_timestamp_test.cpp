// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The end of a run as the detail journal writes it: ISO 8601 in local time
// with the offset that held then. The time zones are set in copies of this
// program, each its own, so that no test changes this one's zone.

#include "biotest/detail_journal.h"

#include "child_process.h"
#include "temp_folder.h"

#include "testing/param_name.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <regex>
#include <string>
#include <vector>

namespace biotest {
namespace {

using Arguments = std::vector<std::string>;
using std::chrono::system_clock;

system_clock::time_point at(long long secondsSince1970, int milliseconds = 0)
{
    return system_clock::time_point(std::chrono::seconds(secondsSince1970))
        + std::chrono::milliseconds(milliseconds);
}

// timestamp-in-zone ZONE SECONDS MILLISECONDS OUT: the timestamp of that
// instant with TZ=ZONE, written to OUT.
const tests::ChildRole timestampInZone("timestamp-in-zone", [](const Arguments &arguments) {
#ifdef _WIN32
    if (_putenv_s("TZ", arguments.at(0).c_str()) != 0)
        return 2;
    _tzset();
#else
    if (setenv("TZ", arguments.at(0).c_str(), 1) != 0)
        return 2;
    tzset();
#endif
    tests::writeBytes(std::filesystem::u8path(arguments.at(3)),
        localTimestamp(at(std::stoll(arguments.at(1)), std::stoi(arguments.at(2)))));
    return 0;
});

struct ZoneCase : kit::tests::NamedCase
{
    // As TZ gives it: a name of three letters (all that Windows takes), then
    // the offset west of UTC.
    const char *zone;
    long long seconds;
    int milliseconds;
    const char *timestamp;
};

constexpr long long kJanuary3rd2027At20_45_10Utc = 1799009110;
constexpr long long kJuly1st2026AtNoonUtc = 1782907200;

const ZoneCase kZones[] = {
    {{"Moscow"}, "MSK-3", kJanuary3rd2027At20_45_10Utc, 0, "2027-01-03T23:45:10+03:00"},
    {{"Utc"}, "UTC0", kJanuary3rd2027At20_45_10Utc, 0, "2027-01-03T20:45:10+00:00"},
    {{"HalfHourWestOfUtc"}, "NST+3:30", kJanuary3rd2027At20_45_10Utc, 0, "2027-01-03T17:15:10-03:30"},
    {{"IntoTheNextDay"}, "VLA-10", kJanuary3rd2027At20_45_10Utc, 0, "2027-01-04T06:45:10+10:00"},
    {{"IntoTheYearBefore"}, "HST10", 1798761600 /* 2027-01-01T00:00:00Z */, 0, "2026-12-31T14:00:00-10:00"},
    {{"FractionDropped"}, "MSK-3", kJanuary3rd2027At20_45_10Utc, 999, "2027-01-03T23:45:10+03:00"},
#ifndef _WIN32
    // The C runtime of Windows knows no rules for summer time in TZ.
    {{"SummerTime"}, "CET-1CEST,M3.5.0,M10.5.0/3", kJuly1st2026AtNoonUtc, 0, "2026-07-01T14:00:00+02:00"},
    {{"WinterTime"}, "CET-1CEST,M3.5.0,M10.5.0/3", kJanuary3rd2027At20_45_10Utc, 0,
        "2027-01-03T21:45:10+01:00"},
#endif
};

class LocalTimestampInZone : public ::testing::TestWithParam<ZoneCase>
{
};

TEST_P(LocalTimestampInZone, IsTheLocalTimeWithItsOffset)
{
    const tests::TempFolder folder;
    const std::filesystem::path out = folder / "timestamp.txt";
    const ZoneCase &c = GetParam();
    tests::ChildProcess child("timestamp-in-zone",
        {c.zone, std::to_string(c.seconds), std::to_string(c.milliseconds), out.u8string()});
    ASSERT_EQ(child.wait(), 0);
    EXPECT_EQ(tests::readBytes(out), c.timestamp);
}

INSTANTIATE_TEST_SUITE_P(Zones, LocalTimestampInZone, ::testing::ValuesIn(kZones), kit::tests::ParamName());

TEST(LocalTimestamp, OfNowHasTheShape)
{
    const std::string now = localTimestamp(system_clock::now());
    const std::regex shape(
        R"(\d{4}-(0[1-9]|1[0-2])-(0[1-9]|[12]\d|3[01])T([01]\d|2[0-3]):[0-5]\d:[0-5]\d[+-]\d\d:[0-5]\d)");
    EXPECT_TRUE(std::regex_match(now, shape)) << now;
}

} // namespace
} // namespace biotest
