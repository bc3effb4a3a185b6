// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The detail journal's file: its bytes when the journal is new, a journal
// that was there before, what may stand under its name, a write that fails
// half-way, and several writers at once (threads, and copies of this
// program in a child role).

#include "biotest/detail_journal.h"

#include "child_process.h"
#include "csv_cells.h"
#include "temp_folder.h"

#include "testing/param_name.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace biotest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Arguments = std::vector<std::string>;
using tests::readBytes;
using tests::writeBytes;

// Three bytes in UTF-8. The cut-write test below counts on that length: a limit of five bytes
// leaves room for the mark and two bytes of the header.
const std::string kBom = "\xEF\xBB\xBF";
// Spelled out rather than taken from the header file: the teacher's program
// and the teachers' spreadsheets read these columns.
const std::string kHeaderLine =
    "Окончание теста;Компьютер;Учётная запись;Ученик и класс;Процент верных ответов;Отпечаток вопросов;"
    "Вопрос 1;Вопрос 2;Вопрос 3;Вопрос 4;Вопрос 5;Вопрос 6;Вопрос 7;Вопрос 8;Вопрос 9;Вопрос 10;"
    "Вопрос 11;Вопрос 12;Вопрос 13;Вопрос 14;Вопрос 15;Вопрос 16;Вопрос 17;Вопрос 18;Вопрос 19;"
    "Вопрос 20;Вопрос 21;Вопрос 22;Вопрос 23;Вопрос 24;Вопрос 25;Вопрос 26;Вопрос 27\r\n";

// Answers after the second stay as DetailRecord sets them up, which kSampleLine expects to be
// empty cells. The writers' tests pass their own studentAndClass to tell the lines apart.
DetailRecord sampleRecord(const std::string &studentAndClass = "Иванов Пётр7Б")
{
    DetailRecord record;
    record.finishedAt = "2027-01-03T23:45:10+03:00";
    record.computer = "kab12";
    record.account = "pupil07";
    record.studentAndClass = studentAndClass;
    record.percentage = 7;
    record.fingerprint = "0ece1bee2d394c20";
    // The option is counted from zero: 1 is written as "б" and 3 as "г", and the plus is added for
    // the right one.
    record.answers[0] = {1, true};
    record.answers[1] = {3, false};
    return record;
}

// Twenty-seven question cells need 26 separators. One stands between "б+" and "г", so 25 follow;
// the last cell is empty and has no semicolon after it.
const std::string kSampleLine =
    "2027-01-03T23:45:10+03:00;kab12;pupil07;Иванов Пётр7Б;7;0ece1bee2d394c20;б+;г" + std::string(25, ';')
    + "\r\n";

// GoogleTest builds a new fixture object for each test, so the tests do not share a folder. path()
// just puts the name together: no journal exists until a test writes, opens or appends to one.
class DetailJournalTest : public ::testing::Test
{
protected:
    fs::path path() const { return m_folder / kDetailJournalName; }

    tests::TempFolder m_folder;
};

TEST_F(DetailJournalTest, LiesBesideTheResultLogUnderItsName)
{
    EXPECT_STREQ(kDetailJournalName, "t2-details.csv");
    // Ties the constant to the spelled-out text, so the byte comparisons below check the published
    // columns. The constant has no line end of its own. Six cells and 27 questions make 33
    // columns.
    EXPECT_EQ(kHeaderLine, std::string(kDetailJournalHeader) + "\r\n");
    EXPECT_EQ(tests::csvCells(kDetailJournalHeader)->size(), kDetailJournalColumns);
}

// --- a new journal ---

enum class Start { Missing, Empty, OpenedAhead };

// An aggregate with a base class: in {{"Missing"}, Start::Missing} the inner braces fill the
// NamedCase part.
struct StartCase : kit::tests::NamedCase
{
    Start start;
};

class NewDetailJournal
    : public DetailJournalTest
    , public ::testing::WithParamInterface<StartCase>
{
};

TEST_P(NewDetailJournal, GetsTheByteOrderMarkAndTheHeaderOnceThenOneLinePerRecord)
{
    // Built before the switch, so that in OpenedAhead the object that opened the file is also the
    // one that appends to it.
    DetailJournal journal(path());
    switch (GetParam().start) {
    case Start::Missing:
        break;
    case Start::Empty:
        writeBytes(path(), "");
        break;
    case Start::OpenedAhead:
        // open() creates the missing file and puts no byte in it. A journal that was only opened
        // therefore still counts as new at the first append.
        ASSERT_TRUE(journal.open());
        EXPECT_EQ(readBytes(path()), "") << "the header goes in with the first line, under its lock";
        break;
    }
    const Status first = journal.append(sampleRecord());
    ASSERT_TRUE(first) << first.message();
    EXPECT_EQ(readBytes(path()), kBom + kHeaderLine + kSampleLine);

    // The second line comes from the same object and the third from a new one. Whether the header
    // is due must be settled by what the file holds, not by what one object remembers.
    ASSERT_TRUE(journal.append(sampleRecord()));
    ASSERT_TRUE(DetailJournal(path()).append(sampleRecord()));
    EXPECT_EQ(readBytes(path()), kBom + kHeaderLine + kSampleLine + kSampleLine + kSampleLine);
}

INSTANTIATE_TEST_SUITE_P(Starts, NewDetailJournal,
    ::testing::Values(StartCase{{"Missing"}, Start::Missing}, StartCase{{"Empty"}, Start::Empty},
        StartCase{{"OpenedAhead"}, Start::OpenedAhead}),
    kit::tests::ParamName());

// --- a journal that was there before ---

struct EarlierCase : kit::tests::NamedCase
{
    std::string earlier;
    std::string added; // what goes between the earlier bytes and the line
};

// A line end is added when the earlier bytes do not end in a line feed: "2026-12-01;kab1" is
// closed first, so the new record gets a line of its own, while "a;b\n" needs nothing. A lone byte
// order mark makes the file non-empty, so it gets no header, just the "\r\n". The array uses kBom
// and kHeaderLine, which must stay defined above it to be initialised first.
const EarlierCase kEarlier[] = {
    {{"OtherHeader"}, kBom + "Дата;Ученик;Процент\r\n2026-12-01;Сидоров5А;40\r\n", ""},
    {{"NoByteOrderMark"}, "Окончание теста;Компьютер\r\n", ""},
    {{"LastLineWithoutItsEnd"}, kBom + kHeaderLine + "2026-12-01;kab1", "\r\n"},
    {{"LfLineEnds"}, "a;b\n", ""},
    {{"OnlyAByteOrderMark"}, kBom, "\r\n"},
};

class EarlierDetailJournal
    : public DetailJournalTest
    , public ::testing::WithParamInterface<EarlierCase>
{
};

TEST_P(EarlierDetailJournal, IsAppendedToAsItIs)
{
    writeBytes(path(), GetParam().earlier);
    DetailJournal journal(path());
    ASSERT_TRUE(journal.open());
    ASSERT_TRUE(journal.append(sampleRecord()));
    // Another header, a missing mark and LF line ends are all left as they were; the new line
    // itself still ends in CR LF.
    EXPECT_EQ(readBytes(path()), GetParam().earlier + GetParam().added + kSampleLine);
}

INSTANTIATE_TEST_SUITE_P(
    Journals, EarlierDetailJournal, ::testing::ValuesIn(kEarlier), kit::tests::ParamName());

TEST_F(DetailJournalTest, BadRecordIsRefusedBeforeTheFileIsTouched)
{
    DetailRecord record = sampleRecord();
    record.percentage = 101;
    // A percentage above 100 throws instead of giving a failed Status. The missing file afterwards
    // shows that the record is checked before anything is created; otherwise a refused record
    // would leave an empty journal behind.
    EXPECT_THROW((void)DetailJournal(path()).append(record), std::logic_error);
    EXPECT_FALSE(fs::exists(path()));
}

// --- what may stand under the name ---

TEST_F(DetailJournalTest, FolderMissingIsToldAtStartUpAndAtTheAppend)
{
    const fs::path inMissing = m_folder / "нет такой папки" / kDetailJournalName;
    DetailJournal journal(inMissing);
    const Status opened = journal.open();
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.message(),
        "Журнал ответов «" + inMissing.u8string()
            + "» не удастся дописать: папки, в которой он должен лежать, нет. Результаты будут записываться "
              "только в t2.txt. Учителю: проверьте, что папка теста есть и подключена.");
    // Appending after a failed open() is allowed and meets the same obstacle. Its message is
    // worded for the lost line, without the start-up advice to the teacher.
    const Status appended = journal.append(sampleRecord());
    ASSERT_FALSE(appended);
    EXPECT_EQ(appended.message(),
        "Не удалось записать строку в журнал ответов «" + inMissing.u8string()
            + "»: папки, в которой он должен лежать, нет.");
}

#ifndef _WIN32

TEST_F(DetailJournalTest, LinkIsRefusedAndItsTargetLeftAlone)
{
    const fs::path target = m_folder / "t1.txt";
    writeBytes(target, "kept");
    fs::create_symlink(target, path());

    DetailJournal journal(path());
    const Status opened = journal.open();
    ASSERT_FALSE(opened);
    EXPECT_THAT(opened.message(), HasSubstr("ссылка на другой файл"));
    EXPECT_THAT(
        opened.message(), HasSubstr("Учителю: удалите ссылку: файл t2-details.csv будет создан заново."));
    const Status appended = journal.append(sampleRecord());
    ASSERT_FALSE(appended);
    EXPECT_EQ(appended.message(),
        "Не удалось записать строку в журнал ответов «" + path().u8string()
            + "»: под этим именем лежит ссылка на другой файл, а результаты записываются только в обычный "
              "файл; "
              "удалите ссылку, и файл будет создан заново.");
    // Neither following the link nor replacing it is allowed, so both the target's bytes and the
    // link itself must still be there.
    EXPECT_EQ(readBytes(target), "kept");
    EXPECT_TRUE(fs::is_symlink(path()));
}

TEST_F(DetailJournalTest, LinkToNowhereCreatesNothing)
{
    // Opening a dangling link with O_CREAT would normally create the file it points to. Its
    // absence afterwards shows that the append did not go through the link.
    const fs::path target = m_folder / "missing.csv";
    fs::create_symlink(target, path());
    EXPECT_FALSE(DetailJournal(path()).append(sampleRecord()));
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(DetailJournalTest, FifoIsRefusedAndNothingWrittenIntoIt)
{
    ASSERT_EQ(mkfifo(path().c_str(), 0600), 0);
    // O_NONBLOCK lets the reading end open without waiting for a writer. With a reader present a
    // writer could open the FIFO as well, so the refusal must come from the kind of file, not from
    // a missing reader.
    const int reader = ::open(path().c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const Status status = DetailJournal(path()).append(sampleRecord());
    ASSERT_FALSE(status);
    EXPECT_EQ(status.message(),
        "Не удалось записать строку в журнал ответов «" + path().u8string()
            + "»: под этим именем лежит не обычный файл, а канал или устройство.");
    char byte = 0;
    // An empty FIFO gives 0 when no writer has it open and -1 when one has, so a positive count is
    // the one sign that a byte got in.
    EXPECT_LE(::read(reader, &byte, 1), 0) << "something was written into the FIFO";
    ::close(reader);
}

// append-detail-within-size-limit JOURNAL BYTES MESSAGE: appends one line
// while no file may grow beyond BYTES, so that the write gets in part and
// then fails; writes the failure's message to MESSAGE. Succeeds when the
// append failed.
const tests::ChildRole appendDetailWithinSizeLimit(
    "append-detail-within-size-limit", [](const Arguments &arguments) {
        // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG, which
        // the journal can then report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
        // Lowers the soft limit and keeps the hard one as it was read, because a process without
        // privileges cannot raise its hard limit again.
        limit.rlim_cur = static_cast<rlim_t>(std::stoul(arguments.at(1)));
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
        const Status status = DetailJournal(fs::u8path(arguments.at(0))).append(sampleRecord());
        // Raised again before the message is written. For an empty journal BYTES is 5, and the
        // message file would be cut at that length too.
        limit.rlim_cur = RLIM_INFINITY;
        (void)setrlimit(RLIMIT_FSIZE, &limit);
        writeBytes(fs::u8path(arguments.at(2)), status.message());
        // 0 is the awaited failure, 1 an append that went through, and 2 above a limit that could
        // not be read or set, so the parent can tell them apart.
        return status ? 1 : 0;
    });

struct CutCase : kit::tests::NamedCase
{
    std::string earlier;
};

class DetailJournalCut
    : public DetailJournalTest
    , public ::testing::WithParamInterface<CutCase>
{
};

// The append runs in a child because the size limit and the signal setting hold for a whole
// process and would reach the other tests. For a journal of N bytes the limit is N + 5, so part of
// the write fits and must be cut off again.
TEST_P(DetailJournalCut, LineWrittenInPartIsTakenBack)
{
    writeBytes(path(), GetParam().earlier);
    const fs::path message = m_folder / "message.txt";
    // Room for the BOM and part of the header, or part of the line.
    tests::ChildProcess writer("append-detail-within-size-limit",
        {path().u8string(), std::to_string(GetParam().earlier.size() + 5), message.u8string()});
    ASSERT_EQ(writer.wait(), 0) << "the append did not fail as it should";
    // For the New case this means an empty journal, which the Empty start case above shows still
    // gets its mark and header at the next append.
    EXPECT_EQ(readBytes(path()), GetParam().earlier);
    EXPECT_EQ(readBytes(message),
        "Не удалось записать строку в журнал ответов «" + path().u8string()
            + "»: файл достиг предельного размера.");
}

INSTANTIATE_TEST_SUITE_P(Journals, DetailJournalCut,
    ::testing::Values(CutCase{{"New"}, ""}, CutCase{{"WithALine"}, kBom + kHeaderLine + kSampleLine}),
    kit::tests::ParamName());

#endif

// --- several writers at once ---

constexpr int kLinesPerWriter = 25;

std::string writerName(int writer, int line)
{
    // Long enough for a line to be written in several pieces if it could.
    return "w" + std::to_string(writer) + "-" + std::to_string(line) + ";"
        + std::string(static_cast<std::size_t>(writer * 97 + line) % 300, 'x');
}

bool appendLinesOf(const fs::path &path, int writer)
{
    // One journal object per writer: the writers share the file and no object, as separate
    // programs would.
    DetailJournal journal(path, std::chrono::seconds(60));
    for (int line = 0; line < kLinesPerWriter; ++line) {
        // Stops at the first failure, so a lost line is reported by the writer itself and not just
        // found missing later.
        if (!journal.append(sampleRecord(writerName(writer, line))))
            return false;
    }
    return true;
}

// The journal must hold the BOM and the header once, then every writer's
// lines, each whole, one writer's in the order it wrote them.
void expectEveryLineWhole(const std::string &journal, int writers)
{
    const std::string start = kBom + kHeaderLine;
    ASSERT_EQ(journal.compare(0, start.size(), start), 0);
    // For each writer, the number of the line expected next. Lines of different writers may mix in
    // any order, but one writer's must count up without a gap.
    std::vector<int> nextOf(static_cast<std::size_t>(writers), 0);
    std::size_t pos = start.size();
    int lines = 0;
    while (pos < journal.size()) {
        // Looking for the bare line end is enough here, since the names hold no line break inside
        // their quotes.
        const std::size_t end = journal.find("\r\n", pos);
        ASSERT_NE(end, std::string::npos) << "a line without its end at byte " << pos;
        const auto cells = tests::csvCells(std::string_view(journal).substr(pos, end - pos));
        ASSERT_TRUE(cells && cells->size() == kDetailJournalColumns) << "a broken line at byte " << pos;
        const std::string &name = (*cells)[3];
        // Skips the "w"; atoi then stops at the dash, so "w3-7;xx" gives 3.
        const int writer = std::atoi(name.c_str() + 1);
        ASSERT_TRUE(writer >= 0 && writer < writers) << name;
        const int expected = nextOf[static_cast<std::size_t>(writer)]++;
        // A header written twice would also pass the column count. Its fourth cell gives writer 0
        // here, and then this comparison fails.
        EXPECT_EQ(name, writerName(writer, expected));
        // Compares the raw bytes as well, which catches damage outside the name cell.
        EXPECT_EQ(journal.substr(pos, end + 2 - pos), detailLine(sampleRecord(writerName(writer, expected))));
        pos = end + 2;
        ++lines;
    }
    EXPECT_EQ(lines, writers * kLinesPerWriter);
    // The total alone could hide one writer's missing line behind another's extra one.
    EXPECT_THAT(nextOf, ::testing::Each(kLinesPerWriter));
}

// append-detail-lines JOURNAL WRITER: appends that writer's lines.
const tests::ChildRole appendDetailLines("append-detail-lines", [](const Arguments &arguments) {
    return appendLinesOf(fs::u8path(arguments.at(0)), std::stoi(arguments.at(1))) ? 0 : 1;
});

// The threads write to neighbouring elements of `succeeded` at once. That is why it holds char:
// vector<bool> packs its values into shared bytes, which would be a data race.
TEST_F(DetailJournalTest, ThreadsAppendingAtOnceGiveWholeLinesAndOneHeader)
{
    constexpr int writers = 8;
    std::vector<char> succeeded(writers, 0);
    std::vector<std::thread> threads;
    // `w` is captured by value because the loop changes it while the threads run.
    for (int w = 0; w < writers; ++w)
        threads.emplace_back(
            [&, w] { succeeded[static_cast<std::size_t>(w)] = appendLinesOf(path(), w) ? 1 : 0; });
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_THAT(succeeded, ::testing::Each(1));
    expectEveryLineWhole(readBytes(path()), writers);
}

// Some locks are owned by the whole process and others work just inside one, so this case and the
// one with threads do not stand in for each other.
TEST_F(DetailJournalTest, ProcessesAppendingAtOnceGiveWholeLinesAndOneHeader)
{
    constexpr int writers = 6;
    std::vector<std::unique_ptr<tests::ChildProcess>> children;
    for (int w = 0; w < writers; ++w)
        children.push_back(std::make_unique<tests::ChildProcess>(
            "append-detail-lines", Arguments{path().u8string(), std::to_string(w)}));
    // Waiting starts after the last child has been launched; a wait inside the first loop would
    // run the writers one after another.
    for (const auto &child : children)
        EXPECT_EQ(child->wait(), 0);
    expectEveryLineWhole(readBytes(path()), writers);
}

} // namespace
} // namespace biotest
