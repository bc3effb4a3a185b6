// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The question file's fingerprint in the detail journal: the first 16 hex
// digits of the SHA-256 of the lines used, each ended with CR LF, whatever
// line ends the file was saved with.

#include "biotest/detail_journal.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace biotest {
namespace {

// The lines of a file's bytes, without their line ends (CR LF, LF or a lone CR).
std::vector<std::string> rawLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::string fingerprintOf(const std::vector<std::string> &lines)
{
    QuestionFingerprint fingerprint;
    for (const std::string &line : lines)
        fingerprint.addLine(line);
    return fingerprint.hex16();
}

std::string withLineEnds(const std::vector<std::string> &lines, std::string_view lineEnd)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + std::string(lineEnd);
    return text;
}

TEST(QuestionFingerprint, OfTheSampleIsTheSha256sumOfItsLinesWithCrLf)
{
    const std::vector<std::string> lines = rawLines(tests::readBytes(BIOTEST_SAMPLE_FILE));
    ASSERT_GE(lines.size(), 162u);
    const std::vector<std::string> used(lines.begin(), lines.begin() + 162);
    // `head -n 162 t1.txt | sha256sum` of the sample, which has CR LF line ends.
    EXPECT_EQ(fingerprintOf(used), "0ece1bee2d394c20");
}

TEST(QuestionFingerprint, IsTheSameForLfCrLfAndLoneCrLineEnds)
{
    const std::vector<std::string> lines = {
        "Чем дышит лягушка?", "а) жабрами", "", "  г) кожей и лёгкими ", "3"};
    const std::string expected = fingerprintOf(lines);
    for (const std::string_view lineEnd : {"\r\n", "\n", "\r"})
        EXPECT_EQ(fingerprintOf(rawLines(withLineEnds(lines, lineEnd))), expected)
            << "line end " << lineEnd.size();
    // `printf 'a\r\nb\r\n' | sha256sum`
    EXPECT_EQ(fingerprintOf({"a", "b"}), "58055bdcc73787eb");
}

TEST(QuestionFingerprint, TellsApartLinesThatDifferInWhereTheyBreakOrInABlank)
{
    const std::string ab = fingerprintOf({"ab", "c"});
    EXPECT_NE(ab, fingerprintOf({"a", "bc"}));
    EXPECT_NE(ab, fingerprintOf({"ab", "c "}));
    EXPECT_NE(ab, fingerprintOf({"ab", "c", ""}));
    EXPECT_EQ(ab.size(), 16u);
    EXPECT_EQ(ab.find_first_not_of("0123456789abcdef"), std::string::npos) << ab;
}

} // namespace
} // namespace biotest
