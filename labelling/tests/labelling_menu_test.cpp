// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The menu of the labelling window: the instruction and credits windows open
// beside it, one copy each, and "ВЫХОД" ends the program with all of them.

#include "labelling_window_fixture.h"

#include "testing/keyboard.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

QWidgetList openWindowsNamed(const QString &name)
{
    QWidgetList found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible())
            found << w;
    }
    return found;
}

void destroyClosedWindows()
{
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct InformationWindow
{
    const char *command;
    const char *window;
    const char *caption;
    const char *other; // the window the command leaves alone
};

std::ostream &operator<<(std::ostream &os, const InformationWindow &w)
{
    return os << w.command;
}

class MenuOpens
    : public LabellingWindowTest
    , public ::testing::WithParamInterface<InformationWindow>
{
};

TEST_P(MenuOpens, ItsWindowBesideTheExerciseWithoutOwnerAndOnlyOnce)
{
    const InformationWindow &c = GetParam();
    choose(c.command);
    const QWidgetList shown = openWindowsNamed(c.window);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.front()->windowTitle(), c.caption);
    EXPECT_EQ(shown.front()->parentWidget(), nullptr) << "an independent window, without an owner";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(openWindowsNamed(c.other).isEmpty());

    choose(c.command);
    EXPECT_EQ(openWindowsNamed(c.window), shown) << "no second copy of an open window";

    // Beside the exercise, where it covers none of it.
    shown.front()->move(window.frameGeometry().topRight() + QPoint(20, 0));
    dragOnto(name(5), box(1));
    EXPECT_EQ(box(1)->text(), "СЕРДЦЕ") << "the exercise goes on while the window is open";
    EXPECT_TRUE(window.isVisible());
}

TEST_P(MenuOpens, ItsWindowAfreshOnceClosedByItsFrame)
{
    const InformationWindow &c = GetParam();
    choose(c.command);
    QPointer<QWidget> first = openWindowsNamed(c.window).value(0);
    ASSERT_FALSE(first.isNull());
    first->close();
    destroyClosedWindows();
    EXPECT_TRUE(first.isNull()) << "closing by the frame destroys the window";
    EXPECT_TRUE(window.isVisible());

    choose(c.command);
    EXPECT_EQ(openWindowsNamed(c.window).size(), 1);
}

// The window lies over box 1 (the window system keeps it above, or does not
// raise the exercise on a press): a name let go there is the window's.
TEST_P(MenuOpens, ItsWindowTakesADropLetGoOverIt)
{
    choose(GetParam().command);
    QWidget *shown = openWindowsNamed(GetParam().window).value(0);
    ASSERT_NE(shown, nullptr);
    shown->move(box(1)->mapToGlobal(QPoint(0, 0)));
    const LabelsState before = labelsState();

    dragOnto(name(5), box(1));
    EXPECT_EQ(labelsState(), before);
}

TEST_P(MenuOpens, ItsWindowAgainWhenItIsMinimised)
{
    choose(GetParam().command);
    QWidget *shown = openWindowsNamed(GetParam().window).value(0);
    ASSERT_NE(shown, nullptr);
    shown->showMinimized();
    ASSERT_TRUE(shown->isMinimized());

    choose(GetParam().command);
    EXPECT_EQ(openWindowsNamed(GetParam().window), QWidgetList{shown}) << "the same window, no second copy";
    EXPECT_FALSE(shown->isMinimized());
}

// F10, or Alt alone, takes the keyboard to the menu bar at its first command;
// the arrows go along it and Enter chooses.
TEST_P(MenuOpens, ByKeyboardFromTheMenuBarAndEscClosesIt)
{
    kit::tests::showActive(&window);
    for (const Qt::Key opener : {Qt::Key_F10, Qt::Key_Alt}) {
        kit::tests::pressKey(opener);
        auto *bar = window.findChild<QMenuBar *>();
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(bar->activeAction(), nullptr) << "after key " << opener;
        EXPECT_EQ(bar->activeAction()->objectName(), "MNUAF");
        if (std::string_view(GetParam().command) == "MNUPROG")
            kit::tests::pressKey(Qt::Key_Right);
        kit::tests::pressKey(Qt::Key_Return);
        const QWidgetList shown = openWindowsNamed(GetParam().window);
        ASSERT_EQ(shown.size(), 1) << "after key " << opener;

        kit::tests::showActive(shown.front());
        kit::tests::pressKey(Qt::Key_Escape);
        destroyClosedWindows();
        EXPECT_TRUE(openWindowsNamed(GetParam().window).isEmpty()) << "Esc closes the window";
        kit::tests::showActive(&window);
    }
}

INSTANTIATE_TEST_SUITE_P(LabellingWindow, MenuOpens,
    ::testing::Values(InformationWindow{"MNUPROG", "Form2", "Инструкция", "Form3"},
        InformationWindow{"MNUAF", "Form3", "Об авторе", "Form2"}));

TEST_F(LabellingWindowTest, VykhodEndsTheProgramAndClosesTheInformationWindowsToo)
{
    choose("MNUPROG");
    choose("MNUAF");
    QPointer<QWidget> form2 = openWindowsNamed("Form2").value(0);
    QPointer<QWidget> form3 = openWindowsNamed("Form3").value(0);
    ASSERT_FALSE(form2.isNull());
    ASSERT_FALSE(form3.isNull());

    QTimer::singleShot(0, &window, [this] { choose("MNUEX"); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the program did not end";
    guard.stop();

    EXPECT_FALSE(window.isVisible());
    destroyClosedWindows();
    EXPECT_TRUE(form2.isNull());
    EXPECT_TRUE(form3.isNull());
}

} // namespace
