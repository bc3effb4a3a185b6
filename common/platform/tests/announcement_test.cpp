// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What a command did, told once its window has the keyboard back: a phrase
// told while another window (its dialog) is active waits for that.

#include "platform/announcement.h"

#include "testing/announcements.h"
#include "testing/keyboard.h"

#include <QLabel>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(AnnouncementOnceActive, WaitsWhileAnotherWindowHasTheKeyboard)
{
    QWidget window;
    auto *control = new QLabel(QStringLiteral("Журнал"), &window);
    QWidget dialog;
    kit::tests::showActive(&window);
    ASSERT_TRUE(window.isActiveWindow());
    kit::announceOnceActive(control, QStringLiteral("Сказано сразу"));
    EXPECT_EQ(kit::tests::lastAnnouncement(&window), QStringLiteral("Сказано сразу"));

    kit::tests::showActive(&dialog);
    ASSERT_FALSE(window.isActiveWindow());
    kit::announceOnceActive(control, QStringLiteral("Таблица сохранена"));
    EXPECT_EQ(kit::tests::lastAnnouncement(&window), QStringLiteral("Сказано сразу"));

    dialog.hide();
    kit::tests::showActive(&window);
    EXPECT_TRUE(QTest::qWaitFor(
        [&window] { return kit::tests::lastAnnouncement(&window) == QStringLiteral("Таблица сохранена"); }));
}

} // namespace
