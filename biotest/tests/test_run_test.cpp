// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/test_run.h"

#include "biotest/grading.h"

#include "question_lines.h"
#include "test_run_testing.h"
#include "testing/param_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace biotest {
namespace {

using tests::madeUpRecord;

// Checks a test run from sign-in to grade, then the grading functions by themselves. A run is
// driven in a fixed order: begin puts up the first question, judge counts an answer to the current
// one, advance puts up the next, and finish turns the count into a percentage and a grade. Made-up
// records stand for the question file, so no window or file is needed. The grading tests at the
// end call the functions directly, with percentages that a run of 27 questions cannot give.
QuestionRecord withRightIndex(std::uint8_t rightIndex)
{
    QuestionRecord record = madeUpRecord(1);
    record.rightIndex = rightIndex;
    return record;
}

TEST(TestRunBegin, StoresTheEntriesAndTheFirstQuestion)
{
    TestRun run;
    run.begin("Сидорова Анна", "6В", madeUpRecord(1));
    EXPECT_EQ(run.studentName(), "Сидорова Анна");
    EXPECT_EQ(run.className(), "6В");
    EXPECT_EQ(run.current(), madeUpRecord(1));
    EXPECT_EQ(TestRun::Testing::questionNumber(run), TestRun::kFirstQuestionCounter);
    EXPECT_EQ(run.correctCount(), 0);
}

struct JudgeCase
{
    const char *name;
    std::uint8_t rightIndex;
    // Empty when the pupil has chosen no option, which differs from choosing option 0.
    std::optional<std::uint8_t> selected;
    Verdict verdict;
};

class TestRunJudge : public ::testing::TestWithParam<JudgeCase>
{
};

TEST_P(TestRunJudge, CountsOnlyTheRightOption)
{
    TestRun run;
    run.begin("", "", withRightIndex(GetParam().rightIndex));
    EXPECT_EQ(run.judge(GetParam().selected), GetParam().verdict);
    EXPECT_EQ(run.correctCount(), GetParam().verdict == Verdict::Right ? 1 : 0);
}

// NoSelection is paired with right index 0, so an empty choice read as 0 would wrongly pass as
// right. RightIndexOutOfRange selects the very index the record names, 7, so comparing the two for
// equality is not enough: an index beyond the four options must never count.
INSTANTIATE_TEST_SUITE_P(Answers, TestRunJudge,
    ::testing::Values(JudgeCase{"FirstOptionRight", 0, 0, Verdict::Right},
        JudgeCase{"LastOptionRight", 3, 3, Verdict::Right}, JudgeCase{"OtherOption", 2, 1, Verdict::Wrong},
        JudgeCase{"NoSelection", 0, std::nullopt, Verdict::Wrong},
        JudgeCase{"RightIndexOutOfRange", 7, 7, Verdict::Wrong}),
    kit::tests::ParamName());

TEST(TestRunJudge, JudgesTheQuestionOnScreen)
{
    TestRun run;
    run.begin("", "", withRightIndex(0));
    static_cast<void>(run.advance(withRightIndex(2)));
    // Option 0 was right for the first question only; once advance has replaced the record, the
    // right option is 2. Judging does not move the run on, so both calls concern the same
    // question.
    EXPECT_EQ(run.judge(0), Verdict::Wrong);
    EXPECT_EQ(run.judge(2), Verdict::Right);
}

TEST(TestRunAdvance, ReachesTheLastQuestionAtThe26thPress)
{
    TestRun run;
    run.begin("", "", madeUpRecord(1));
    // The first question is up before any press, so press 1 brings question 2 and press 25 brings
    // question 26, still not the last.
    for (std::uint8_t press = 1; press <= 25; ++press) {
        EXPECT_FALSE(run.advance(madeUpRecord(press + 1u))) << "press " << int(press);
        EXPECT_EQ(TestRun::Testing::questionNumber(run), press + 1);
    }
    EXPECT_TRUE(run.advance(madeUpRecord(27)));
    EXPECT_EQ(TestRun::Testing::questionNumber(run), TestRun::kLastQuestionCounter);
    EXPECT_EQ(run.current(), madeUpRecord(27));

    // The counter stays where it is if more questions were ever taken.
    EXPECT_TRUE(run.advance(madeUpRecord(28)));
    EXPECT_EQ(TestRun::Testing::questionNumber(run), TestRun::kLastQuestionCounter);
}

// --- percentage and grade for every possible count ---

struct GradeCase
{
    std::uint8_t correct;
    std::uint8_t percentage;
    std::string_view grade;
};

class TestRunFinish : public ::testing::TestWithParam<GradeCase>
{
};

TEST_P(TestRunFinish, GivesPercentageAndGrade)
{
    const GradeCase &c = GetParam();
    // A whole run in the window's order, the first `correct` answers right.
    TestRun run;
    run.begin("", "", madeUpRecord(1));
    for (std::uint8_t q = 1; q <= TestRun::kQuestionCount; ++q) {
        const QuestionRecord &current = run.current();
        // The modulo keeps a wrong answer among the four options: right index 3 gives 0. With
        // `correct` at 20, questions 1 to 20 are answered right and 21 to 27 wrong.
        const std::optional<std::uint8_t> answer =
            q <= c.correct ? current.rightIndex : static_cast<std::uint8_t>((current.rightIndex + 1) % 4);
        run.judge(answer);
        // 27 questions need only 26 advances; the last one is judged and then finish follows.
        if (q < TestRun::kQuestionCount)
            static_cast<void>(run.advance(madeUpRecord(q + 1u)));
    }

    const TestResult result = run.finish();
    EXPECT_EQ(result.correctCount, c.correct);
    EXPECT_EQ(result.percentage, c.percentage);
    EXPECT_EQ(result.grade, c.grade);
    EXPECT_EQ(run.correctCount(), c.percentage); // the percentage replaces the count
}

constexpr std::string_view kFail = "Неудовлетворительно";
constexpr std::string_view kPass = "Удовлетворительно";
constexpr std::string_view kGood = "Хорошо";
// The trailing blank is part of the grade and is compared exactly; without it the cases for 25, 26
// and 27 right answers fail.
constexpr std::string_view kExcellent = "Отлично ";

// Percentages are rounded to the nearest whole: 14 of 27 is 51.85, giving 52, and 13 is 48.1,
// giving 48. A tie at one half cannot occur with 27 questions.
INSTANTIATE_TEST_SUITE_P(Counts, TestRunFinish,
    ::testing::Values(GradeCase{0, 0, kFail}, GradeCase{1, 4, kFail}, GradeCase{2, 7, kFail},
        GradeCase{3, 11, kFail}, GradeCase{4, 15, kFail}, GradeCase{5, 19, kFail}, GradeCase{6, 22, kFail},
        GradeCase{7, 26, kFail}, GradeCase{8, 30, kFail}, GradeCase{9, 33, kFail}, GradeCase{10, 37, kFail},
        GradeCase{11, 41, kFail}, GradeCase{12, 44, kFail}, GradeCase{13, 48, kFail},
        GradeCase{14, 52, kPass}, GradeCase{15, 56, kPass}, GradeCase{16, 59, kPass},
        GradeCase{17, 63, kPass}, GradeCase{18, 67, kPass}, GradeCase{19, 70, kGood},
        GradeCase{20, 74, kGood}, GradeCase{21, 78, kGood}, GradeCase{22, 81, kGood},
        GradeCase{23, 85, kGood}, GradeCase{24, 89, kGood}, GradeCase{25, 93, kExcellent},
        GradeCase{26, 96, kExcellent}, GradeCase{27, 100, kExcellent}),
    [](const auto &info) { return "Right" + std::to_string(info.param.correct); });

// Whole runs jump over some edges, for example from 48 to 52 and from 89 to 93, so 49, 50, 69 and
// 90 are tried here.
TEST(Grading, BandsMeetAtTheirEdges)
{
    EXPECT_EQ(gradeFor(49), kGradeUnsatisfactory);
    EXPECT_EQ(gradeFor(50), kGradeSatisfactory);
    EXPECT_EQ(gradeFor(69), kGradeSatisfactory);
    EXPECT_EQ(gradeFor(70), kGradeGood);
    EXPECT_EQ(gradeFor(89), kGradeGood);
    EXPECT_EQ(gradeFor(90), kGradeExcellent);
}

TEST(Grading, EachGradeIsSpokenInSmallLettersWithItsPercentage)
{
    EXPECT_EQ(gradeSpoken(0), "Оценка: неудовлетворительно, 0 процентов правильных ответов");
    // The Russian noun follows the number: 52 and 74 take "процента", 0 and 100 take "процентов".
    EXPECT_EQ(gradeSpoken(52), "Оценка: удовлетворительно, 52 процента правильных ответов");
    EXPECT_EQ(gradeSpoken(74), "Оценка: хорошо, 74 процента правильных ответов");
    EXPECT_EQ(gradeSpoken(100), "Оценка: отлично, 100 процентов правильных ответов");
}

// The mark follows the same bands as the grade, edge for edge.
TEST(Grading, MarksMeetAtTheGradesEdges)
{
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {
        {0, 2}, {49, 2}, {50, 3}, {69, 3}, {70, 4}, {89, 4}, {90, 5}, {100, 5}};
    for (const auto &[percentage, mark] : cases) {
        EXPECT_EQ(markFor(percentage), mark) << int(percentage);
        // Ties the band that holds the mark to the grade text, so neither can shift its edges
        // alone.
        EXPECT_EQ(gradeBandFor(percentage).grade, gradeFor(percentage)) << int(percentage);
    }
}

TEST(Grading, TheGradeWordDropsOnlyTheTrailingBlank)
{
    EXPECT_EQ(gradeWord(kGradeExcellent), "Отлично");
    EXPECT_EQ(gradeWord(kGradeUnsatisfactory), kGradeUnsatisfactory);
}

TEST(Grading, MoreRightAnswersThanQuestionsIsRefused)
{
    // 28 is the first count past the 27 questions; it must throw rather than yield a percentage
    // above 100.
    EXPECT_THROW(percentageOf(28), std::out_of_range);
}

} // namespace
} // namespace biotest
