// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The question file shipped with the kit must open, and must be in the form
// the test window shows well: Windows-1251 with CR LF, lettered options,
// texts short enough for their labels.

#include "biotest/question_file.h"

#include "temp_folder.h"

#include "text/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace biotest {
namespace {

// Characters, not bytes: the label shows characters.
std::size_t lengthOf(const std::string &utf8)
{
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

TEST(SampleQuestionFile, OpensWithoutError)
{
    QuestionFile file(BIOTEST_SAMPLE_FILE);
    const Status status = file.open();
    EXPECT_TRUE(status) << status.message();
}

TEST(SampleQuestionFile, IsWindows1251WithCrLfLineEnds)
{
    const std::string bytes = tests::readBytes(BIOTEST_SAMPLE_FILE);
    EXPECT_FALSE(kit::text::isValidUtf8(bytes));
    std::size_t lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at byte " << i;
            ++lines;
            ++i;
        } else {
            ASSERT_NE(bytes[i], '\n') << "lone LF at byte " << i;
        }
    }
    EXPECT_EQ(lines, QuestionFile::kRecordsPerRun * QuestionFile::kLinesPerRecord);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

TEST(SampleQuestionFile, QuestionsFitTheirLabelsAndUseEveryOption)
{
    QuestionFile file(BIOTEST_SAMPLE_FILE);
    ASSERT_TRUE(file.open());
    const char *const letters[] = {"а) ", "б) ", "в) ", "г) "};
    std::set<int> rightOptions;
    for (std::size_t q = 1; q <= QuestionFile::kRecordsPerRun; ++q) {
        const QuestionRecord record = file.readRecord();
        EXPECT_LE(lengthOf(record.prompt), 90u) << "question " << q;
        for (std::size_t o = 0; o < record.options.size(); ++o) {
            EXPECT_EQ(record.options[o].rfind(letters[o], 0), 0u) << "question " << q << ", option " << o;
            EXPECT_LE(lengthOf(record.options[o]), 45u) << "question " << q << ", option " << o;
        }
        rightOptions.insert(record.rightIndex);
    }
    EXPECT_EQ(rightOptions, (std::set<int>{0, 1, 2, 3}));
}

} // namespace
} // namespace biotest
