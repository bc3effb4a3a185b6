// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Several writers sharing one result log, as copies of the program do in a
// classroom folder: every record must arrive whole, none lost or mixed, and
// a writer that finds the log locked waits its turn. The other processes are
// copies of this test program in a child role.

#include "biotest/result_log.h"

#include "child_process.h"
#include "log_bytes.h"
#include "log_file_testing.h"
#include "temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace biotest {
namespace {

using namespace std::chrono_literals;
using tests::ChildProcess;
using tests::ChildRole;
using tests::logRecord;
using tests::readBytes;

constexpr int kRecordsPerWriter = 40;

std::string writerName(int writer, int record)
{
    return "writer" + std::to_string(writer) + "-record" + std::to_string(record) + "-"
        + std::string(static_cast<std::size_t>(writer + record) % 50, 'x');
}

// Appends this writer's records with a log object of its own; false on the
// first failure.
bool appendRecordsOf(const std::filesystem::path &path, int writer)
{
    ResultLog log(path);
    for (int record = 0; record < kRecordsPerWriter; ++record) {
        if (!log.append(writerName(writer, record), "9", 74))
            return false;
    }
    return true;
}

// The log must hold exactly every writer's records, each one whole, the
// records of one writer in the order it wrote them.
void expectEveryRecordWhole(const std::string &log, int writers)
{
    std::vector<int> nextOf(static_cast<std::size_t>(writers), 0);
    std::size_t pos = 0;
    int records = 0;
    while (pos < log.size()) {
        const std::size_t nameEnd = log.find("9\r\n", pos);
        ASSERT_NE(nameEnd, std::string::npos) << "broken record at byte " << pos;
        const std::string name = log.substr(pos, nameEnd - pos);
        ASSERT_EQ(name.rfind("writer", 0), 0u) << name;
        const int writer = std::stoi(name.substr(6));
        ASSERT_TRUE(writer >= 0 && writer < writers) << name;
        const int record = nextOf[static_cast<std::size_t>(writer)]++;
        const std::string expected = logRecord(writerName(writer, record) + "9", " 74 ");
        ASSERT_EQ(log.compare(pos, expected.size(), expected), 0) << "at byte " << pos;
        pos += expected.size();
        ++records;
    }
    EXPECT_EQ(records, writers * kRecordsPerWriter);
    EXPECT_THAT(nextOf, ::testing::Each(kRecordsPerWriter));
}

using Arguments = std::vector<std::string>;

// How long the holding copy keeps the log locked: well under the time a
// writer waits for a lock before it gives up.
constexpr std::chrono::milliseconds kHold{600};
// How long the holding copy itself may wait for the log.
constexpr std::chrono::milliseconds kHolderPatience{5000};

std::string holderRecord()
{
    return logRecord("holder9", " 74 ");
}

bool appearsWithin(const std::filesystem::path &path, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// append-records LOG WRITER: appends that writer's records.
const ChildRole appendRecords("append-records", [](const Arguments &arguments) {
    return appendRecordsOf(std::filesystem::u8path(arguments.at(0)), std::stoi(arguments.at(1))) ? 0 : 1;
});

// hold-lock LOG MARKER MILLISECONDS: locks the log as an append does, makes
// MARKER, keeps the lock that long, then appends its record.
const ChildRole holdLock("hold-lock", [](const Arguments &arguments) {
    const std::filesystem::path marker = std::filesystem::u8path(arguments.at(1));
    const std::chrono::milliseconds hold{std::stoi(arguments.at(2))};
    const auto failure =
        tests::appendLocked(std::filesystem::u8path(arguments.at(0)), holderRecord(), kHolderPatience, [&] {
            std::ofstream{marker};
            std::this_thread::sleep_for(hold);
        });
    return failure ? 1 : 0;
});

#ifndef _WIN32
// append-within-size-limit LOG BYTES MESSAGE: appends one record while no
// file may grow beyond BYTES, so that its write gets in part and then fails,
// as on a disk that fills up mid-record; writes the failure's message to
// MESSAGE. Succeeds when the append failed.
const ChildRole appendWithinSizeLimit("append-within-size-limit", [](const Arguments &arguments) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 2;
    const rlim_t unlimited = limit.rlim_cur;
    limit.rlim_cur = static_cast<rlim_t>(std::stoul(arguments.at(1)));
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 2;
    const Status status = ResultLog(std::filesystem::u8path(arguments.at(0))).append("Пётр", "7Б", 85);
    limit.rlim_cur = unlimited;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 2;
    tests::writeBytes(std::filesystem::u8path(arguments.at(2)), status.message());
    return status ? 1 : 0;
});
#endif

class ResultLogSharedTest : public ::testing::Test
{
protected:
    std::filesystem::path path() const { return folder / "t2.txt"; }

    tests::TempFolder folder;
};

TEST_F(ResultLogSharedTest, ThreadsAppendingAtOnceLoseNothing)
{
    constexpr int writers = 8;
    std::vector<char> succeeded(writers, 0);
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w) {
        threads.emplace_back(
            [&, w] { succeeded[static_cast<std::size_t>(w)] = appendRecordsOf(path(), w) ? 1 : 0; });
    }
    for (std::thread &thread : threads)
        thread.join();

    EXPECT_THAT(succeeded, ::testing::Each(1));
    expectEveryRecordWhole(readBytes(path()), writers);
}

TEST_F(ResultLogSharedTest, ProcessesAppendingAtOnceLoseNothing)
{
    constexpr int writers = 6;
    std::vector<std::unique_ptr<ChildProcess>> children;
    for (int w = 0; w < writers; ++w)
        children.push_back(std::make_unique<ChildProcess>(
            "append-records", Arguments{path().u8string(), std::to_string(w)}));
    for (const auto &child : children)
        EXPECT_EQ(child->wait(), 0);
    expectEveryRecordWhole(readBytes(path()), writers);
}

TEST_F(ResultLogSharedTest, WriterFindingTheLogLockedWaitsThenAppendsAfterTheHolder)
{
    const std::filesystem::path marker = folder / "holding";
    ChildProcess holder("hold-lock", {path().u8string(), marker.u8string(), std::to_string(kHold.count())});
    ASSERT_TRUE(appearsWithin(marker, 20s)) << "the other copy never took the lock";

    const auto start = std::chrono::steady_clock::now();
    const Status status = ResultLog(path()).append("second", "5", 60);
    const auto waited = std::chrono::steady_clock::now() - start;

    ASSERT_EQ(holder.wait(), 0);
    ASSERT_TRUE(status) << status.message();
    EXPECT_EQ(readBytes(path()), holderRecord() + logRecord("second5", " 60 "));
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count(), kHold.count() / 3)
        << "the second writer did not wait for the lock";
}

#ifndef _WIN32

TEST_F(ResultLogSharedTest, PartlyWrittenRecordIsTakenBack)
{
    const std::string earlier = logRecord("A5", " 100 ");
    tests::writeBytes(path(), earlier);

    const std::filesystem::path message = folder / "message.txt";
    ChildProcess writer("append-within-size-limit",
        {path().u8string(), std::to_string(earlier.size() + 5), message.u8string()});
    ASSERT_EQ(writer.wait(), 0) << "the append did not fail as it should";

    EXPECT_EQ(readBytes(path()), earlier);
    EXPECT_EQ(readBytes(message),
        "Не удалось записать результат в файл «" + path().u8string() + "»: файл достиг предельного размера.");
}

#endif

} // namespace
} // namespace biotest
