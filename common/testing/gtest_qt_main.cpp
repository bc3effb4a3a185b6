// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// GoogleTest main for widget tests: one kit application for the whole binary,
// on the offscreen platform unless the environment names another.
#include "platform/application.h"
#include "platform/focusmark.h"

#include <gtest/gtest.h>

#ifdef KIT_IMPORT_OFFSCREEN_PLATFORM
#include <QtPlugin>
Q_IMPORT_PLUGIN(QOffscreenIntegrationPlugin)
#endif

namespace {

// Every test starts as a program does, with no key pressed yet, whatever an
// earlier test of the binary pressed.
class FreshKeyboardUse : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override { kit::KeyboardUseTesting::forget(); }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    kit::Application app(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshKeyboardUse);
    return RUN_ALL_TESTS();
}
