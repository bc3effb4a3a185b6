// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The organs walked with the keyboard: each one takes the focus in reading
// order and puts its name on the line as a click on it would.

#include "atlas_window_fixture.h"

#include "atlas/hotspot_map.h"
#include "testing/keyboard.h"
#include "testing/param_name.h"

#include <QApplication>

namespace {

using atlas::HotspotMap;

struct StepKeys
{
    // Qt reports Shift+Tab as its own key, Qt::Key_Backtab, so the backward step of the Tab pair
    // needs no modifier here.
    Qt::Key forward;
    Qt::Key back;
    const char *name;
};

class KeyboardWalk
    : public AtlasWindowTest
    , public ::testing::WithParamInterface<StepKeys>
{
protected:
    // The base SetUp has to run first, because it finds picture1 and shows the window.
    // QApplication::focusWidget() is null while no window of the program is active, so the window
    // is activated before the walk's starting point is checked.
    void SetUp() override
    {
        AtlasWindowTest::SetUp();
        kit::tests::showActive(&window);
        ASSERT_EQ(QApplication::focusWidget(), picture1);
    }

    // Gives an empty name when nothing has the focus, so a lost focus fails the comparison instead
    // of dereferencing null.
    QString focusedName() const
    {
        QWidget *focused = QApplication::focusWidget();
        return focused ? focused->objectName() : QString();
    }
};

TEST_P(KeyboardWalk, VisitsEveryOrganInReadingOrderNamingItThenReturnsToThePicture)
{
    for (const atlas::Hotspot *hotspot : HotspotMap::readingOrder()) {
        kit::tests::pressKey(GetParam().forward);
        EXPECT_EQ(focusedName(), kit::fromUtf8(hotspot->controlName));
        EXPECT_EQ(nameLine(), kit::fromUtf8(hotspot->organName)) << hotspot->controlName;
    }
    kit::tests::pressKey(GetParam().forward);
    EXPECT_EQ(QApplication::focusWidget(), picture1);
    // Only a click on the picture empties the line. Taking the focus back does not, so the last
    // organ in reading order, Label11, is still named.
    EXPECT_EQ(nameLine(), QStringLiteral("Мочевой пузырь")) << "going back to the picture clears nothing";

    // Stepping back from the picture wraps to the end of the order. Label11 and Label9 share the
    // top 4440, so the one further right, at left 2640 against 2280, comes last.
    kit::tests::pressKey(GetParam().back);
    EXPECT_EQ(focusedName(), QStringLiteral("Label11"));
    kit::tests::pressKey(GetParam().back);
    EXPECT_EQ(focusedName(), QStringLiteral("Label9"));
    EXPECT_EQ(nameLine(), QStringLiteral("Тонкий и толстый кишечник"));
}

INSTANTIATE_TEST_SUITE_P(AtlasWindow, KeyboardWalk,
    ::testing::Values(StepKeys{Qt::Key_Tab, Qt::Key_Backtab, "TabAndBacktab"},
        StepKeys{Qt::Key_Right, Qt::Key_Left, "RightAndLeft"},
        StepKeys{Qt::Key_Down, Qt::Key_Up, "DownAndUp"}),
    kit::tests::ParamName());

TEST_F(AtlasWindowTest, AClickAfterTheKeyboardWalkStillNamesTheOrganUnderThePointer)
{
    kit::tests::showActive(&window);
    kit::tests::pressKey(Qt::Key_Tab);
    ASSERT_EQ(nameLine(), QStringLiteral("Сердце"));
    // The focus is still on Label1 here. The point lies in both Label6 and Label4, and Label6
    // stands earlier in the table, so its name must replace the one the Tab key put there.
    clickPicture(2800, 2500);
    EXPECT_EQ(nameLine(), QStringLiteral("Поджелудочная железа"));
    clickPicture(300, 300);
    EXPECT_EQ(nameLine(), QString());
}

} // namespace
