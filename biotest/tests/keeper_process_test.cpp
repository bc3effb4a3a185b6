// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The build's keeper program, started as the window starts it, in a folder
// of the test's own.

#include "biotest/keeper_client.h"
#include "biotest/keeper_program.h"
#include "biotest/question_file.h"

#include "biotest/detail_journal.h"

#include "csv_cells.h"
#include "log_bytes.h"
#include "question_lines.h"
#include "temp_folder.h"

#include "text/cp1251.h"
#include "text/lines.h"
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace biotest {
namespace {

using namespace std::chrono_literals;

// The lines of a file's bytes, split as the readers split them.
std::vector<std::string> splitLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    // The splitter keeps its state from byte to byte, so one object has to see the whole text in
    // order.
    kit::text::LineSplitter splitter;
    std::string line;
    for (const char byte : bytes) {
        switch (splitter.take(byte)) {
        case kit::text::LineSplitter::Step::Content:
            line += byte;
            break;
        case kit::text::LineSplitter::Step::LineEnd:
            lines.push_back(std::move(line));
            // A moved-from string has unspecified content, so it is cleared before the next line
            // is gathered.
            line.clear();
            break;
        case kit::text::LineSplitter::Step::Skipped:
            break;
        }
    }
    // Keeps a last line that has no line end. Without this check a record cut short at the end of
    // the file would go unseen.
    if (splitter.lineOpen())
        lines.push_back(std::move(line));
    return lines;
}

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
        // A failed ASSERT leaves just this helper, and the calling test carries on after it.
        ASSERT_TRUE(keeper.ready()) << keeper.failure();
        // Signing in already brings question 1. From there each answer() comes before the next(),
        // the order that the keeper expects.
        std::optional<keeper::Question> question = keeper.signIn("Петров Иван", "8А");
        for (std::uint8_t number = 1; number <= last; ++number) {
            ASSERT_TRUE(question) << keeper.failure();
            ASSERT_EQ(question->number, number);
            const std::uint8_t right = tests::madeUpRecord(number).rightIndex;
            // Adding one modulo 4 gives an option that is sure to be wrong: a right index of 3
            // becomes 0.
            const auto judged =
                keeper.answer(number, number % 2 == 1 ? right : static_cast<std::uint8_t>((right + 1) % 4));
            ASSERT_TRUE(judged) << keeper.failure();
            EXPECT_EQ(judged->right, number % 2 == 1);
            // There is nothing to ask for after question 27; the test goes on with finish() or
            // closes the connection.
            if (number < 27)
                question = keeper.next();
        }
    }

    std::string log() const { return tests::readBytes(folder / "t2.txt"); }

    tests::TempFolder folder;
    // A record that is in the log before the test starts. A log equal to it shows that nothing was
    // added, and a log that begins with it shows that the old bytes were kept.
    const std::string earlier = tests::logRecord("X1", " 7 ");
};

TEST_F(KeeperProcess, RunsAWholeTestAndAppendsTheRecordByteForByte)
{
    KeeperClient keeper = KeeperClient::start(keeperProgram(), {}, folder.path());
    answerUpTo(keeper, 27);
    const std::optional<keeper::Result> result = keeper.finish();
    ASSERT_TRUE(result) << keeper.failure();
    // The odd numbers from 1 to 27 are 14 right answers, and 14 of 27 is 51.85 percent, given as
    // 52.
    EXPECT_EQ(result->correctCount, 14);
    EXPECT_EQ(result->percentage, 52);
    EXPECT_EQ(result->grade, "Удовлетворительно");
    EXPECT_TRUE(result->logged) << result->logMessage;
    // The name is spelled in Windows-1251 bytes. Its literal is split before the 8 because 8 is a
    // hex digit and would otherwise be read as part of the escape \xED.
    EXPECT_EQ(log(),
        earlier
            + tests::logRecord("\xCF\xE5\xF2\xF0\xEE\xE2 \xC8\xE2\xE0\xED"
                               "8\xC0",
                " 52 "));
    // The window closes after it has the result, so this counts as an ordinary end and not as
    // kWindowGone.
    EXPECT_EQ(keeper.end(60s), keeper::kRunEnded);
}

TEST_F(KeeperProcess, WritesNothingWhenItsWindowVanishesBeforeTheResult)
{
    KeeperClient keeper = KeeperClient::start(keeperProgram(), {}, folder.path());
    // All 27 answers are in and just finish() is missing, which shows that answers alone put
    // nothing in the log.
    answerUpTo(keeper, 27);
    // The window's end of the connection closes, as it does when the window
    // is killed: the keeper ends with nothing written.
    EXPECT_EQ(keeper.end(60s), keeper::kWindowGone);
    EXPECT_EQ(log(), earlier);
}

TEST_F(KeeperProcess, EndsAtAMessageOutOfOrderAndTheWindowIsToldInRussian)
{
    // Talks over the bare connection in order to send an answer before any sign-in.
    keeper::Connection connection = keeper::Connection::start(keeperProgram(), {}, folder.path());
    ASSERT_TRUE(connection.send(keeper::encode(keeper::Request(keeper::Hello{}))));
    ASSERT_TRUE(connection.receive(60s));
    ASSERT_TRUE(connection.send(keeper::encode(keeper::Request(keeper::Answer{5, 1}))));
    EXPECT_FALSE(connection.receive(60s));
    // receive() also comes back empty when its time runs out, so this check tells a closed
    // connection from a silent keeper.
    EXPECT_FALSE(connection.timedOut()) << "the keeper closed the connection";
    EXPECT_EQ(connection.closeAndWait(60s), keeper::kMessageRefused);
    EXPECT_EQ(log(), earlier);

    KeeperClient client = KeeperClient::start(keeperProgram(), {}, folder.path());
    ASSERT_TRUE(client.ready());
    ASSERT_TRUE(client.signIn("Петров Иван", "8А"));
    // Question 1 has not been answered yet, so asking for the next one is out of order.
    EXPECT_FALSE(client.next()) << "a question skipped";
    EXPECT_NE(client.failure().find("закрылась посреди теста"), std::string::npos) << client.failure();
    EXPECT_FALSE(client.finish()) << "nothing after a failure";
}

// A class finishing at once: 40 keepers, each with its pupil at the last
// question, are told to finish together. Every record is whole, and the
// journal has its lines in the same order as the log.
TEST_F(KeeperProcess, FortyPupilsFinishingAtOnceGiveFortyWholeRecordsAndJournalLinesInOneOrder)
{
    constexpr int kPupils = 40;
    // Empties the log, so that it holds these pupils' records and nothing else when the lines are
    // counted.
    tests::writeBytes(folder / "t2.txt", "");
    std::vector<KeeperClient> keepers;
    for (int pupil = 0; pupil < kPupils; ++pupil) {
        // The keepers write one after another, and the last of them waits for the other 39. A
        // minute of patience keeps a slow machine from failing the test.
        keepers.push_back(
            KeeperClient::start(keeperProgram(), {"--lock-patience-ms", "60000"}, folder.path()));
        // Taken anew in each round, since a later push_back may move the clients and leave an
        // older reference dangling.
        KeeperClient &keeper = keepers.back();
        ASSERT_TRUE(keeper.ready()) << keeper.failure();
        std::optional<keeper::Question> question = keeper.signIn("Ученик " + std::to_string(pupil), "Б");
        for (std::uint8_t number = 1; number <= 27; ++number) {
            ASSERT_TRUE(question) << keeper.failure();
            // Pupil k answers the first k % 28 questions right.
            const std::uint8_t right = tests::madeUpRecord(number).rightIndex;
            // Scores run from 0 to 27 right answers, so a percentage that lands in another pupil's
            // record will mostly show.
            ASSERT_TRUE(keeper.answer(
                number, number <= pupil % 28 ? right : static_cast<std::uint8_t>((right + 1) % 4)));
            if (number < 27)
                question = keeper.next();
        }
    }
    // Sized before the threads start: each one writes its own element, and the vector does not
    // grow under them.
    std::vector<std::optional<keeper::Result>> results(kPupils);
    {
        std::vector<std::thread> finishing;
        for (int pupil = 0; pupil < kPupils; ++pupil)
            finishing.emplace_back([&, pupil] { results[pupil] = keepers[pupil].finish(); });
        for (std::thread &thread : finishing)
            thread.join();
    }
    for (int pupil = 0; pupil < kPupils; ++pupil) {
        ASSERT_TRUE(results[pupil]) << keepers[pupil].failure();
        EXPECT_TRUE(results[pupil]->logged) << results[pupil]->logMessage;
        // `logged` speaks for the log alone; an empty message here means that nothing was reported
        // about the journal line.
        EXPECT_EQ(results[pupil]->journalMessage, "");
    }

    // The log's records, in the order they were written.
    const std::vector<std::string> logLines = splitLines(log());
    // A record is three lines: name with class, caption, percentage. The loop below relies on this
    // count when it reads i + 1 and i + 2.
    ASSERT_EQ(logLines.size(), 3u * kPupils);
    std::vector<std::string> loggedOrder;
    for (std::size_t i = 0; i < logLines.size(); i += 3) {
        EXPECT_EQ(logLines[i + 1], tests::kPercentageCaption1251);
        const std::string name = kit::text::cp1251ToUtf8(logLines[i]);
        loggedOrder.push_back(name);
        // The name is UTF-8 by now, so the prefix is measured in UTF-8 bytes as well. stoi stops
        // at the class letter: "Ученик 12Б" gives 12.
        const int pupil = std::stoi(name.substr(std::string("Ученик ").size()));
        // Compares the log with the percentage that this pupil's own window was told, so two
        // records with swapped scores do not pass.
        EXPECT_EQ(logLines[i + 2], kit::text::withSignPosition(results[pupil]->percentage) + " ");
    }
    const std::vector<std::string> journalLines = splitLines(tests::readBytes(folder / kDetailJournalName));
    ASSERT_EQ(journalLines.size(), 1u + kPupils) << "the header and a line per pupil";
    std::vector<std::string> journalOrder;
    // Starts at 1 to pass over the header line, which also carries the byte order mark.
    for (std::size_t i = 1; i < journalLines.size(); ++i) {
        const auto cells = tests::csvCells(journalLines[i]);
        ASSERT_TRUE(cells && cells->size() == kDetailJournalColumns) << journalLines[i];
        journalOrder.push_back((*cells)[3]);
    }
    // Holds when a keeper writes its log record and its journal line as one step. If another
    // keeper could get in between the two, the orders might differ.
    EXPECT_EQ(journalOrder, loggedOrder);
    // Sorted after the orders have been compared, because sorting destroys them. unique() finds
    // just neighbouring duplicates and so needs the sort.
    std::sort(loggedOrder.begin(), loggedOrder.end());
    EXPECT_EQ(std::unique(loggedOrder.begin(), loggedOrder.end()), loggedOrder.end()) << "each pupil once";
}

TEST(KeeperStart, AMissingKeeperIsSaidInRussianAndNothingIsAsked)
{
    tests::TempFolder folder;
    // Nothing was put in this folder, so there is no program to start. start() still returns a
    // client, and the failure is then told by ready() and failure().
    KeeperClient keeper = KeeperClient::start(folder / "test-keeper", {}, folder.path());
    EXPECT_FALSE(keeper.ready());
    EXPECT_NE(keeper.failure().find("не удаётся запустить: её нет на месте"), std::string::npos)
        << keeper.failure();
    // A call after the failed start gives an empty result, so the window needs no separate guard
    // before asking.
    EXPECT_FALSE(keeper.signIn("Петров Иван", "8А"));
}

} // namespace
} // namespace biotest
