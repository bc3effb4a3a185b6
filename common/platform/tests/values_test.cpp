// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/colorref.h"
#include "platform/fonts.h"
#include "platform/twips.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

TEST(Twips, FifteenTwipsMakeAPixel)
{
    EXPECT_EQ(kit::twipsRect(720, 120, 4935, 5970), QRect(48, 8, 329, 398));
    EXPECT_EQ(kit::twipsSize(6345, 6825), QSize(423, 455));
}

struct ColourCase
{
    kit::ColorRef value;
    QColor expected;
};

class ColorRefConversion : public ::testing::TestWithParam<ColourCase>
{
};

TEST_P(ColorRefConversion, ReadsBlueGreenRed)
{
    EXPECT_EQ(kit::toQColor(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(KitColours, ColorRefConversion,
    ::testing::Values(ColourCase{0x0000C000, QColor(0, 192, 0)},
        ColourCase{0x00C0FFC0, QColor(192, 255, 192)}, ColourCase{0x0000C0C0, QColor(192, 192, 0)},
        ColourCase{0x00FF8080, QColor(128, 128, 255)}, ColourCase{0x00404080, QColor(128, 64, 64)},
        ColourCase{kit::rgb(1, 2, 3), QColor(1, 2, 3)}));

TEST(ColorRef, SystemHighlightFollowsThePalette)
{
    EXPECT_EQ(kit::toQColor(kit::kSystemHighlight), QApplication::palette().color(QPalette::Highlight));
}

struct FontCase
{
    double points;
    int pixels;
};

class KitFontSize : public ::testing::TestWithParam<FontCase>
{
};

TEST_P(KitFontSize, IsFixedInPixelsAsAt96Dpi)
{
    const QFontInfo info(kit::kitFont(GetParam().points, true));
    EXPECT_EQ(info.pixelSize(), GetParam().pixels);
    EXPECT_TRUE(info.bold());
}

INSTANTIATE_TEST_SUITE_P(
    KitSizes, KitFontSize, ::testing::Values(FontCase{8.25, 11}, FontCase{12, 16}, FontCase{13.5, 18}));

// Windows and Wine have "MS Sans Serif" as a bitmap face of a few sizes only;
// here Wine's own is loaded into the program's font database. Drawn with it,
// a text of 18 px would come out at 16 px.
class KitFontOverABitmapFace : public ::testing::TestWithParam<FontCase>
{
protected:
    void SetUp() override
    {
#ifdef Q_OS_WIN
        const QString file = QStringLiteral("Z:/usr/share/wine/fonts/sserife.fon");
#else
        const QString file = QStringLiteral("/usr/share/wine/fonts/sserife.fon");
#endif
        m_font = QFontDatabase::addApplicationFont(file);
        ASSERT_NE(m_font, -1) << "cannot load " << file.toStdString();
        // The font database of the offscreen platform for Windows takes the
        // face for an outline one; there the real window under Wine, with
        // Wine's bitmap faces, shows the rule instead.
        if (QFontDatabase::isSmoothlyScalable(QStringLiteral("MS Sans Serif")))
            GTEST_SKIP() << "this font database sees no bitmap face in " << file.toStdString();
    }

    void TearDown() override
    {
        QFontDatabase::removeApplicationFont(m_font);
    }

private:
    int m_font = -1;
};

TEST_P(KitFontOverABitmapFace, TakesTheNextFamilyAtItsOwnSize)
{
    const QFontInfo info(kit::kitFont(GetParam().points));
    EXPECT_NE(info.family(), "MS Sans Serif");
    EXPECT_EQ(info.pixelSize(), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(KitSizes, KitFontOverABitmapFace,
    ::testing::Values(FontCase{8.25, 11}, FontCase{12, 16}, FontCase{13.5, 18}));

TEST(KitFont, FallsBackToASansWithCyrillic)
{
    const QStringList preferred = kit::defaultFont().families();
    const QFontInfo info(kit::defaultFont());
    EXPECT_TRUE(preferred.contains(info.family())) << info.family().toStdString();
    EXPECT_TRUE(QFontMetrics(kit::defaultFont()).inFont(QChar(u'Ж')));
}

// The tables' own face first, then the faces Windows has, before those that
// stand in for them here on Linux: the faces this machine has come last.
TEST(KitFont, PrefersTheWindowsFacesToTheLinuxOnes)
{
    const QStringList families = kit::defaultFont().families();
    ASSERT_FALSE(families.isEmpty());
    EXPECT_EQ(families.front(), "MS Sans Serif");
    bool installedSeen = false;
    for (const QString &family : families) {
        const bool installed = QFontDatabase::hasFamily(family);
        EXPECT_TRUE(installed || !installedSeen) << family.toStdString() << " after a face this machine has";
        installedSeen = installedSeen || installed;
    }
    EXPECT_TRUE(installedSeen) << "no face of the list on this machine";
}

} // namespace
