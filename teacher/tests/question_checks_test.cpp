// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/question_checks.h"

#include "testing/param_name.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks the warnings about a question set by damaging a sound one. Each case starts from a fresh
// standard set, applies its one change, and compares the warnings, flattened to text, with the
// expected string. The lines of warnings flagged as misread are compared twice: as picked from the
// full list and as returned by misreadWarnings().
teacher::QuestionSet standardSet(std::size_t count = 27)
{
    teacher::QuestionSet set;
    for (std::size_t q = 1; q <= count; ++q) {
        teacher::EditedQuestion question;
        question.prompt = "Вопрос " + std::to_string(q);
        question.options = {"а) один", "б) два", "в) три", "г) четыре"};
        // The right answer is counted from 0: question 3 gets 3, its fourth option, which
        // EmptiedRightOption relies on.
        question.rightLine = std::to_string(q % 4);
        set.questions.push_back(question);
    }
    return set;
}

std::string described(const std::vector<teacher::QuestionWarning> &warnings)
{
    std::string text;
    // One warning a line, as question@line and the message, so order and number of warnings are
    // compared too.
    for (const auto &w : warnings)
        text += std::to_string(w.question) + "@" + std::to_string(w.line) + " " + w.message + "\n";
    return text;
}

std::string describedMisread(const std::vector<teacher::QuestionWarning> &warnings)
{
    std::string text;
    for (const auto &w : warnings)
        if (w.misread)
            text += std::to_string(w.line) + " ";
    return text;
}

struct WarningCase
{
    const char *name;
    // Edits the standard set in place; an empty function leaves it free of warnings.
    std::function<void(teacher::QuestionSet &)> change;
    std::string expected;
    // The lines of the warnings asked about before saving.
    std::string misread;
};

class QuestionWarningsTest : public ::testing::TestWithParam<WarningCase>
{
};

TEST_P(QuestionWarningsTest, NameTheQuestionAndTheLine)
{
    teacher::QuestionSet set = standardSet();
    GetParam().change(set);
    EXPECT_EQ(described(teacher::questionWarnings(set)), GetParam().expected);
    EXPECT_EQ(describedMisread(teacher::questionWarnings(set)), GetParam().misread);
    EXPECT_EQ(describedMisread(teacher::misreadWarnings(set)), GetParam().misread);
}

const WarningCase kCases[] = {
    {"None", [](teacher::QuestionSet &) {}, "", ""},
    {"EmptyQuestion", [](teacher::QuestionSet &s) { s.questions[1].prompt = "  "; }, "2@7 Вопрос 2 пуст.\n",
        "7 "},
    {"EmptyOption", [](teacher::QuestionSet &s) { s.questions[2].options[2] = ""; },
        "3@16 Вопрос 3: вариант 3 пуст.\n", "16 "},
    {"EmptiedRightOption", [](teacher::QuestionSet &s) { s.questions[2].options[3] = ""; },
        "3@17 Вопрос 3: вариант 4 пуст, а он отмечен правильным.\n", "17 "},
    {"EqualOptions", [](teacher::QuestionSet &s) { s.questions[0].options[2] = "б) два "; },
        "1@4 Вопрос 1: варианты 2 и 3 одинаковы.\n", ""},
    {"TextOnTheAnswerLine", [](teacher::QuestionSet &s) { s.questions[26].rightLine = "г) четыре"; },
        "27@162 Вопрос 27: в строке номера правильного ответа стоит текст «г) четыре»; тест прочтёт его как "
        "0. "
        "Возможно, выше пропущена строка или вставлена лишняя.\n",
        "162 "},
    {"EmptyAnswerLineIsAPlainZero", [](teacher::QuestionSet &s) { s.questions[5].rightLine = ""; }, "", ""},
    {"LinesAfterThe162nd",
        [](teacher::QuestionSet &s) {
            // Two lines after 27 * 6 = 162 give the range 163–164 in a single warning, under
            // question 0 because they belong to none. A 28th question adds six lines, hence
            // 163–168.
            s.leftoverLines = {"x", "y"};
        },
        "0@163 Строки 163–164 тест не читает: он задаёт только 27 первых вопросов.\n", "163 "},
    {"A28thQuestion", [](teacher::QuestionSet &s) { s.questions.push_back(s.questions[0]); },
        "0@163 Строки 163–168 тест не читает: он задаёт только 27 первых вопросов.\n", "163 "},
};

INSTANTIATE_TEST_SUITE_P(Sets, QuestionWarningsTest, ::testing::ValuesIn(kCases), kit::tests::ParamName());

} // namespace
