// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/hittest.h"
#include "platform/label.h"
#include "platform/labeldrag.h"
#include "platform/line.h"
#include "platform/stacking.h"
#include "platform/window.h"
#include "testing/label_testing.h"
#include "testing/mouse.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using kit::tests::drag;

namespace {

// Two overlapping labels (upper over lower), a line across both, a draggable
// source and a label elsewhere, all on one window.
class LabelStack : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QWidget *client = window.client();
        upper = (new kit::Label(client, "upper"))->at(300, 300, 1500, 1500)->transparent();
        lower = (new kit::Label(client, "lower"))->at(1200, 1200, 1500, 1500);
        line = (new kit::Line(client, "line"))->between(0, 0, 3000, 3000)->colour(0xFF);
        source = (new kit::Label(client, "source"))->at(3000, 150, 900, 450)->autoDrag()->caption("x");
        // The line is raised above both labels, so the tests can tell whether it is looked
        // through. The source touches neither label.
        kit::stackTopmostFirst({line, upper, lower, source});
        kit::tests::showAndWait(&window);
    }

    // In twips, this point is inside upper (300 to 1800 both ways) and lower (1200 to 2700), and
    // on the line, which runs along x = y.
    QPoint inOverlap() const { return kit::twipsPoint(1500, 1500); }

    kit::Window window{"Form1", "test", 4500, 3000};
    kit::Label *upper = nullptr;
    kit::Label *lower = nullptr;
    kit::Line *line = nullptr;
    kit::Label *source = nullptr;
};

TEST_F(LabelStack, TheTopmostControlOwnsTheOverlapAndLinesAreLookedThrough)
{
    EXPECT_EQ(kit::controlAt(window.client(), inOverlap()), upper);
    // 2600 is beyond upper's edge at 1800 but within lower's at 2700, and still on the line.
    EXPECT_EQ(kit::controlAt(window.client(), kit::twipsPoint(2600, 2600)), lower);
    // No control reaches this corner, so the client area itself is the answer, not null.
    EXPECT_EQ(kit::controlAt(window.client(), kit::twipsPoint(4400, 2900)), window.client());
}

TEST_F(LabelStack, AClickGoesToTheTopmostEnabledLabelEvenWhereItIsTransparent)
{
    QSignalSpy upperClicks(upper, &kit::Label::clicked);
    QSignalSpy lowerClicks(lower, &kit::Label::clicked);
    kit::tests::click(window.client(), inOverlap());
    EXPECT_EQ(upperClicks.count(), 1);
    EXPECT_EQ(lowerClicks.count(), 0);

    // With upper disabled the same click must pass to lower, while upper keeps its count of 1.
    upper->setEnabled(false);
    kit::tests::click(window.client(), inOverlap());
    EXPECT_EQ(upperClicks.count(), 1);
    EXPECT_EQ(lowerClicks.count(), 1);
}

TEST_F(LabelStack, ADropGoesToTheTopmostEnabledLabelWithTheDraggedOne)
{
    QSignalSpy upperDrops(upper, &kit::Label::dragDropped);
    QSignalSpy lowerDrops(lower, &kit::Label::dragDropped);
    // The press is given in the source's coordinates, the release in the client area's.
    drag(source, source->rect().center(), window.client(), inOverlap());
    ASSERT_EQ(upperDrops.count(), 1);
    EXPECT_EQ(upperDrops.at(0).at(0).value<kit::Label *>(), source);

    upper->setEnabled(false);
    drag(source, source->rect().center(), window.client(), inOverlap());
    EXPECT_EQ(upperDrops.count(), 1);
    EXPECT_EQ(lowerDrops.count(), 1);
}

TEST_F(LabelStack, AReleaseOverNothingOrOnTheSourceItself)
{
    QSignalSpy sourceDrops(source, &kit::Label::dragDropped);
    QSignalSpy upperDrops(upper, &kit::Label::dragDropped);
    drag(source, source->rect().center(), window.client(), kit::twipsPoint(4400, 2900));
    EXPECT_EQ(upperDrops.count() + sourceDrops.count(), 0);

    kit::tests::click(source, source->rect().center());
    EXPECT_EQ(sourceDrops.count(), 1) << "a press and release in place drops the label on itself";
}

TEST_F(LabelStack, EscapeCancelsADrag)
{
    QSignalSpy upperDrops(upper, &kit::Label::dragDropped);
    kit::tests::press(source, source->rect().center());
    kit::tests::moveTo(window.client(), inOverlap());
    // Makes sure that a drag has begun, so that the false after Escape is a real change.
    ASSERT_TRUE(kit::Label::Testing::isDragging(*source));
    QTest::keyClick(source, Qt::Key_Escape);
    EXPECT_FALSE(kit::Label::Testing::isDragging(*source));
    // The mouse button is still down after Escape; letting it go over upper must drop nothing.
    kit::tests::release(window.client(), inOverlap());
    EXPECT_EQ(upperDrops.count(), 0);
}

TEST_F(LabelStack, AnOutlineOfTheLabelFollowsThePointerUntilTheRelease)
{
    const QPoint grab = source->rect().center();
    kit::tests::press(source, grab);
    kit::tests::moveTo(window.client(), inOverlap());
    auto *outline = window.findChild<kit::DragOutline *>();
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->isVisible());
    EXPECT_EQ(outline->size(), source->size());
    // The outline's top left plus the grabbed point must equal the pointer's position, so the
    // label keeps its place under the pointer. The position is mapped to the window, in whose
    // coordinates the outline lies.
    EXPECT_EQ(outline->geometry().topLeft() + grab, window.client()->mapTo(&window, inOverlap()));
    kit::tests::release(window.client(), inOverlap());
    // findChild also finds hidden children, so the outline must be deleted by the release, not
    // just hidden.
    EXPECT_EQ(window.findChild<kit::DragOutline *>(), nullptr);
}

TEST_F(LabelStack, ADisabledLabelStartsNoDrag)
{
    source->setEnabled(false);
    // A disabled widget takes no mouse events in Qt, so the press goes to the client area at the
    // label's place; geometry() is already in that parent's coordinates.
    kit::tests::press(window.client(), source->geometry().center());
    EXPECT_FALSE(kit::Label::Testing::isDragging(*source));
    kit::tests::release(window.client(), source->geometry().center());
}

} // namespace
