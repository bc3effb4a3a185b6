// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The labelling exercise by keyboard: a name picked up with Space or Enter
// and dropped on a box goes through the same drop as a drag, Esc puts it
// back, and a filled box can no longer be reached.

#include "labelling_window_fixture.h"

#include "testing/announcements.h"
#include "testing/keyboard.h"

#include <QAccessible>
#include <QApplication>

namespace {

// Drives the window with simulated key presses and then checks the labels' texts and locks, the
// label being carried, and what assistive technology is told. A move takes two key presses: the
// first makes a name the carried label, focus then goes to a box, and the second drops the name
// there. The carried label is read through a static call on kit::Label, while the announcements
// are read from the window. SetUp makes the window active after the base class has shown it,
// because Qt reports a focus widget only for an active window.
class KeyboardTest : public LabellingWindowTest
{
protected:
    void SetUp() override
    {
        LabellingWindowTest::SetUp();
        kit::tests::showActive(&window);
    }

    // Puts focus on a control without walking the Tab order, but with the reason Qt gives for a
    // Tab press.
    static void focus(QWidget *control) { control->setFocus(Qt::TabFocusReason); }

    static QWidget *focused() { return QApplication::focusWidget(); }

    // Asks for the text afresh at each call, so a test can see a label's spoken name change as it
    // is picked up, put back or filled.
    static QString told(QWidget *control, QAccessible::Text text)
    {
        return QAccessible::queryAccessibleInterface(control)->text(text);
    }

    // Gives the last announcement only, so it has to be read before the next key that announces
    // something.
    QString announced() const { return kit::tests::lastAnnouncement(&window); }
};

class PressKey
    : public KeyboardTest
    , public ::testing::WithParamInterface<Qt::Key>
{
};

// Moving focus from the name to the box must leave the name carried, or the second press would
// have nothing to drop. The expected state is the start state with three entries changed: row 5's
// name sits at index 4, box 1 at index 0.
TEST_P(PressKey, PicksANameUpAndDropsItOnTheFocusedBoxAsADragWould)
{
    LabelsState expected = labelsState();
    expected.boxTexts[0] = QStringLiteral("СЕРДЦЕ");
    expected.boxesOpen[0] = false;
    expected.nameTexts[4] = QString();

    focus(name(5));
    kit::tests::pressKey(GetParam());
    EXPECT_EQ(kit::Label::Testing::carried(), name(5));
    EXPECT_EQ(told(name(5), QAccessible::Name), QStringLiteral("СЕРДЦЕ взято"));
    EXPECT_EQ(announced(), QStringLiteral("СЕРДЦЕ взято"));
    focus(box(1));
    kit::tests::pressKey(GetParam());

    EXPECT_EQ(labelsState(), expected);
    EXPECT_EQ(kit::Label::Testing::carried(), nullptr);
    EXPECT_EQ(announced(), QStringLiteral("СЕРДЦЕ в коробке 1"));
    // Only the beginning is compared here; the text after the semicolon is left open.
    EXPECT_TRUE(
        told(box(1), QAccessible::Name).startsWith(QStringLiteral("СЕРДЦЕ в коробке 1, коробка закрыта; ")))
        << told(box(1), QAccessible::Name).toStdString();
    // Locked and disabled are separate: labelsState() has just shown the box as locked, yet the
    // widget stays enabled so that it can keep focus.
    EXPECT_TRUE(box(1)->isEnabled()) << "a filled box stays where Tab can read it";
    EXPECT_EQ(focused(), box(1));
}

INSTANTIATE_TEST_SUITE_P(LabellingWindow, PressKey,
    ::testing::Values(Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter),
    [](const ::testing::TestParamInfo<Qt::Key> &key) {
        // GoogleTest accepts only letters, digits and underscores in these names, and each must be
        // unique within the suite.
        return key.param == Qt::Key_Space ? "Space" : key.param == Qt::Key_Return ? "Return" : "Enter";
    });

TEST_F(KeyboardTest, EscPutsThePickedUpNameBackAndAnEmptyBoxGivesNothingToCarry)
{
    const LabelsState start = labelsState();
    focus(name(5));
    kit::tests::pressKey(Qt::Key_Space);
    focus(box(1));
    kit::tests::pressKey(Qt::Key_Escape);
    EXPECT_EQ(kit::Label::Testing::carried(), nullptr);

    // With nothing carried, the first Space must not pick up the empty box and the second must not
    // drop anything. A mouse click differs: it drops an open box onto itself and locks it.
    kit::tests::pressKey(Qt::Key_Space);
    EXPECT_EQ(kit::Label::Testing::carried(), nullptr) << "an open box is always empty";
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
    // Tab from box 5 would normally stop at name 5. That label is now empty, so the next stop is
    // box 6.
    focus(box(5));
    kit::tests::pressKey(Qt::Key_Tab);
    EXPECT_EQ(focused(), box(6));

    // Focus is set directly here because Tab no longer stops at the empty label. Box 2 must stay
    // open afterwards, whereas dragging the emptied label there with the mouse would lock it.
    focus(name(5));
    kit::tests::pressKey(Qt::Key_Space);
    EXPECT_EQ(kit::Label::Testing::carried(), nullptr);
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
    // The walk is only right from this starting point: the first Tab must lead from the check
    // button to box 1. Eight rows of two labels plus the button make 17 presses, the last of which
    // returns to the button.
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
    EXPECT_EQ(focused(), box(1)) << "Tab reaches a filled box, to hear what it holds";
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(box(1))->state().disabled);

    // It takes no drop and gives nothing up.
    focus(name(3));
    kit::tests::pressKey(Qt::Key_Space);
    focus(box(1));
    kit::tests::pressKey(Qt::Key_Space);
    // A refused drop is announced and leaves the name carried, so the pupil can go on to another
    // box without picking it up again.
    EXPECT_EQ(announced(), QStringLiteral("коробка закрыта"));
    EXPECT_EQ(box(1)->text(), QStringLiteral("СЕРДЦЕ"));
    EXPECT_EQ(kit::Label::Testing::carried(), name(3)) << "the name is still carried";
}

// Esc puts the carried name back, and so does Space on the carried name
// itself; Space on another name takes that one instead. Each is announced.
TEST_F(KeyboardTest, ANameIsPutBackOrExchangedForAnotherAndEachIsSaid)
{
    focus(name(5));
    kit::tests::pressKey(Qt::Key_Space);
    focus(box(2));
    kit::tests::pressKey(Qt::Key_Escape);
    EXPECT_EQ(kit::Label::Testing::carried(), nullptr);
    EXPECT_EQ(announced(), QStringLiteral("СЕРДЦЕ положено обратно"));
    EXPECT_EQ(told(name(5), QAccessible::Name), QStringLiteral("СЕРДЦЕ"));

    focus(name(1));
    kit::tests::pressKey(Qt::Key_Space);
    focus(name(3));
    kit::tests::pressKey(Qt::Key_Space);
    EXPECT_EQ(kit::Label::Testing::carried(), name(3));
    // Both halves must come in one announcement, since only the last one can be read back.
    EXPECT_EQ(announced(), QStringLiteral("ПЕЧЕНЬ взято, ЛЕГКИЕ положено обратно"));
    EXPECT_EQ(told(name(1), QAccessible::Name), QStringLiteral("ЛЕГКИЕ"));
    EXPECT_EQ(told(name(3), QAccessible::Name), QStringLiteral("ПЕЧЕНЬ взято"));

    // Focus is still on name 3, the carried label, so this press puts it back instead of
    // exchanging it.
    kit::tests::pressKey(Qt::Key_Space);
    EXPECT_EQ(kit::Label::Testing::carried(), nullptr);
    EXPECT_EQ(announced(), QStringLiteral("ПЕЧЕНЬ положено обратно"));
    EXPECT_EQ(name(3)->text(), QStringLiteral("ПЕЧЕНЬ")) << "nothing was dropped";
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

// Each box tells its row, its arrow's colour and where on the picture the
// arrow ends, never the organ there; the check's result is announced.
TEST_F(KeyboardTest, BoxesTellWhereTheirArrowEndsAndTheCheckAnnouncesItsResult)
{
    const char *expected[] = {"коробка 1, красная стрелка; конец стрелки: вверху, посередине",
        "коробка 2, оранжевая стрелка; конец стрелки: выше середины, слева",
        "коробка 3, сиреневая стрелка; конец стрелки: вверху, у левого края",
        "коробка 4, желтая стрелка; конец стрелки: выше середины, справа",
        "коробка 5, коричневая стрелка; конец стрелки: в середине, у правого края",
        "коробка 6, оливковая стрелка; конец стрелки: ниже середины, посередине",
        "коробка 7, темно-желтая стрелка; конец стрелки: внизу, справа",
        "коробка 8, фиолетовая стрелка; конец стрелки: в середине, посередине"};
    for (int row = 1; row <= labelling::LabellingBoard::kRowCount; ++row) {
        // The qualified call is needed because the local variable hides the function of the same
        // name.
        const QString told = KeyboardTest::told(box(row), QAccessible::Name);
        EXPECT_EQ(told, QString::fromUtf8(expected[row - 1]));
        // Each box is checked against all eight names, ignoring case because the names are in
        // capitals. This has to run before any name is dropped: contains() is true for an empty
        // text, so an emptied label would fail it.
        for (int organ = 1; organ <= labelling::LabellingBoard::kRowCount; ++organ)
            EXPECT_FALSE(told.contains(name(organ)->text(), Qt::CaseInsensitive)) << "box " << row;
    }
    EXPECT_EQ(told(name(1), QAccessible::Name), QStringLiteral("ЛЕГКИЕ"));

    // No control was focused in this test, so Space goes to the check button, which has focus at
    // the start. All boxes are still empty, hence eight mistakes.
    kit::tests::pressKey(Qt::Key_Space);
    EXPECT_EQ(label11()->text(), QStringLiteral("ВЫ ДОПУСТИЛИ  8 ОШИБОК"));
    EXPECT_EQ(announced(), label11()->text());
}

} // namespace
