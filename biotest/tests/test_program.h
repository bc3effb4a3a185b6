// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The test program on the offscreen platform, as a pupil meets it: its two
// windows loaded in a temporary working folder that holds t1.txt, the
// dialogs answered by a script, and the controls worked by mouse clicks.

#include "test_window.h"

#include "biotest/keeper_channel.h"

#include "platform/application.h"
#include "platform/buttons.h"
#include "platform/label.h"
#include "testing/application_testing.h"
#include "testing/mouse.h"
#include "testing/qt_printers.h"
#include "testing/scripted_dialogs.h"

#include "question_lines.h"
#include "temp_folder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace biotest::tests {

// The build's keeper, which the window starts as the installed program does.
inline std::filesystem::path keeperProgram()
{
    return keeper::thisProgramFolder() / BIOTEST_KEEPER_FROM_TESTS;
}

// Makes a temporary folder the working folder for its lifetime.
class WorkingFolder
{
public:
    WorkingFolder()
        : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(QString::fromStdString(m_folder.path().u8string()));
    }
    ~WorkingFolder() { QDir::setCurrent(m_previous); }
    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;

    std::filesystem::path operator/(std::string_view name) const { return m_folder / name; }

private:
    TempFolder m_folder;
    QString m_previous;
};

// A question file of 27 made-up questions, two more after them that are never asked.
inline std::string standardQuestionFile()
{
    return joined(linesOf(madeUpRecords(29)));
}

inline std::uint8_t rightOption(std::size_t question)
{
    return madeUpRecord(question).rightIndex;
}
inline std::uint8_t wrongOption(std::size_t question)
{
    return static_cast<std::uint8_t>((rightOption(question) + 1) % 4);
}

class TestProgram
{
public:
    // Writes t1.txt (none for nullopt), types the sign-in entries and loads
    // the program's startup window.
    // `logPatience` is how long a locked log is waited for; `prepare`, when
    // given, puts more into the folder before the program starts.
    explicit TestProgram(const QStringList &signIn = {"Петров Иван", "8А"},
        const std::optional<std::string> &questionFile = standardQuestionFile(),
        std::chrono::milliseconds logPatience = std::chrono::seconds(5),
        const std::function<void(const WorkingFolder &)> &prepare = {})
    {
        if (questionFile)
            writeBytes(folder / "t1.txt", *questionFile);
        if (prepare)
            prepare(folder);
        dialogs.typeInputs(signIn);
        form1 = std::make_unique<TestWindow>(KeeperClient::start(
            keeperProgram(), {"--lock-patience-ms", std::to_string(logPatience.count())}));
        launched = kit::Application::Testing::launch(*form1);
    }

    template<class Control>
    Control *control(const char *name) const
    {
        auto *found = form1->findChild<Control *>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    kit::Window *form2() const
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == "Form2")
                return static_cast<kit::Window *>(widget);
        return nullptr;
    }

    kit::CommandButton *command2() const { return control<kit::CommandButton>("Command2"); }
    kit::CommandButton *command3() const { return control<kit::CommandButton>("Command3"); }
    kit::Frame *frame1() const { return control<kit::Frame>("Frame1"); }
    kit::Label *label1() const { return control<kit::Label>("Label1"); }
    kit::OptionButton *option(int index) const
    {
        return control<kit::OptionButton>(QStringLiteral("Option1(%1)").arg(index).toUtf8().constData());
    }

    std::vector<bool> optionsSelected() const
    {
        std::vector<bool> selected;
        for (int i = 0; i < 4; ++i)
            selected.push_back(option(i)->isChecked());
        return selected;
    }

    // "Начать тест" on the welcome window.
    void startTest()
    {
        auto *command1 = form2()->findChild<kit::CommandButton *>("Command1");
        ASSERT_NE(command1, nullptr);
        (void)QTest::qWaitForWindowExposed(form2());
        clickOn(command1);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form1.get()));
    }

    void choose(int index) { clickOn(option(index)); }
    void pressNext() { clickOn(command2()); }
    void pressResult() { clickOn(command3()); }

    void pressExit()
    {
        auto *menu = form1->findChild<QMenuBar *>();
        auto *exit = form1->findChild<QAction *>("MnEx");
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(exit, nullptr);
        kit::tests::click(menu, menu->actionGeometry(exit).center());
    }

    // Answers questions `from` to `to` with "Далее": the right option for
    // those up to `lastRight`, a wrong one for the rest.
    void answer(std::size_t from, std::size_t to, std::size_t lastRight)
    {
        for (std::size_t question = from; question <= to; ++question) {
            choose(question <= lastRight ? rightOption(question) : wrongOption(question));
            pressNext();
        }
    }

    static void clickOn(QWidget *control) { kit::tests::click(control, control->rect().center()); }

    WorkingFolder folder;
    kit::tests::ScriptedDialogs dialogs;
    std::unique_ptr<TestWindow> form1;
    bool launched = false;
};

// Whether the log holds no record: none was made, or it is still empty.
inline bool noRecordIn(const std::filesystem::path &log)
{
    return !std::filesystem::exists(log) || std::filesystem::file_size(log) == 0;
}

inline bool anyWindowVisible()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            return true;
    return false;
}

} // namespace biotest::tests
