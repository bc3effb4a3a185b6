// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The atlas window at a fractional display scale, which the environment sets
// for the whole run: the picture box shows its border and the picture and
// nothing of the window's green between them.

#include "atlas_window_fixture.h"

#include <QtGlobal>
#include <cmath>

namespace {

TEST_F(AtlasWindowTest, NoBackgroundShowsBetweenTheBorderAndThePicture)
{
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    ASSERT_GT(scale, 1.0) << "run with QT_SCALE_FACTOR set";
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_DOUBLE_EQ(shown.devicePixelRatio(), scale);

    // Every screen pixel that lies wholly inside the box.
    const QRect box = picture1->geometry().translated(picture1->parentWidget()->mapTo(&window, QPoint(0, 0)));
    const int left = static_cast<int>(std::ceil(box.left() * scale));
    const int top = static_cast<int>(std::ceil(box.top() * scale));
    const int right = static_cast<int>(std::floor((box.right() + 1) * scale));
    const int bottom = static_cast<int>(std::floor((box.bottom() + 1) * scale));
    const QRgb green = qRgb(0, 192, 0);
    ASSERT_EQ(shown.pixel(left - 1, top + 20), green)
        << "the window's background is not where it was expected";
    int greenPixels = 0;
    QPoint first;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (shown.pixel(x, y) == green && greenPixels++ == 0)
                first = QPoint(x, y);
    EXPECT_EQ(greenPixels, 0) << "the first at screen pixel (" << first.x() << ", " << first.y() << ")";
}

} // namespace
