// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Awkward texts through a save: each line is read back by the test's own
// reader exactly as it was written, or the save is refused naming the line
// and the old file stays as it was.

#include "teacher/question_file_writer.h"
#include "teacher/question_set.h"

#include "biotest/question_file.h"

#include "question_lines.h"
#include "temp_folder.h"
#include "testing/param_name.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using biotest::tests::readBytes;
using biotest::tests::TempFolder;
using biotest::tests::writeBytes;

enum class Outcome { Cp1251, Utf8WithByteOrderMark, Refused };

struct RoundTripCase : kit::tests::NamedCase
{
    std::size_t line; // the file line the text goes to, counted from 1
    std::string text;
    Outcome outcome;
};

std::string repeated(const std::string &piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

std::vector<std::string> sortedNames(const std::filesystem::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().u8string());
    std::sort(names.begin(), names.end());
    return names;
}

class QuestionRoundTripTest : public ::testing::TestWithParam<RoundTripCase>
{
protected:
    // 28 questions, so that a line past the ones the test asks is tried too.
    void SetUp() override
    {
        writeBytes(questions, before);
        set = teacher::loadQuestions(questions).set;
        ASSERT_EQ(set.questions.size(), 28u);
    }

    // Puts `text` at file line `line` of the set.
    void place(std::size_t line, const std::string &text)
    {
        const std::size_t index = line - 1;
        teacher::EditedQuestion &question = set.questions[index / 6];
        switch (index % 6) {
        case 0:
            question.prompt = text;
            break;
        case 5:
            question.rightLine = text;
            break;
        default:
            question.options[index % 6 - 1] = text;
        }
    }

    TempFolder folder;
    std::filesystem::path questions = folder / "t1.txt";
    std::string before = biotest::tests::joined(biotest::tests::linesOf(biotest::tests::madeUpRecords(28)));
    teacher::QuestionSet set;
};

TEST_P(QuestionRoundTripTest, EveryFieldComesBackOrTheSaveNamesTheLine)
{
    const RoundTripCase &c = GetParam();
    place(c.line, c.text);
    const biotest::Status saved = teacher::saveQuestions(set, questions);

    if (c.outcome == Outcome::Refused) {
        ASSERT_FALSE(saved);
        EXPECT_NE(saved.message().find("Строка " + std::to_string(c.line) + " "), std::string::npos)
            << saved.message();
        EXPECT_EQ(readBytes(questions), before);
        EXPECT_EQ(sortedNames(folder.path()), std::vector<std::string>{"t1.txt"});
        // The editor shows the same refusal before any save is tried.
        const teacher::QuestionVerdict verdict = teacher::testVerdict(set, questions);
        EXPECT_TRUE(verdict.textLost);
        EXPECT_EQ(verdict.refusedLine, c.line);
        return;
    }
    ASSERT_TRUE(saved) << saved.message();
    const std::string bytes = readBytes(questions);
    EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF", 0) == 0, c.outcome == Outcome::Utf8WithByteOrderMark);

    // Every line, the ones past the 27th question too, as the editor reads them.
    const teacher::LoadedQuestions loaded = teacher::loadQuestions(questions);
    ASSERT_TRUE(loaded.editable);
    EXPECT_EQ(loaded.set.lines(), set.lines());
    // And the 27 questions as the test asks them.
    biotest::QuestionFile test(questions);
    ASSERT_TRUE(test.open());
    for (std::size_t q = 0; q < biotest::QuestionFile::kRecordsPerRun; ++q) {
        const biotest::QuestionRecord record = test.readRecord();
        EXPECT_EQ(record.prompt, set.questions[q].prompt) << "question " << q + 1;
        for (std::size_t o = 0; o < 4; ++o)
            EXPECT_EQ(record.options[o], set.questions[q].options[o]) << "question " << q + 1;
    }
}

const RoundTripCase kCases[] = {
    {{"PlainCyrillic"}, 1, "Где у лягушки сердце?", Outcome::Cp1251},
    {{"Yo"}, 2, "а) Ёж и ёрш", Outcome::Cp1251},
    {{"EmDashAndQuotes"}, 3, "б) лягушка — «земноводное»", Outcome::Cp1251},
    {{"TrailingBlanksAndTab"}, 4, "в)\tответ  ", Outcome::Cp1251},
    {{"EmptyOption"}, 5, "", Outcome::Cp1251},
    {{"VerticalTabAndFormFeed"}, 8, "а) \v и \f", Outcome::Cp1251},
    {{"Exactly1000Characters"}, 7, repeated("ж", 1000), Outcome::Cp1251},
    // «Вё» is C2 B8 in Windows-1251, which is also UTF-8 for «¸».
    {{"Cp1251BytesThatAreUtf8"}, 9, "Вё", Outcome::Utf8WithByteOrderMark},
    {{"Cp1251BytesThatAreUtf8InQuestion28"}, 164, "Вё Вё", Outcome::Utf8WithByteOrderMark},
    // A line is read as UTF-8 only when all of it is UTF-8.
    {{"Cp1251BytesThatAreUtf8InAWord"}, 9, "Вёсла", Outcome::Cp1251},
    // «п»ї» is EF BB BF, a UTF-8 byte order mark, at the start of the file.
    {{"FirstLineLooksLikeAUtf8ByteOrderMark"}, 1, "п»ї вопрос", Outcome::Utf8WithByteOrderMark},
    {{"ALaterLineMayStartLikeAByteOrderMark"}, 7, "п»ї вопрос", Outcome::Cp1251},
    // «яю» is FF FE and «юя» FE FF: UTF-16 byte order marks.
    {{"FirstLineLooksLikeUtf16LittleEndian"}, 1, "яю", Outcome::Utf8WithByteOrderMark},
    {{"FirstLineLooksLikeUtf16BigEndian"}, 1, "юя, лягушка", Outcome::Utf8WithByteOrderMark},
    {{"OutsideCp1251"}, 10, "б) π ≈ 3,14", Outcome::Utf8WithByteOrderMark},
    {{"OutsideTheBasicPlane"}, 11, "в) 🐸", Outcome::Utf8WithByteOrderMark},
    {{"Over1000Characters"}, 13, repeated("ж", 1001), Outcome::Refused},
    {{"Over1000CharactersOutsideCp1251"}, 14, repeated("π", 1200), Outcome::Refused},
    {{"AControlCharacter"}, 15, "а) \x01", Outcome::Refused},
    {{"AControlCharacterInQuestion28"}, 166, "\x1B[0m", Outcome::Refused},
    {{"ALineEnd"}, 20, "а) два\rответа", Outcome::Refused},
    {{"ALineFeedInTheLastLine"}, 168, "1\n", Outcome::Refused},
    {{"BrokenUtf8"}, 21, "\xC3", Outcome::Refused},
};

INSTANTIATE_TEST_SUITE_P(Texts, QuestionRoundTripTest, ::testing::ValuesIn(kCases), kit::tests::ParamName());

// The characters a question line does not take: line ends and control
// characters (a tab stands), and unpaired surrogates.
TEST(RefusedCharacters, AreTheLineEndsTheControlsAndLoneSurrogates)
{
    for (const char32_t c : {U'\0', U'\x01', U'\n', U'\r', U'\x1B', U'\x7F', U'\x85', char32_t(0xD800)})
        EXPECT_TRUE(teacher::isRefusedCharacter(c)) << static_cast<unsigned>(c);
    for (const char32_t c : {U'\t', U' ', U'ё', U'—', U'π', U'🐸'})
        EXPECT_FALSE(teacher::isRefusedCharacter(c)) << static_cast<unsigned>(c);
}

} // namespace
