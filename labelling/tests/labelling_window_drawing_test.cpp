// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the labelling window draws: the picture over the image rectangle, the
// transparent boxes and the opaque names over it, and the lines and boxes in
// their drawing order, judged on pixels of the grabbed client area.

#include "labelling_window_fixture.h"
#include "testing/param_name.h"

#include "arrow_table.h"
#include "layout_points.h"
#include "platform/colorref.h"
#include "platform/resourcepictures.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class LabellingWindowDrawing : public LabellingWindowTest
{
protected:
    void SetUp() override
    {
        LabellingWindowTest::SetUp();
        shown = grabClient();
    }

    QImage grabClient() const
    {
        return window.client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    QColor at(QPoint p) const { return QColor(shown.pixel(p)); }

    QImage shown;
};

const labelling::Arrow &arrowOf(int row)
{
    return labelling::arrows()[std::size_t(row - 1)];
}

// A pixel of the same side of the border, away from the line.
QPoint sameBorderAwayFrom(QPoint crossing, const QRect &box)
{
    const bool vertical = crossing.x() == box.left() || crossing.x() == box.right();
    if (vertical) {
        const int y =
            crossing.y() - box.top() > box.bottom() - crossing.y() ? box.top() + 2 : box.bottom() - 2;
        return {crossing.x(), y};
    }
    const int x = crossing.x() - box.left() > box.right() - crossing.x() ? box.left() + 2 : box.right() - 2;
    return {x, crossing.y()};
}

// The pixels of the rectangle's one-pixel border that the line's centre passes through.
std::vector<QPoint> whereTheLineCrosses(const labelling::Arrow &arrow, const QRect &rect)
{
    const labelling::Point from = boxEnd(arrow);
    const labelling::Point to = arrow.organPoint();
    const double scale = 1.0 / kit::kTwipsPerPixel;
    std::vector<QPoint> crossings;
    for (double t = 0; t <= 1.0; t += 0.0005) {
        const QPoint p(int(std::floor((from.x + (to.x - from.x) * t) * scale)),
            int(std::floor((from.y + (to.y - from.y) * t) * scale)));
        const bool onBorder =
            p.x() == rect.left() || p.x() == rect.right() || p.y() == rect.top() || p.y() == rect.bottom();
        if (rect.contains(p) && onBorder
            && std::find(crossings.begin(), crossings.end(), p) == crossings.end())
            crossings.push_back(p);
    }
    return crossings;
}

class LineOverBox
    : public LabellingWindowDrawing
    , public ::testing::WithParamInterface<int>
{
};

// Lines are drawn over the boxes they cross, the box they end in included;
// only the box of row 8 lies over its line.
TEST_P(LineOverBox, WhereTheLineCrossesABoxBorder)
{
    const int row = GetParam();
    const labelling::Arrow &arrow = arrowOf(row);
    const QColor lineColour = kit::toQColor(arrow.colour);
    const QRect ownBox = box(row)->geometry();
    ASSERT_TRUE(ownBox.contains(kit::twipsPoint(boxEnd(arrow).x, boxEnd(arrow).y)));
    EXPECT_FALSE(whereTheLineCrosses(arrow, ownBox).empty()) << "the line does not leave its box";
    for (int other = 1; other <= labelling::LabellingBoard::kRowCount; ++other) {
        const QRect boxRect = box(other)->geometry();
        for (const QPoint &crossing : whereTheLineCrosses(arrow, boxRect)) {
            SCOPED_TRACE(::testing::Message() << arrow.controlName << " over box " << other << " at ("
                                              << crossing.x() << ", " << crossing.y() << ")");
            const QColor border = at(sameBorderAwayFrom(crossing, boxRect));
            ASSERT_NE(border, lineColour) << "the border and the line must differ to tell the order";
            if (row == 8 && other == 8)
                EXPECT_EQ(at(crossing), border) << "the box border is drawn over the line";
            else
                EXPECT_EQ(at(crossing), lineColour) << "the line is drawn over the box border";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LabellingWindow, LineOverBox, ::testing::Range(1, 9));

class LineColour
    : public LabellingWindowDrawing
    , public ::testing::WithParamInterface<int>
{
};

TEST_P(LineColour, TheLineIsDrawnInItsColourUpToItsOrgan)
{
    const labelling::Arrow &arrow = arrowOf(GetParam());
    const labelling::Point organ = arrow.organPoint();
    const labelling::Point box = boxEnd(arrow);
    const QColor colour = kit::toQColor(arrow.colour);
    EXPECT_EQ(at(kit::twipsPoint(organ.x, organ.y)), colour) << arrow.controlName;
    EXPECT_EQ(at(kit::twipsPoint((organ.x + box.x) / 2, (organ.y + box.y) / 2)), colour) << arrow.controlName;
}

INSTANTIATE_TEST_SUITE_P(LabellingWindow, LineColour, ::testing::Range(1, 9));

// Client areas where nothing but the picture lies: above the lines, inside an
// empty box, and the cut-off bottom left corner.
TEST_F(LabellingWindowDrawing, ThePictureFillsTheImageRectangleAndShowsThroughTheBoxes)
{
    const kit::Picture anatomy = kit::frogAnatomyPicture();
    ASSERT_FALSE(anatomy.image.isNull()) << "the anatomy picture is not in the program";

    QImage alone(480, 457, QImage::Format_RGB32);
    alone.fill(Qt::magenta);
    {
        QPainter painter(&alone);
        kit::drawStretched(painter, anatomy, QRectF(0, 0, 480, 457));
    }
    const QRect onlyPicture[] = {
        QRect(130, 0, 318, 39), // above the lines, left of the name column
        QRect(2, 82, 60, 28), // inside the empty box of row 2, left of its line
        QRect(0, 360, 96, 96), // under the boxes, left of the result line
    };
    for (const QRect &area : onlyPicture) {
        int differing = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                differing += shown.pixel(x, y) != alone.pixel(x, y);
        EXPECT_EQ(differing, 0) << "in " << area.x() << "," << area.y() << " " << area.width() << "x"
                                << area.height();
    }
    EXPECT_EQ(at(QPoint(479, 10)), QColor(alone.pixel(479, 10))) << "the picture's right column";
    EXPECT_EQ(at(QPoint(480, 10)), QColor(255, 192, 192)) << "the window background beyond it";
}

// Each control drawn alone against the window as it is: where nothing is
// drawn over a control, a corner of it shows exactly as the control draws it,
// so the picture, the lines and the boxes are stacked in the drawing order.
TEST_F(LabellingWindowDrawing, EveryControlIsDrawnOverWhatLiesBeneathIt)
{
    int judged = 0;
    for (QObject *child : window.client()->children()) {
        auto *control = qobject_cast<QWidget *>(child);
        if (!control || !control->isVisible() || control->objectName() == "Image1"
            || control->objectName().startsWith("Line"))
            continue;
        SCOPED_TRACE(control->objectName().toStdString());
        const QImage alone = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect r = control->geometry();
        // Lines are drawn over the boxes; corners a line passes by are left out.
        std::vector<QPoint> crossed;
        for (const labelling::Arrow &arrow : labelling::arrows())
            for (const QPoint &p : whereTheLineCrosses(arrow, r))
                crossed.push_back(p);
        for (const QPoint &corner : {QPoint(0, 0), QPoint(r.width() - 1, 0), QPoint(0, r.height() - 1),
                 QPoint(r.width() - 1, r.height() - 1)}) {
            const QPoint p = r.topLeft() + corner;
            if (std::any_of(
                    crossed.begin(), crossed.end(), [&](QPoint c) { return (c - p).manhattanLength() <= 3; }))
                continue;
            EXPECT_EQ(at(p), QColor(alone.pixel(corner)))
                << "at (" << corner.x() << ", " << corner.y() << ") of the control";
            ++judged;
        }
    }
    EXPECT_GT(judged, 30);
}

TEST_F(LabellingWindowDrawing, TheNameLabelsCoverThePictureAndTheResultLineIsTransparent)
{
    const QColor face = name(1)->palette().color(QPalette::Window);
    EXPECT_EQ(face, QApplication::palette().color(QPalette::Button)) << "the button face";
    // The inside of Label6 below its text, where it covers the picture.
    for (QPoint p : {QPoint(450, 68), QPoint(470, 70), QPoint(478, 66)})
        EXPECT_EQ(at(p), face);

    const QColor beforeCheck = at(QPoint(100, 450));
    pressCheck();
    const QImage afterCheck = grabClient();
    EXPECT_EQ(QColor(afterCheck.pixel(100, 450)), beforeCheck) << "the picture shows through the result line";
    EXPECT_NE(afterCheck.pixel(200, 424), shown.pixel(200, 424)) << "its border is drawn";
}

// The ways a box ends up locked, empty or filled: a drop onto the box of row
// 2 from a box or a name label, emptied into box 1 first where said.
struct LockedBoxCase
{
    const char *name;
    bool fromBox;
    int sourceRow;
    bool emptiedFirst;
};

std::ostream &operator<<(std::ostream &os, const LockedBoxCase &c)
{
    return os << c.name;
}

class LockedBox
    : public LabellingWindowDrawing
    , public ::testing::WithParamInterface<LockedBoxCase>
{
};

// A locked box, an empty one too, shows the button face in place of the
// picture that an open box lets through.
TEST_P(LockedBox, ShowsTheButtonFaceWhereAnOpenBoxShowsThePicture)
{
    const LockedBoxCase &c = GetParam();
    const QRect belowTheText(2, 100, 58, 11);
    const QColor face = QApplication::palette().color(QPalette::Disabled, QPalette::Button);
    const auto faceCount = [&](const QImage &image) {
        int count = 0;
        for (int y = belowTheText.top(); y <= belowTheText.bottom(); ++y)
            for (int x = belowTheText.left(); x <= belowTheText.right(); ++x)
                count += QColor(image.pixel(x, y)) == face;
        return count;
    };
    ASSERT_LT(faceCount(shown), belowTheText.width() * belowTheText.height())
        << "the open box shows the picture";

    kit::Label *source = c.fromBox ? box(c.sourceRow) : name(c.sourceRow);
    if (c.emptiedFirst)
        dragOnto(source, box(1));
    dragOnto(source, box(2));
    ASSERT_TRUE(kit::Label::Testing::isLocked(*box(2)));
    EXPECT_EQ(faceCount(grabClient()), belowTheText.width() * belowTheText.height());
}

INSTANTIATE_TEST_SUITE_P(LabellingWindow, LockedBox,
    ::testing::Values(LockedBoxCase{"ClickedWhileOpen", true, 2, false},
        LockedBoxCase{"AnotherOpenBoxDropped", true, 4, false},
        LockedBoxCase{"EmptiedNameDropped", false, 3, true},
        LockedBoxCase{"FilledWithAName", false, 3, false}),
    kit::tests::ParamName());

} // namespace
