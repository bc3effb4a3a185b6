// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A whole test run without windows, in the order the test window drives it:
// from the question file, through 27 answers, to the record in the log.

#include "biotest/question_file.h"
#include "biotest/result_log.h"
#include "biotest/test_run.h"

#include "log_bytes.h"
#include "question_lines.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace biotest {
namespace {

TEST(WholeRun, FromQuestionFileToLogRecord)
{
    tests::TempFolder folder;
    const auto records = tests::madeUpRecords(QuestionFile::kRecordsPerRun + 2); // two never asked
    tests::writeBytes(folder / "t1.txt", tests::joined(tests::linesOf(records)));
    const std::string earlierLog = tests::logRecord("X1", " 7 ");
    tests::writeBytes(folder / "t2.txt", earlierLog);

    // Answers 1-20 right, 21-26 wrong, none chosen for the 27th.
    auto answerTo = [](std::size_t question, const QuestionRecord &record) -> std::optional<std::uint8_t> {
        if (question == 27)
            return std::nullopt;
        if (question > 20)
            return static_cast<std::uint8_t>((record.rightIndex + 2) % 4);
        return record.rightIndex;
    };

    QuestionFile questions(folder / "t1.txt");
    ASSERT_TRUE(questions.open());
    TestRun run;
    run.begin("Петров Иван", "8А", questions.readRecord());

    std::vector<Verdict> verdicts;
    std::size_t question = 1;
    bool last = false;
    while (!last) {
        verdicts.push_back(run.judge(answerTo(question, run.current())));
        last = run.advance(questions.readRecord());
        ++question;
        ASSERT_LE(question, 27u);
    }
    EXPECT_EQ(question, 27u);
    EXPECT_EQ(run.current(), records[26]);
    verdicts.push_back(run.judge(answerTo(question, run.current())));
    questions.close();

    const TestResult result = run.finish();
    EXPECT_EQ(result.correctCount, 20);
    EXPECT_EQ(result.percentage, 74);
    EXPECT_EQ(result.grade, "Хорошо");
    EXPECT_EQ(std::count(verdicts.begin(), verdicts.end(), Verdict::Right), 20);
    EXPECT_EQ(verdicts.back(), Verdict::Wrong);

    ASSERT_TRUE(ResultLog(folder / "t2.txt").append(run.studentName(), run.className(), result.percentage));
    EXPECT_EQ(tests::readBytes(folder / "t2.txt"),
        earlierLog
            + tests::logRecord("\xCF\xE5\xF2\xF0\xEE\xE2 \xC8\xE2\xE0\xED"
                               "8\xC0",
                " 74 "));
}

} // namespace
} // namespace biotest
