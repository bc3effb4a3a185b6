// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The build's keeper program, started as the window starts it, in a folder
// of the test's own.

#include "biotest/keeper_client.h"
#include "biotest/keeper_program.h"
#include "biotest/question_file.h"

#include "log_bytes.h"
#include "question_lines.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace biotest {
namespace {

using namespace std::chrono_literals;

std::filesystem::path keeperProgram()
{
    return keeper::thisProgramFolder() / BIOTEST_KEEPER_FROM_TESTS;
}

class KeeperProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tests::writeBytes(folder / "t1.txt",
            tests::joined(tests::linesOf(tests::madeUpRecords(QuestionFile::kRecordsPerRun))));
        tests::writeBytes(folder / "t2.txt", earlier);
    }

    // Signs in and answers questions 1 to `last`, the odd ones right.
    void answerUpTo(KeeperClient &keeper, std::uint8_t last)
    {
        ASSERT_TRUE(keeper.ready()) << keeper.failure();
        std::optional<keeper::Question> question = keeper.signIn("Петров Иван", "8А");
        for (std::uint8_t number = 1; number <= last; ++number) {
            ASSERT_TRUE(question) << keeper.failure();
            ASSERT_EQ(question->number, number);
            const std::uint8_t right = tests::madeUpRecord(number).rightIndex;
            const auto judged =
                keeper.answer(number, number % 2 == 1 ? right : static_cast<std::uint8_t>((right + 1) % 4));
            ASSERT_TRUE(judged) << keeper.failure();
            EXPECT_EQ(judged->right, number % 2 == 1);
            if (number < 27)
                question = keeper.next();
        }
    }

    std::string log() const { return tests::readBytes(folder / "t2.txt"); }

    tests::TempFolder folder;
    const std::string earlier = tests::logRecord("X1", " 7 ");
};

TEST_F(KeeperProcess, RunsAWholeTestAndAppendsTheRecordByteForByte)
{
    KeeperClient keeper = KeeperClient::start(keeperProgram(), {}, folder.path());
    answerUpTo(keeper, 27);
    const std::optional<keeper::Result> result = keeper.finish();
    ASSERT_TRUE(result) << keeper.failure();
    EXPECT_EQ(result->correctCount, 14);
    EXPECT_EQ(result->percentage, 52);
    EXPECT_EQ(result->grade, "Удовлетворительно");
    EXPECT_TRUE(result->logged) << result->logMessage;
    EXPECT_EQ(log(),
        earlier
            + tests::logRecord("\xCF\xE5\xF2\xF0\xEE\xE2 \xC8\xE2\xE0\xED"
                               "8\xC0",
                " 52 "));
    EXPECT_EQ(keeper.end(60s), keeper::kRunEnded);
}

TEST_F(KeeperProcess, WritesNothingWhenItsWindowVanishesBeforeTheResult)
{
    KeeperClient keeper = KeeperClient::start(keeperProgram(), {}, folder.path());
    answerUpTo(keeper, 27);
    // The window's end of the connection closes, as it does when the window
    // is killed: the keeper ends with nothing written.
    EXPECT_EQ(keeper.end(60s), keeper::kWindowGone);
    EXPECT_EQ(log(), earlier);
}

TEST_F(KeeperProcess, EndsAtAMessageOutOfOrderAndTheWindowIsToldInRussian)
{
    keeper::Connection connection = keeper::Connection::start(keeperProgram(), {}, folder.path());
    ASSERT_TRUE(connection.send(keeper::encode(keeper::Request(keeper::Hello{}))));
    ASSERT_TRUE(connection.receive(60s));
    ASSERT_TRUE(connection.send(keeper::encode(keeper::Request(keeper::Answer{5, 1}))));
    EXPECT_FALSE(connection.receive(60s));
    EXPECT_FALSE(connection.timedOut()) << "the keeper closed the connection";
    EXPECT_EQ(connection.closeAndWait(60s), keeper::kMessageRefused);
    EXPECT_EQ(log(), earlier);

    KeeperClient client = KeeperClient::start(keeperProgram(), {}, folder.path());
    ASSERT_TRUE(client.ready());
    ASSERT_TRUE(client.signIn("Петров Иван", "8А"));
    EXPECT_FALSE(client.next()) << "a question skipped";
    EXPECT_NE(client.failure().find("закрылась посреди теста"), std::string::npos) << client.failure();
    EXPECT_FALSE(client.finish()) << "nothing after a failure";
}

TEST(KeeperStart, AMissingKeeperIsSaidInRussianAndNothingIsAsked)
{
    tests::TempFolder folder;
    KeeperClient keeper = KeeperClient::start(folder / "test-keeper", {}, folder.path());
    EXPECT_FALSE(keeper.ready());
    EXPECT_NE(keeper.failure().find("не удаётся запустить: её нет на месте"), std::string::npos)
        << keeper.failure();
    EXPECT_FALSE(keeper.signIn("Петров Иван", "8А"));
}

} // namespace
} // namespace biotest
