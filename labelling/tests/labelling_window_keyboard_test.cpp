// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The labelling exercise by keyboard: a name picked up with Space or Enter
// and dropped on a box goes through the same drop as a drag, Esc puts it
// back, and a filled box can no longer be reached.

#include "labelling_window_fixture.h"

#include "testing/keyboard.h"

#include <QAccessible>
#include <QApplication>

namespace {

class KeyboardTest : public LabellingWindowTest
{
protected:
    void SetUp() override
    {
        LabellingWindowTest::SetUp();
        kit::tests::showActive(&window);
    }

    static void focus(QWidget *control) { control->setFocus(Qt::TabFocusReason); }

    static QWidget *focused() { return QApplication::focusWidget(); }

    static QString told(QWidget *control, QAccessible::Text text)
    {
        return QAccessible::queryAccessibleInterface(control)->text(text);
    }
};

class PressKey
    : public KeyboardTest
    , public ::testing::WithParamInterface<Qt::Key>
{
};

TEST_P(PressKey, PicksANameUpAndDropsItOnTheFocusedBoxAsADragWould)
{
    LabelsState expected = labelsState();
    expected.boxTexts[0] = QStringLiteral("СЕРДЦЕ");
    expected.boxesEnabled[0] = false;
    expected.nameTexts[4] = QString();

    focus(name(5));
    kit::tests::pressKey(GetParam());
    EXPECT_EQ(kit::Label::carried(), name(5));
    EXPECT_EQ(told(name(5), QAccessible::Description), QStringLiteral("взято"));
    focus(box(1));
    kit::tests::pressKey(GetParam());

    EXPECT_EQ(labelsState(), expected);
    EXPECT_EQ(kit::Label::carried(), nullptr);
    EXPECT_EQ(told(name(5), QAccessible::Description), QString());
    EXPECT_EQ(told(box(1), QAccessible::Description), QStringLiteral("СЕРДЦЕ"));
    EXPECT_EQ(focused(), name(1)) << "the focus goes on from the filled box";
}

INSTANTIATE_TEST_SUITE_P(LabellingWindow, PressKey,
    ::testing::Values(Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter),
    [](const ::testing::TestParamInfo<Qt::Key> &key) {
        return key.param == Qt::Key_Space ? "Space" : key.param == Qt::Key_Return ? "Return" : "Enter";
    });

TEST_F(KeyboardTest, EscPutsThePickedUpNameBackAndAnEmptyBoxGivesNothingToCarry)
{
    const LabelsState start = labelsState();
    focus(name(5));
    kit::tests::pressKey(Qt::Key_Space);
    focus(box(1));
    kit::tests::pressKey(Qt::Key_Escape);
    EXPECT_EQ(kit::Label::carried(), nullptr);

    kit::tests::pressKey(Qt::Key_Space);
    EXPECT_EQ(kit::Label::carried(), nullptr) << "an open box is always empty";
    kit::tests::pressKey(Qt::Key_Space);
    EXPECT_EQ(labelsState(), start);
}

TEST_F(KeyboardTest, AnEmptiedNameIsPassedByTabGivesNothingToCarryAndComesBackWithTheKey)
{
    focus(name(5));
    kit::tests::pressKey(Qt::Key_Space);
    focus(box(1));
    kit::tests::pressKey(Qt::Key_Space);
    const LabelsState dropped = labelsState();
    focus(box(5));
    kit::tests::pressKey(Qt::Key_Tab);
    EXPECT_EQ(focused(), box(6));

    focus(name(5));
    kit::tests::pressKey(Qt::Key_Space);
    EXPECT_EQ(kit::Label::carried(), nullptr);
    focus(box(2));
    kit::tests::pressKey(Qt::Key_Space);
    EXPECT_EQ(labelsState(), dropped);

    pressCheck();
    focus(box(5));
    kit::tests::pressKey(Qt::Key_Tab);
    EXPECT_EQ(focused(), name(5)) << "the check wrote the key into it";
}

TEST_F(KeyboardTest, TabGoesRowByRowBoxThenNameThenToTheCheckAndPassesFilledBoxesBy)
{
    ASSERT_EQ(focused(), command1());
    std::vector<QWidget *> expected;
    for (int row = 1; row <= labelling::LabellingBoard::kRowCount; ++row)
        expected.insert(expected.end(), {box(row), name(row)});
    expected.push_back(command1());
    std::vector<QWidget *> visited;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        kit::tests::pressKey(Qt::Key_Tab);
        visited.push_back(focused());
    }
    EXPECT_EQ(visited, expected);

    focus(name(5));
    kit::tests::pressKey(Qt::Key_Space);
    focus(box(1));
    kit::tests::pressKey(Qt::Key_Space);
    focus(command1());
    kit::tests::pressKey(Qt::Key_Tab);
    EXPECT_EQ(focused(), name(1)) << "the filled box takes no focus";
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(box(1))->state().disabled);
}

// Row 8's name goes to box 1 the short way: on past the check, round to the first row.
TEST_F(KeyboardTest, ANamePickedUpIsCarriedOnPastTheCheckAndRoundToTheFirstBox)
{
    focus(name(8));
    kit::tests::pressKey(Qt::Key_Space);
    kit::tests::pressKey(Qt::Key_Tab);
    ASSERT_EQ(focused(), command1());
    kit::tests::pressKey(Qt::Key_Tab);
    ASSERT_EQ(focused(), box(1));
    kit::tests::pressKey(Qt::Key_Space);
    EXPECT_EQ(box(1)->text(), QStringLiteral("ЖЕЛУДОК"));
    EXPECT_EQ(name(8)->text(), QString());
}

TEST_F(KeyboardTest, BoxesAreNamedByRowAndArrowColourAndTheCheckTellsItsResultOnTheButton)
{
    const char *expected[] = {"коробка 1, красная стрелка", "коробка 2, оранжевая стрелка",
        "коробка 3, сиреневая стрелка", "коробка 4, желтая стрелка", "коробка 5, коричневая стрелка",
        "коробка 6, оливковая стрелка", "коробка 7, темно-желтая стрелка", "коробка 8, фиолетовая стрелка"};
    for (int row = 1; row <= labelling::LabellingBoard::kRowCount; ++row)
        EXPECT_EQ(told(box(row), QAccessible::Name), QString::fromUtf8(expected[row - 1]));
    EXPECT_EQ(told(name(1), QAccessible::Name), QStringLiteral("ЛЕГКИЕ"));

    kit::tests::pressKey(Qt::Key_Space);
    EXPECT_EQ(label11()->text(), QStringLiteral("ВЫ ДОПУСТИЛИ  8 ОШИБОК"));
    EXPECT_EQ(told(command1(), QAccessible::Description), label11()->text());
}

} // namespace
