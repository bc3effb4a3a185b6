// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/edit_history.h"

#include <gtest/gtest.h>

namespace {

// Checks the editor's undo and redo on snapshots that differ in one prompt and the current
// question. changing() is given the state before a change, while undo() and redo() are given the
// present state and hand back the one to show. So each test passes the returned snapshot on to the
// next call, as an editor would.
teacher::EditorSnapshot withPrompt(const std::string &prompt, std::size_t current = 0)
{
    teacher::EditorSnapshot snapshot;
    snapshot.set.questions.resize(1);
    snapshot.set.questions[0].prompt = prompt;
    snapshot.current = current;
    return snapshot;
}

// Typing on in one line is one step back; a line shown in between, or a
// change of another kind, starts a new step.
TEST(EditHistory, TypingInOneLineIsOneStepUntilAnotherLineIsShown)
{
    // Of the first three states only the empty prompt is kept, as the next two join it. After
    // breakJoin() «абв» is kept too, so «абвг» goes back to «абв», then to the empty prompt, then
    // no further.
    teacher::EditHistory history;
    history.changing(withPrompt(""), "правка вопроса 1", "1:prompt");
    EXPECT_TRUE(history.joinsLast("1:prompt"));
    history.changing(withPrompt("а"), "правка вопроса 1", "1:prompt");
    history.changing(withPrompt("аб"), "правка вопроса 1", "1:prompt");
    history.breakJoin();
    EXPECT_FALSE(history.joinsLast("1:prompt"));
    history.changing(withPrompt("абв"), "правка вопроса 1", "1:prompt");

    auto step = history.undo(withPrompt("абвг"));
    ASSERT_TRUE(step);
    EXPECT_EQ(step->snapshot.set.questions[0].prompt, "абв");
    step = history.undo(step->snapshot);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->snapshot.set.questions[0].prompt, "");
    EXPECT_EQ(step->action, "правка вопроса 1");
    EXPECT_FALSE(history.undo(step->snapshot));
}

TEST(EditHistory, RedoGoesForwardUntilANewChange)
{
    teacher::EditHistory history;
    history.changing(withPrompt("до", 3), "удаление вопроса 4");
    const auto back = history.undo(withPrompt("после", 2));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->snapshot.current, 3u);
    const auto forward = history.redo(back->snapshot);
    ASSERT_TRUE(forward);
    EXPECT_EQ(forward->snapshot.set.questions[0].prompt, "после");
    EXPECT_EQ(forward->action, "удаление вопроса 4");

    // Undone once more so that there is something to redo; otherwise the last check would hold
    // even if a new change left the redo steps alone.
    ASSERT_TRUE(history.undo(forward->snapshot));
    history.changing(withPrompt("до"), "добавление вопроса 5");
    EXPECT_FALSE(history.canRedo());
}

TEST(EditHistory, KeepsOnlyTheLastChangesUpToItsLimit)
{
    // With room for two steps, the third change pushes out «1». Undo from «4» gives «3», then «2»,
    // then nothing.
    teacher::EditHistory history(2);
    for (const char *prompt : {"1", "2", "3"})
        history.changing(withPrompt(prompt), std::string("правка ") + prompt);
    auto step = history.undo(withPrompt("4"));
    ASSERT_TRUE(step);
    EXPECT_EQ(step->snapshot.set.questions[0].prompt, "3");
    step = history.undo(step->snapshot);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->snapshot.set.questions[0].prompt, "2");
    EXPECT_FALSE(history.undo(step->snapshot));
}

} // namespace
