// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testing/param_name.h"
#include "text/spoken.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks two text functions against tables of cases, one GoogleTest test per row: the first
// restores ё in words written with е, the second puts a percentage into words. Each test passes
// its row's input to the function and compares the whole returned string, so any change to the
// surrounding text fails too.
struct SpokenCase
{
    const char *name;
    std::string shown;
    std::string spoken;
};

class Spoken : public ::testing::TestWithParam<SpokenCase>
{
};

TEST_P(Spoken, WritesTheWordsWithYoAndKeepsTheRest)
{
    EXPECT_EQ(kit::text::spoken(GetParam().shown), GetParam().spoken);
}

// Only whole words change: "удаленный" and "Селезенками" stay, though "удален" and "Селезенка"
// gain their ё. "темно" changes inside "темно-желтая" but not alone, where it is an adverb spoken
// with е.
INSTANTIATE_TEST_SUITE_P(Texts, Spoken,
    ::testing::Values(SpokenCase{"OrganName", "Легкие", "Лёгкие"},
        SpokenCase{"UpperCaseName", "ЛЕГКИЕ взято", "ЛЁГКИЕ взято"},
        SpokenCase{"WordsInAPhrase", "Желчный пузырь на средней лопасти печени",
            "Жёлчный пузырь на средней лопасти печени"},
        SpokenCase{
            "InBrackets", "Правый яичник (левый яичник удален)", "Правый яичник (левый яичник удалён)"},
        SpokenCase{"Compound", "темно-желтая стрелка", "тёмно-жёлтая стрелка"},
        SpokenCase{"ShorterWordAlone", "желтая стрелка", "жёлтая стрелка"},
        SpokenCase{"AdverbWithoutYo", "в комнате темно", "в комнате темно"},
        SpokenCase{"PartOfALongerWord", "удаленный Селезенками", "удаленный Селезенками"},
        SpokenCase{"AfterPunctuation", "Лягушка,Селезенка.", "Лягушка,Селезёнка."},
        SpokenCase{"NothingToChange", "Сердце", "Сердце"}, SpokenCase{"Empty", "", ""}),
    kit::tests::ParamName());

struct PercentCase
{
    const char *name;
    int percentage;
    std::string spoken;
};

class PercentSpoken : public ::testing::TestWithParam<PercentCase>
{
};

TEST_P(PercentSpoken, AgreesTheWordWithTheNumber)
{
    EXPECT_EQ(kit::text::percentSpoken(GetParam().percentage), GetParam().spoken);
}

// The last digit picks the form, so 21 goes with 1 and 74 with 3, except that 11, 12 and 14 take
// "процентов". 101 ends in 01, not 11, and returns to "процент".
INSTANTIATE_TEST_SUITE_P(Numbers, PercentSpoken,
    ::testing::Values(PercentCase{"Zero", 0, "0 процентов"}, PercentCase{"One", 1, "1 процент"},
        PercentCase{"TwentyOne", 21, "21 процент"}, PercentCase{"Three", 3, "3 процента"},
        PercentCase{"SeventyFour", 74, "74 процента"}, PercentCase{"Eleven", 11, "11 процентов"},
        PercentCase{"Twelve", 12, "12 процентов"}, PercentCase{"Fourteen", 14, "14 процентов"},
        PercentCase{"Hundred", 100, "100 процентов"}, PercentCase{"HundredAndOne", 101, "101 процент"}),
    kit::tests::ParamName());

} // namespace
