// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/journal.h"

#include "biotest/read_only_file.h"
#include "biotest/result_log.h"

#include "log_bytes.h"
#include "temp_folder.h"
#include "testing/param_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using biotest::tests::TempFolder;
using biotest::tests::writeBytes;
using Kind = teacher::JournalChange::Kind;

std::string record(const std::string &name, int percentage)
{
    return biotest::tests::logRecord(name, " " + std::to_string(percentage) + " ");
}

// Binary mode keeps CR LF as written on every platform. The stream closes on return, so the bytes
// are in the file before the next refresh.
void append(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << bytes;
}

// The members depend on each other in order: the log's path needs the folder, and the journal
// needs the path. The log itself does not exist until a test makes it.
class JournalFileTest : public ::testing::Test
{
protected:
    TempFolder folder;
    std::filesystem::path log = folder / "t2.txt";
    teacher::Journal journal{log};

    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const auto &r : journal.contents().records())
            result.push_back(r.nameAndClass);
        return result;
    }
};

TEST_F(JournalFileTest, ReadsOnlyWhatWasAppended)
{
    writeBytes(log, record("a7Б", 85) + record("b", 40));
    EXPECT_EQ(journal.refresh().kind, Kind::ReadWhole);
    EXPECT_EQ(journal.recordsAtOpen(), 2u);
    // A second look at an untouched file reports no change, so callers can refresh as often as
    // they like.
    EXPECT_EQ(journal.refresh().kind, Kind::Unchanged);

    // Half a record, then the rest of it, as a slow write might show them.
    const std::string third = record("c", 93);
    // Five bytes are "c", CR LF and the first two bytes of the middle line, so the cut falls
    // inside a line.
    append(log, third.substr(0, 5));
    EXPECT_EQ(journal.refresh().kind, Kind::Appended);
    // Appended means that bytes arrived, not that a record was completed.
    EXPECT_EQ(journal.contents().records().size(), 2u);
    append(log, third.substr(5));
    EXPECT_EQ(journal.refresh().kind, Kind::Appended);
    EXPECT_EQ(names(), (std::vector<std::string>{"a7Б", "b", "c"}));
    EXPECT_EQ(journal.recordsAtOpen(), 2u); // "c" came in while the journal was open
}

// The lesson is what came in while the journal was open: all of a log made
// while it was open, and what came after the log was emptied or replaced.
TEST_F(JournalFileTest, TheLessonStartsAgainWhenTheLogIsEmptiedOrReplaced)
{
    EXPECT_EQ(journal.refresh().kind, Kind::Missing);
    writeBytes(log, record("a", 50));
    journal.refresh();
    EXPECT_EQ(journal.recordsAtOpen(), 0u); // made during the lesson

    writeBytes(log, record("b", 50) + record("c", 60) + record("d", 70));
    const std::filesystem::path other = folder / "other.txt";
    writeBytes(other, record("e", 50) + record("f", 60));
    std::filesystem::rename(other, log);
    EXPECT_EQ(journal.refresh().kind, Kind::ReadWhole);
    EXPECT_EQ(journal.recordsAtOpen(), 2u); // the replacing file's records were there before

    std::filesystem::resize_file(log, 0);
    journal.refresh();
    append(log, record("g", 80));
    journal.refresh();
    EXPECT_EQ(names(), std::vector<std::string>{"g"});
    EXPECT_EQ(journal.recordsAtOpen(), 0u);
}

TEST_F(JournalFileTest, MissingFileIsToldAndPickedUpWhenMade)
{
    // A log that does not exist yet is a state of its own with a message for the teacher, not a
    // failure.
    const teacher::JournalChange missing = journal.refresh();
    EXPECT_EQ(missing.kind, Kind::Missing);
    EXPECT_NE(missing.message.find("ещё не создан"), std::string::npos) << missing.message;
    writeBytes(log, record("a", 50));
    // The new file counts as read whole, not appended to, since nothing had been read before.
    EXPECT_EQ(journal.refresh().kind, Kind::ReadWhole);
    EXPECT_EQ(names(), std::vector<std::string>{"a"});
}

// One way of changing a log behind the journal's back. The change is a plain function pointer, so
// the lambdas in the table cannot capture anything; messagePart is the piece of the message that
// tells the reasons apart.
struct Rewrite
{
    const char *name;
    void (*change)(const std::filesystem::path &log);
    const char *messagePart;
    std::vector<std::string> namesAfter;
};

class JournalRewriteTest
    : public JournalFileTest
    , public ::testing::WithParamInterface<Rewrite>
{
};

// A file that shrank, was replaced, or was changed before its end is read
// again from its start, and the teacher is told why.
TEST_P(JournalRewriteTest, IsReadAgainWhole)
{
    // Four records of 33 bytes make 132, the size the rewrites below are measured against.
    writeBytes(log, record("a", 50) + record("b", 60) + record("c", 70) + record("d", 80));
    ASSERT_EQ(journal.refresh().kind, Kind::ReadWhole);
    GetParam().change(log);
    const teacher::JournalChange change = journal.refresh();
    EXPECT_EQ(change.kind, Kind::ReadWhole);
    EXPECT_NE(change.message.find(GetParam().messagePart), std::string::npos) << change.message;
    EXPECT_EQ(names(), GetParam().namesAfter);
}

const Rewrite kRewrites[] = {
    {"Emptied",
        [](const std::filesystem::path &log) {
            // The same file stays in place but ends up with 3 * 32 = 96 bytes, fewer than the 132
            // already read.
            std::filesystem::resize_file(log, 0);
            append(log, record("x", 1) + record("y", 2) + record("z", 3));
        },
        "короче", {"x", "y", "z"}},
    {"Replaced",
        [](const std::filesystem::path &log) {
            // The new file is written while the log still exists, so it cannot take over the old
            // file's identity. It is shorter as well, 96 bytes against 132, yet the message has to
            // name the replacement rather than the shrinking.
            const auto other = log.parent_path() / "new.txt";
            writeBytes(other, record("x", 1) + record("y", 2) + record("z", 3));
            std::filesystem::remove(log);
            std::filesystem::rename(other, log);
        },
        "заменён", {"x", "y", "z"}},
    {"RewrittenInPlace",
        [](const std::filesystem::path &log) {
            // Opening for both reading and writing does not empty the file. Two-digit percentages
            // keep each record at 33 bytes, so all 132 are overwritten.
            std::fstream out(log, std::ios::binary | std::ios::in | std::ios::out);
            // The same size as before, so only the bytes tell.
            out << record("x", 10) << record("y", 20) << record("z", 30) << record("w", 40);
        },
        "изменён", {"x", "y", "z", "w"}},
};

INSTANTIATE_TEST_SUITE_P(
    Changes, JournalRewriteTest, ::testing::ValuesIn(kRewrites), kit::tests::ParamName());

TEST_F(JournalFileTest, AFolderThatIsNotThereIsToldAsSuch)
{
    // The log's parent folder is missing here, not just the log. The kind is the same as for a
    // missing file, and only the message tells them apart.
    teacher::Journal unmounted(folder / "сеть" / "t2.txt");
    const teacher::JournalChange change = unmounted.refresh();
    EXPECT_EQ(change.kind, Kind::Missing);
    EXPECT_NE(change.message.find("не подключена сетевая папка"), std::string::npos) << change.message;
}

TEST_F(JournalFileTest, AFolderIsRefused)
{
    // A folder under the log's name exists, so the answer is Failed and not Missing.
    std::filesystem::create_directory(log);
    const teacher::JournalChange change = journal.refresh();
    EXPECT_EQ(change.kind, Kind::Failed);
    EXPECT_NE(change.message.find("это папка"), std::string::npos) << change.message;
}

TEST_F(JournalFileTest, AnOversizedFileIsRefusedWithoutReadingIt)
{
    writeBytes(log, record("a", 50));
    // The file grows to one byte over the limit, with a valid record still at its start. That the
    // journal stays empty shows the record was not taken.
    std::filesystem::resize_file(log, teacher::Journal::kMaxBytes + 1);
    const teacher::JournalChange change = journal.refresh();
    EXPECT_EQ(change.kind, Kind::Failed);
    EXPECT_NE(change.message.find("слишком велик"), std::string::npos) << change.message;
    EXPECT_TRUE(journal.contents().records().empty());
}

#ifndef _WIN32
// A FIFO would block a plain open until a writer came; it is refused at once.
TEST_F(JournalFileTest, AFifoIsRefusedWithoutBlocking)
{
    ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
    const teacher::JournalChange change = journal.refresh();
    EXPECT_EQ(change.kind, Kind::Failed);
    EXPECT_NE(change.message.find("не обычный файл"), std::string::npos) << change.message;
}
#endif

// The journal opens the log the way the test's reader does, sharing it
// fully (on Windows, reading, writing and deletion): a pupil's append
// during a read goes through at once, without waiting for the journal.
TEST_F(JournalFileTest, ThePupilsTestAppendsWhileTheLogIsOpenForReading)
{
    writeBytes(log, record("a", 50));
    biotest::ReadOnlyFile reading;
    ASSERT_FALSE(reading.open(log).has_value());
    const biotest::Status appended =
        biotest::ResultLog(log, std::chrono::milliseconds(0)).append("b", "7Б", 93);
    EXPECT_TRUE(appended) << appended.message();
    reading.close();
    journal.refresh();
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b7Б"}));
}

TEST_F(JournalFileTest, AFileThatGoesAwayEmptiesTheJournal)
{
    writeBytes(log, record("a", 50));
    ASSERT_EQ(journal.refresh().kind, Kind::ReadWhole);
    std::filesystem::remove(log);
    EXPECT_EQ(journal.refresh().kind, Kind::Missing);
    // Records read earlier are dropped with the file instead of staying on show.
    EXPECT_TRUE(journal.contents().records().empty());
}

} // namespace
