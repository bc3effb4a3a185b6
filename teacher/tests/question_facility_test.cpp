// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/question_facility.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Tests how answers from several runs are tallied per question, hardest first, and how a question
// file is reduced to fingerprints, prompts and options. The tally test builds its runs in memory,
// naming just the leading answers, and hands over pointers to them. The file tests write variants
// of a question file into a temporary folder and compare what is read back, or expect nothing from
// a file that is short or missing.
biotest::DetailRecord runWith(std::initializer_list<biotest::AnswerGiven> firstAnswers)
{
    biotest::DetailRecord run;
    // Questions a test does not name count as right, so they tie at a full share and sort behind
    // the harder ones.
    for (auto &answer : run.answers)
        answer = {std::uint8_t{0}, true};
    std::size_t q = 0;
    // The index is not checked, so the list must not be longer than run.answers.
    for (const auto &answer : firstAnswers)
        run.answers[q++] = answer;
    return run;
}

// Question 1 went right once in four, its wrong answers mostly «в»;
// question 2 half; question 3 never answered; every other question right.
TEST(QuestionFacility, HardestFirstWithTheWrongOptionChosenMost)
{
    const biotest::AnswerGiven right{std::uint8_t{1}, true};
    const auto wrong = [](std::uint8_t option) { return biotest::AnswerGiven{option, false}; };
    const biotest::AnswerGiven none{};
    // By question: the first got right, 2, 2, 3, so 1 of 4 with option 2 wrong twice; the second
    // got right, 0, right, 3, so 2 of 4 with two wrong options tied. With the third at 0 of 4 the
    // order is 3, 1, 2.
    const std::vector<biotest::DetailRecord> runs = {runWith({right, right, none}),
        runWith({wrong(2), wrong(0), none}), runWith({wrong(2), right, none}),
        runWith({wrong(3), wrong(3), none})};
    // The pointers lead into runs, which must stay alive and unchanged in size while they are
    // used.
    std::vector<const biotest::DetailRecord *> pointers;
    for (const auto &run : runs)
        pointers.push_back(&run);
    const auto facility = teacher::questionFacility(pointers);
    ASSERT_EQ(facility.size(), 27u);
    EXPECT_EQ(facility[0].question, 3u);
    EXPECT_EQ(facility[0].right, 0u);
    EXPECT_FALSE(facility[0].commonWrong.has_value()); // nobody chose one
    EXPECT_EQ(facility[1].question, 1u);
    EXPECT_EQ(facility[1].right, 1u);
    EXPECT_EQ(facility[1].runs, 4u);
    EXPECT_EQ(facility[1].commonWrong, std::optional<std::uint8_t>(2));
    EXPECT_EQ(facility[1].commonWrongCount, 2u);
    EXPECT_EQ(facility[2].question, 2u);
    EXPECT_EQ(facility[2].commonWrong, std::optional<std::uint8_t>(0)); // of 1 and 1, the first
    EXPECT_EQ(facility[3].question, 4u);
    EXPECT_DOUBLE_EQ(facility[3].share(), 1.0);
}

std::string sampleBytes()
{
    // Binary mode keeps the carriage returns, which text mode would drop on Windows.
    std::ifstream in(BIOTEST_SAMPLE_FILE, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void write(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The same questions with other line ends are the same questions; one
// letter changed makes them others.
TEST(AskedQuestions, TheFingerprintIsOfTheLinesNotOfTheLineEnds)
{
    biotest::tests::TempFolder folder;
    std::string crlf = sampleBytes();
    std::string lf;
    // Drops a carriage return only when a line feed follows; the bound is tested before the next
    // byte is read.
    for (std::size_t i = 0; i < crlf.size(); ++i)
        if (!(crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n'))
            lf += crlf[i];
    write(folder / "crlf.txt", crlf);
    write(folder / "lf.txt", lf);
    std::string changed = crlf;
    changed[0] = static_cast<char>(changed[0] ^ 1);
    write(folder / "changed.txt", changed);

    const auto a = teacher::askedQuestions(folder / "crlf.txt");
    const auto b = teacher::askedQuestions(folder / "lf.txt");
    const auto c = teacher::askedQuestions(folder / "changed.txt");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->fingerprints, b->fingerprints);
    EXPECT_NE(a->fingerprints[0], c->fingerprints[0]);
    EXPECT_EQ(a->fingerprints[0].size(), 16u);
    ASSERT_EQ(a->prompts.size(), 27u);
    EXPECT_FALSE(a->prompts[0].empty());
    // The last option of the last question, so the reading got to the end.
    EXPECT_FALSE(a->options[26][3].empty());
}

TEST(AskedQuestions, AShortOrMissingFileHasNone)
{
    biotest::tests::TempFolder folder;
    write(folder / "short.txt", "Вопрос\r\nа\r\nб\r\n");
    EXPECT_FALSE(teacher::askedQuestions(folder / "short.txt"));
    EXPECT_FALSE(teacher::askedQuestions(folder / "none.txt"));
}

} // namespace
