// Several writers sharing one result log, as copies of the program do in a
// classroom folder: every record must arrive whole, none lost or mixed.

#include "biotest/result_log.h"

#include "log_bytes.h"
#include "temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace biotest {
namespace {

using testing::logRecord;
using testing::readBytes;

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

class ResultLogSharedTest : public ::testing::Test
{
protected:
    std::filesystem::path path() const { return folder / "t2.txt"; }

    testing::TempFolder folder;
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

#ifndef _WIN32

TEST_F(ResultLogSharedTest, ProcessesAppendingAtOnceLoseNothing)
{
    constexpr int writers = 6;
    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            _exit(appendRecordsOf(path(), w) ? 0 : 1);
        children.push_back(pid);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    expectEveryRecordWhole(readBytes(path()), writers);
}

TEST_F(ResultLogSharedTest, PartlyWrittenRecordIsTakenBack)
{
    const std::string earlier = logRecord("A5", " 100 ");
    testing::writeBytes(path(), earlier);

    // A child whose files may not grow by more than a few bytes: its write
    // gets in part, then fails, as on a disk that fills up mid-record.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(pipeEnds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(earlier.size() + 5), static_cast<rlim_t>(earlier.size() + 5)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(2);
        const Status status = ResultLog(path()).append("Пётр", "7Б", 85);
        const std::string &message = status.message();
        const bool written =
            write(pipeEnds[1], message.data(), message.size()) == static_cast<ssize_t>(message.size());
        _exit(!status && written ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string message;
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the append did not fail as it should";

    EXPECT_EQ(readBytes(path()), earlier);
    EXPECT_EQ(message,
        "Не удалось записать результат в файл «" + path().u8string() + "»: файл достиг предельного размера.");
}

#endif

} // namespace
} // namespace biotest
