// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Dragging names and boxes in the labelling window: what a drop on a box
// does to the two labels, and that a drop anywhere else changes nothing.

#include "labelling_window_fixture.h"

#include "arrow_table.h"
#include "layout_points.h"

#include <QFrame>

namespace {

struct NameOntoBox
{
    int nameRow;
    int boxRow;
    const char *name; // the name label's text at start
};

std::ostream &operator<<(std::ostream &os, const NameOntoBox &c)
{
    return os << "name row " << c.nameRow << " onto box row " << c.boxRow;
}

class NameDrop
    : public LabellingWindowTest
    , public ::testing::WithParamInterface<NameOntoBox>
{
};

// Let go where the row's line starts inside the box: the line lies over the
// box there, and the drop must still reach the box.
TEST_P(NameDrop, TheBoxTakesTheNameAndLocksAndTheNameLabelStaysEmpty)
{
    const NameOntoBox &c = GetParam();
    LabelsState expected = labelsState();
    expected.boxTexts[c.boxRow - 1] = QString::fromUtf8(c.name);
    expected.boxesOpen[std::size_t(c.boxRow - 1)] = false;
    expected.nameTexts[c.nameRow - 1] = QString();

    const labelling::Point end = boxEnd(labelling::arrows()[std::size_t(c.boxRow - 1)]);
    dragTo(name(c.nameRow), end.x, end.y);

    EXPECT_EQ(labelsState(), expected);
    EXPECT_TRUE(name(c.nameRow)->isEnabled()) << "an emptied name can still be dragged";
    EXPECT_TRUE(name(c.nameRow)->isVisible());
}

// Every box takes a name from another row, so a box or a name mapped to the
// wrong row shows.
INSTANTIATE_TEST_SUITE_P(LabellingWindow, NameDrop,
    ::testing::Values(NameOntoBox{5, 1, "СЕРДЦЕ"}, NameOntoBox{3, 2, "ПЕЧЕНЬ"}, NameOntoBox{1, 3, "ЛЕГКИЕ"},
        NameOntoBox{2, 4, "ПОДЖЕЛУДОЧНАЯ ЖЕЛЕЗА"}, NameOntoBox{8, 5, "ЖЕЛУДОК"},
        NameOntoBox{7, 6, "ТОНКИЙ И ТОЛСТЫЙ КИШЕЧНИК"}, NameOntoBox{4, 7, "МОЧЕВОЙ ПУЗЫРЬ"},
        NameOntoBox{6, 8, "ПОЧКИ"}));

TEST_F(LabellingWindowTest, AClickOnAnOpenBoxDropsItOntoItselfAndLocksItEmpty)
{
    LabelsState expected = labelsState();
    expected.boxesOpen[2] = false;
    kit::tests::click(box(3), box(3)->rect().center());
    EXPECT_EQ(labelsState(), expected);
}

TEST_F(LabellingWindowTest, AnOpenBoxDroppedOnAnotherLocksTheTargetEmptyAndStaysOpen)
{
    LabelsState expected = labelsState();
    expected.boxesOpen[2] = false;
    dragOnto(box(2), box(3));
    EXPECT_EQ(labelsState(), expected);
}

TEST_F(LabellingWindowTest, AnEmptiedNameLabelKeepsItsBorderAndLocksTheNextBoxEmpty)
{
    dragOnto(name(5), box(1));
    LabelsState expected = labelsState();
    expected.boxesOpen[1] = false;

    dragOnto(name(5), box(2));
    EXPECT_EQ(labelsState(), expected);
    EXPECT_EQ(name(5)->frameShape(), QFrame::Panel);
    EXPECT_TRUE(name(5)->autoFillBackground()) << "the emptied name label stays opaque";
}

TEST_F(LabellingWindowTest, AFilledBoxStartsNoDrag)
{
    dragOnto(name(5), box(1));
    const LabelsState before = labelsState();
    dragOnto(box(1), box(2));
    EXPECT_EQ(labelsState(), before);
}

struct DropPoint
{
    const char *what;
    int x; // client-area twips
    int y;
};

std::ostream &operator<<(std::ostream &os, const DropPoint &p)
{
    return os << p.what;
}

// After a first drop (row 5's name into box 1) and a check, so that a filled
// box and the result line are on the window.
class DropElsewhere
    : public LabellingWindowTest
    , public ::testing::WithParamInterface<DropPoint>
{
protected:
    void SetUp() override
    {
        LabellingWindowTest::SetUp();
        dragOnto(name(5), box(1));
        pressCheck();
        ASSERT_TRUE(label11()->isVisible());
    }
};

TEST_P(DropElsewhere, ChangesNothing)
{
    const LabelsState before = labelsState();
    const QString result = label11()->text();
    dragTo(name(1), GetParam().x, GetParam().y);
    EXPECT_EQ(labelsState(), before);
    EXPECT_EQ(label11()->text(), result);
}

INSTANTIATE_TEST_SUITE_P(LabellingWindow, DropElsewhere,
    ::testing::Values(DropPoint{"the picture", 4500, 1200}, DropPoint{"the organ end of Line1", 3480, 2160},
        DropPoint{"the window background", 7950, 300}, DropPoint{"another name label", 7672, 1447},
        DropPoint{"the dragged name label itself", 7672, 847}, DropPoint{"Label11", 3547, 6607},
        DropPoint{"Command1", 7687, 6067}, DropPoint{"the filled box", 952, 847}));

} // namespace
