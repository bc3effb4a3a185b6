// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The labelling window on a touch board: names dragged by a finger.

#include "labelling_window_fixture.h"

#include "arrow_table.h"
#include "layout_points.h"
#include "testing/touch.h"

#include <QApplication>

namespace {

void expectNothingHovered()
{
    for (QWidget *widget : QApplication::allWidgets())
        EXPECT_FALSE(widget->testAttribute(Qt::WA_UnderMouse)) << widget->objectName().toStdString();
}

// The finger slides every name onto its organ's box; each box takes its
// name and locks, each name label empties, and the check then finds no
// mistake. No control stays hovered after a finger lifts.
TEST_F(LabellingWindowTest, AFingerDragsEveryNameOntoItsBox)
{
    const int nameRowOfBox[] = {5, 3, 1, 2, 8, 7, 4, 6};
    LabelsState expected = labelsState();
    for (int boxRow = 1; boxRow <= 8; ++boxRow) {
        const int nameRow = nameRowOfBox[boxRow - 1];
        expected.boxTexts[boxRow - 1] = name(nameRow)->text();
        expected.boxesOpen[std::size_t(boxRow - 1)] = false;
        expected.nameTexts[nameRow - 1] = QString();
        const labelling::Point end = boxEnd(labelling::arrows()[std::size_t(boxRow - 1)]);
        kit::tests::fingerDrag(
            name(nameRow), name(nameRow)->rect().center(), window.client(), kit::twipsPoint(end.x, end.y));
        expectNothingHovered();
    }
    EXPECT_EQ(labelsState(), expected);

    // A tap on «ПРОВЕРКА» whose finger slid a little still presses it.
    kit::tests::tap(command1(), command1()->rect().center(), {3, 2});
    EXPECT_TRUE(label11()->isVisible());
    EXPECT_FALSE(label11()->text().isEmpty());
    expectNothingHovered();
}

// A finger lifted off every box puts the name back: nothing changes.
TEST_F(LabellingWindowTest, AFingerLiftedOffEveryBoxChangesNothing)
{
    const LabelsState before = labelsState();
    kit::tests::fingerDrag(name(1), name(1)->rect().center(), window.client(), kit::twipsPoint(7950, 300));
    EXPECT_EQ(labelsState(), before);
    kit::tests::fingerDrag(name(2), name(2)->rect().center(), window.client(), kit::twipsPoint(4500, 1200));
    EXPECT_EQ(labelsState(), before);
    expectNothingHovered();
}

} // namespace
