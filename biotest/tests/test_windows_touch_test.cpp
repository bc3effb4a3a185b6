// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The test windows on a touch board: the test started and answered by finger.

#include "test_program.h"

#include "testing/touch.h"

#include <QApplication>

namespace biotest {
namespace {

using tests::rightOption;
using tests::TestProgram;
using tests::wrongOption;

void tapOn(QWidget *control, const QPoint &wander)
{
    kit::tests::tap(control, control->rect().center(), wander);
}

void expectNothingHovered()
{
    for (QWidget *widget : QApplication::allWidgets())
        EXPECT_FALSE(widget->testAttribute(Qt::WA_UnderMouse)) << widget->objectName().toStdString();
}

// Taps whose finger slid a few pixels start the test, choose an answer and
// press «Далее», as clicks do; no control stays hovered after a finger lifts.
TEST(TestByFinger, TapsStartTheTestAndAnswerItsQuestions)
{
    TestProgram program({"Петров Иван", "8А"});
    ASSERT_TRUE(program.launched);
    auto *command1 = program.form2()->findChild<kit::CommandButton *>("Command1");
    ASSERT_NE(command1, nullptr);
    (void)QTest::qWaitForWindowExposed(program.form2());
    tapOn(command1, {2, -3});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program.form1.get()));
    EXPECT_FALSE(program.form2()->isVisible());
    expectNothingHovered();

    tapOn(program.option(rightOption(1)), {3, 2});
    EXPECT_TRUE(program.option(rightOption(1))->isChecked());
    EXPECT_TRUE(program.command2()->isEnabled());
    tapOn(program.command2(), {-4, 3});
    tapOn(program.option(wrongOption(2)), {-3, -3});
    tapOn(program.command2(), {});
    EXPECT_EQ(program.dialogs.messagePrompts(), (QStringList{"Правильно", "Неправильно"}));
    expectNothingHovered();
}

} // namespace
} // namespace biotest
