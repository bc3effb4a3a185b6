// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The atlas window on a touch board: organs tapped with a finger.

#include "atlas_window_fixture.h"

#include "testing/param_name.h"
#include "testing/touch.h"

#include <QApplication>

namespace {

struct FingerTap : kit::tests::NamedCase
{
    int x; // twips in Picture1's client area
    int y;
    QPoint wander; // pixels the finger slid before it lifted
    const char *shown;
};

class TapOnThePicture
    : public AtlasWindowTest
    , public ::testing::WithParamInterface<FingerTap>
{
};

// A tap names the organ under the finger as a click does, also when the
// finger slid a few pixels before it lifted, and no control is left
// hovered once it has.
TEST_P(TapOnThePicture, NamesTheOrganUnderTheFingerAndLeavesNothingHovered)
{
    const FingerTap &t = GetParam();
    markNameLine();
    kit::tests::tap(picture1->client(), kit::twipsPoint(t.x, t.y), t.wander);
    EXPECT_EQ(nameLine(), QString::fromUtf8(t.shown));
    for (QWidget *widget : QApplication::allWidgets())
        EXPECT_FALSE(widget->testAttribute(Qt::WA_UnderMouse)) << widget->objectName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(AtlasWindow, TapOnThePicture,
    ::testing::Values(FingerTap{{"Still"}, 2300, 1800, {}, "Сердце"},
        FingerTap{{"SlidRightAndUp"}, 2300, 1800, {3, -2}, "Сердце"},
        FingerTap{{"SlidLeftAndDown"}, 1300, 2000, {-4, 4}, "Легкие"},
        FingerTap{{"OutsideEveryOrgan"}, 300, 300, {2, 2}, ""}),
    kit::tests::ParamName());

} // namespace
