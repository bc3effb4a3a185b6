#include "biotest/test_run.h"

#include "biotest/grading.h"
#include "biotest/question_file.h"

#include <cstddef>
#include <tuple>
#include <utility>

namespace biotest {

static_assert(TestRun::questionCount == QuestionFile::recordsPerRun,
              "a run asks exactly the questions the file provides");

void TestRun::begin(std::string studentName, std::string className, QuestionRecord first)
{
    studentName_ = std::move(studentName);
    className_ = std::move(className);
    current_ = std::move(first);
    questionNumber_ = firstQuestionCounter;
}

Verdict TestRun::judge(std::optional<std::uint8_t> selected)
{
    constexpr std::size_t optionCount = std::tuple_size_v<decltype(current_.options)>;
    if (!selected || static_cast<std::size_t>(*selected) >= optionCount || *selected != current_.rightIndex)
        return Verdict::Wrong;
    ++correctCount_;
    return Verdict::Right;
}

bool TestRun::advance(QuestionRecord next)
{
    current_ = std::move(next);
    if (questionNumber_ >= lastQuestionCounter)
        return true;
    ++questionNumber_;
    return false;
}

TestResult TestRun::finish()
{
    TestResult result;
    result.correctCount = correctCount_;
    result.percentage = percentageOf(correctCount_);
    result.grade = std::string(gradeFor(result.percentage));
    correctCount_ = result.percentage;
    return result;
}

}  // namespace biotest
