// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/school_class.h"

#include "testing/param_name.h"

#include <gtest/gtest.h>

namespace {

// Checks how a school class is split off the end of a line where a pupil typed name and class
// together. Two tables drive two parameterised tests: one compares the class found by
// schoolClassOf, the other the name left by nameWithoutClass. Each row runs as a test of its own,
// so one failing line doesn't hide the others.
struct ClassCase
{
    const char *name;
    const char *line;
    // The number, then a capital Cyrillic letter if there is one, with the blank or hyphen between
    // them dropped: "8-в" gives "8В". Empty when the line ends in no class; "Дарья12" must not
    // yield "2".
    const char *schoolClass;
};

class SchoolClassTest : public ::testing::TestWithParam<ClassCase>
{
};

TEST_P(SchoolClassTest, IsFoundAtTheEndOfTheNameLine)
{
    EXPECT_EQ(teacher::schoolClassOf(GetParam().line), GetParam().schoolClass);
}

// Lines as pupils type them: the test writes the name and the class with
// nothing between them.
const ClassCase kCases[] = {
    {"GluedToTheName", "Иванов Пётр7Б", "7Б"},
    {"AfterABlank", "Петрова Анна 7Б", "7Б"},
    {"BlankBeforeTheLetter", "Петрова Анна10 А", "10А"},
    {"SmallLetter", "Сидоров Илья5а", "5А"},
    {"Hyphen", "Кузнецова Мария 8-в", "8В"},
    {"TrailingBlanks", "Орлов Сергей 11Г  ", "11Г"},
    {"LatinLookAlike", "Смирнов Олег 7A", "7А"},
    {"NumberAfterABlank", "Васильев Антон 9", "9"},
    {"ClassAlone", "6Д", "6Д"},
    {"NumberAlone", "6", "6"},
    {"YoFolds", "Ёлкин Яков 3ё", "3Ё"},
    {"NoClass", "Иванов Пётр", ""},
    {"Empty", "", ""},
    {"NumberGluedToTheName", "Орлова Дарья8", "8"},
    {"TwelveGluedIsNoClass", "Орлова Дарья12", ""},
    {"TwelveIsNoClass", "Петров 12Б", ""},
    {"ZeroIsNoClass", "Петров 0А", ""},
    {"LeadingZero", "Петров 07А", ""},
    {"Year", "Петров 2023", ""},
    {"ThreeDigitsWithLetter", "Петров 107А", ""},
    {"LetterThatIsNoClassLetter", "Петров 7Z", ""},
    {"TwoLetters", "Петров 7АБ", ""},
};

// ParamName supplies the test name suffixes, which GoogleTest requires to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lines, SchoolClassTest, ::testing::ValuesIn(kCases), kit::tests::ParamName());

struct NameCase
{
    const char *name;
    const char *line;
    const char *pupil;
};

class NameWithoutClassTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(NameWithoutClassTest, KeepsTheNameAsTyped)
{
    EXPECT_EQ(teacher::nameWithoutClass(GetParam().line), GetParam().pupil);
}

// Blanks around the class go with it, but a line without a class stays whole: "Петров 2023" keeps
// its number, just as kCases expects no class there.
const NameCase kNames[] = {
    {"Glued", "Иванов Пётр7Б", "Иванов Пётр"},
    {"AfterBlanks", "Петрова Анна  10 А ", "Петрова Анна"},
    {"NumberGlued", "Орлова Дарья8", "Орлова Дарья"},
    {"NoClass", "Орлов Сергей", "Орлов Сергей"},
    {"YearStays", "Петров 2023", "Петров 2023"},
};

INSTANTIATE_TEST_SUITE_P(Lines, NameWithoutClassTest, ::testing::ValuesIn(kNames), kit::tests::ParamName());

} // namespace
