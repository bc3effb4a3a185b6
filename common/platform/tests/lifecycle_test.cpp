// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application.h"
#include "platform/window.h"
#include "platform/windowslot.h"
#include "testing/application_testing.h"
#include "testing/window_slot_testing.h"

#include <QAction>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A second window whose own load hides the window that showed it, as a
// welcome screen does over a startup window.
class Welcome : public kit::Window
{
public:
    Welcome()
        : kit::Window("Form2", "welcome", 3000, 1500)
    {
    }
    // Static because the slot creates the Welcome itself, so a test has no constructor argument to
    // pass the opener through. It is not owned and must not outlive the window it points to.
    static inline kit::Window *s_opener = nullptr;
    // Counts loads over all instances and is not reset, so tests compare it with a value read
    // beforehand.
    static inline int s_loads = 0;

protected:
    void onLoad() override
    {
        ++s_loads;
        if (s_opener)
            s_opener->hideWindow();
    }
};

class Startup : public kit::Window
{
public:
    explicit Startup(bool showWelcome)
        : kit::Window("Form1", "startup", 3000, 1500)
        , m_showWelcome(showWelcome)
    {
    }
    int loads = 0;
    kit::WindowSlot<Welcome> welcome;

protected:
    void onLoad() override
    {
        ++loads;
        if (m_showWelcome) {
            // Must be set before show(), which runs Welcome::onLoad() before it returns; that load
            // then hides this window while its own load is still running.
            Welcome::s_opener = this;
            welcome.show();
        }
    }

private:
    bool m_showWelcome;
};

TEST(Startup, TheLoadRunsOnceBeforeTheWindowIsShown)
{
    Startup form1(false);
    ASSERT_TRUE(kit::Application::Testing::launch(form1));
    EXPECT_EQ(form1.loads, 1);
    EXPECT_TRUE(form1.isVisible());
    form1.showWindow();
    EXPECT_EQ(form1.loads, 1);
}

TEST(Startup, ShowingTheWindowAnyWayRunsTheLoadFirst)
{
    Startup form1(false);
    form1.show();
    EXPECT_EQ(form1.loads, 1);
    EXPECT_TRUE(form1.isVisible());
    // Hiding keeps the window loaded: the next show must leave the count at 1.
    form1.hide();
    form1.setVisible(true);
    EXPECT_EQ(form1.loads, 1);
}

TEST(Startup, AWindowHiddenDuringTheLoadStaysHidden)
{
    Startup form1(true);
    ASSERT_TRUE(kit::Application::Testing::launch(form1));
    EXPECT_FALSE(form1.isVisible());
    ASSERT_NE(kit::WindowSlot<Welcome>::Testing::window(form1.welcome), nullptr);
    EXPECT_TRUE(kit::WindowSlot<Welcome>::Testing::window(form1.welcome)->isVisible());
    // The hide during the load cancels only the launch's own showing; a later request still works.
    form1.showWindow();
    EXPECT_TRUE(form1.isVisible());
    // form1 lives on the stack, so the static pointer would dangle in later tests.
    Welcome::s_opener = nullptr;
}

TEST(Startup, EndingTheProgramDuringTheLoadShowsNothing)
{
    class Ending : public kit::Window
    {
    public:
        Ending()
            : kit::Window("Form1", "ending", 1500, 1500)
        {
        }

    protected:
        void onLoad() override { kit::Application::endProgram(); }
    } form1;
    EXPECT_FALSE(kit::Application::Testing::launch(form1));
    EXPECT_FALSE(form1.isVisible());
}

TEST(WindowSlot, ShowCreatesOnceAndCloseByTheFrameDestroys)
{
    // Cleared here too, since a failed ASSERT in an earlier test returns before its own reset.
    Welcome::s_opener = nullptr;
    kit::WindowSlot<Welcome> slot;
    const int loadsBefore = Welcome::s_loads;
    Welcome *first = slot.show();
    EXPECT_EQ(slot.show(), first) << "showing an open window makes no second copy";
    EXPECT_EQ(Welcome::s_loads, loadsBefore + 1);

    first->close();
    QTest::qWait(0);
    // No exec() loop runs here, so pending deferred deletions are delivered by hand before the
    // slot is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(kit::WindowSlot<Welcome>::Testing::window(slot), nullptr);

    Welcome *second = slot.show();
    EXPECT_NE(second, nullptr);
    // The load count proves a new instance; comparing addresses would not, as the allocator may
    // reuse the freed one.
    EXPECT_EQ(Welcome::s_loads, loadsBefore + 2);
}

TEST(WindowSize, IsTheClientAreaWithTheMenuBarAboveIt)
{
    kit::Window window("Form1", "menu", 7635, 6645);
    QAction *exit = window.addMenuCommand("MnEx", "Выход");
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    // At 15 units to the pixel, 7635 / 15 = 509 and 6645 / 15 = 443; the menu bar takes nothing
    // from this height.
    EXPECT_EQ(window.client()->size(), QSize(509, 443));
    auto *menu = window.findChild<QMenuBar *>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(window.client()->y(), menu->height());
    EXPECT_EQ(exit->objectName(), "MnEx");
    EXPECT_EQ(exit->menu(), nullptr);
}

TEST(WindowSize, ResizingMovesNoControl)
{
    kit::Window window("Form1", "resize", 3000, 3000);
    auto *child = new QWidget(window.client());
    child->setGeometry(10, 20, 30, 40);
    window.show();
    // Grows from 3000 / 15 = 200 pixels a side, then shrinks below it, so both directions are
    // covered.
    window.resize(400, 500);
    window.resize(50, 60);
    EXPECT_EQ(child->geometry(), QRect(10, 20, 30, 40));
}

} // namespace
