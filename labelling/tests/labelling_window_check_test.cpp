// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// "ПРОВЕРКА": the key in the name column and the result line, which only
// ever adds to the count.

#include "labelling_window_fixture.h"

namespace {

const QStringList kKey = {
    "СЕРДЦЕ",
    "ПЕЧЕНЬ",
    "ЛЕГКИЕ",
    "ПОДЖЕЛУДОЧНАЯ ЖЕЛЕЗА",
    "ЖЕЛУДОК",
    "ТОНКИЙ И ТОЛСТЫЙ КИШЕЧНИК",
    "МОЧЕВОЙ ПУЗЫРЬ",
    "ПОЧКИ",
};

TEST_F(LabellingWindowTest, AtStartTheBoxesAreEmptyTheNamesInPlaceAndNoResultLine)
{
    const LabelsState state = labelsState();
    EXPECT_EQ(state.boxTexts, QStringList(8, QString()));
    EXPECT_EQ(state.boxesOpen, std::vector<bool>(8, true));
    EXPECT_EQ(state.nameTexts,
        (QStringList{"ЛЕГКИЕ", "ПОДЖЕЛУДОЧНАЯ ЖЕЛЕЗА", "ПЕЧЕНЬ", "МОЧЕВОЙ ПУЗЫРЬ", "СЕРДЦЕ", "ПОЧКИ",
            "ТОНКИЙ И ТОЛСТЫЙ КИШЕЧНИК", "ЖЕЛУДОК"}));
    EXPECT_FALSE(label11()->isVisible());
    EXPECT_FALSE(label11()->isEnabled());
    EXPECT_TRUE(label11()->text().isEmpty());
}

TEST_F(LabellingWindowTest, ACheckOnAFreshBoardWritesTheKeyAndCountsEveryBox)
{
    pressCheck();
    EXPECT_EQ(labelsState().nameTexts, kKey);
    EXPECT_TRUE(label11()->isVisible());
    EXPECT_FALSE(label11()->isEnabled()) << "the result line is never enabled";
    EXPECT_EQ(label11()->text(), "ВЫ ДОПУСТИЛИ  8 ОШИБОК");
    EXPECT_EQ(labelsState().boxesOpen, std::vector<bool>(8, true)) << "a check opens or locks no box";

    pressCheck();
    EXPECT_EQ(label11()->text(), "ВЫ ДОПУСТИЛИ  16 ОШИБОК");
    EXPECT_TRUE(label11()->isVisible());
}

TEST_F(LabellingWindowTest, ARightBoxIsNotCountedAndADraggedOutNameComesBackAsTheKey)
{
    dragOnto(name(5), box(1));
    dragOnto(name(2), box(3)); // wrong: "ПОДЖЕЛУДОЧНАЯ ЖЕЛЕЗА" is row 4's key
    pressCheck();
    EXPECT_EQ(label11()->text(), "ВЫ ДОПУСТИЛИ  7 ОШИБОК");
    EXPECT_EQ(labelsState().nameTexts, kKey);
}

// After the first check the name column holds the key; dragging each name
// straight across fills every box rightly, and the second check adds nothing.
TEST_F(LabellingWindowTest, TheKeyDraggedAcrossAfterACheckAddsNoError)
{
    pressCheck();
    for (int row = 1; row <= 8; ++row)
        dragOnto(name(row), box(row));
    EXPECT_EQ(labelsState().boxTexts, kKey);
    pressCheck();
    EXPECT_EQ(label11()->text(), "ВЫ ДОПУСТИЛИ  8 ОШИБОК");
}

} // namespace
