// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What a classroom folder may hold under the name of the question file:
// each is read or refused at once, without blocking and with little memory,
// however large it is.

#include "biotest/question_file.h"

#include "question_lines.h"
#include "temp_folder.h"

#include "text/cp1251.h"
#include "text/utf8.h"

#include "testing/param_name.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace biotest {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using tests::joined;
using tests::linesOf;
using tests::madeUpRecords;

namespace fs = std::filesystem;

// Must stay below the three seconds FifoRelease waits before it first opens the other end: an
// open() that blocked on a FIFO then exceeds this bound and fails the test.
constexpr auto kTimeBound = std::chrono::seconds(2);
// 32 MB in the unit ru_maxrss has on Linux, far below the 200 MB of the largest files made here,
// so reading one of them whole into memory shows.
constexpr long kMemoryBoundKilobytes = 32 * 1024;

std::string questionText()
{
    return joined(linesOf(madeUpRecords(QuestionFile::kRecordsPerRun)));
}

// The text in UTF-16 with its byte order mark.
std::string utf16(const std::string &utf8, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // Splits one 16-bit unit into two bytes in the chosen order. The unit must be below 0x10000,
    // as higher bits would be lost in the cast.
    const auto addUnit = [&](char32_t unit) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    };
    for (std::size_t pos = 0; pos < utf8.size();) {
        // The loop has no step of its own: decodeUtf8() moves pos past what it read. Bytes it
        // cannot decode become a question mark.
        const char32_t codePoint = kit::text::decodeUtf8(utf8, pos).value_or(U'?');
        if (codePoint < 0x10000) {
            addUnit(codePoint);
        } else {
            // A surrogate pair carries the 20 bits left after taking off 0x10000, ten in each
            // unit. For U+1D11E the rest is 0xD11E: the upper bits give 0xD800 + 0x34 = 0xD834,
            // the lower 0xDC00 + 0x11E = 0xDD1E.
            addUnit(0xD800 + ((codePoint - 0x10000) >> 10));
            addUnit(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        }
    }
    return bytes;
}

// Writes `size` bytes of `fill` after what the file holds.
void appendFilled(const fs::path &path, char fill, std::size_t size)
{
    // Append mode keeps the questions already written; opening for output alone would empty the
    // file.
    std::ofstream out(path, std::ios::binary | std::ios::app);
    const std::string chunk(1 << 20, fill);
    // Writes in pieces of 1 MB, so making a large file takes little memory itself. The last piece
    // is shortened when size is no multiple of the chunk; 32 MB takes exactly 32 writes.
    for (std::size_t written = 0; written < size; written += chunk.size())
        out.write(chunk.data(), static_cast<std::streamsize>(std::min(chunk.size(), size - written)));
}

void questionsThenLineFeeds(const fs::path &path)
{
    tests::writeBytes(path, questionText());
    appendFilled(path, '\n', 32u << 20);
}

// 27 questions, then a hole of 200 MB that reads as NUL bytes.
void questionsThenHugeHole(const fs::path &path)
{
    tests::writeBytes(path, questionText());
    fs::resize_file(path, fs::file_size(path) + (200u << 20));
}

void onlyNulBytes(const fs::path &path)
{
    // resize_file() needs an existing file, so an empty one is made first.
    tests::writeBytes(path, "");
    fs::resize_file(path, 200u << 20);
}

// A line of the 27 questions put in place of line `index` (counted from 0),
// the file saved in UTF-8 or, with `asUtf16`, in UTF-16 LE.
void withLine(const fs::path &path, std::size_t index, const std::string &line, bool asUtf16 = false)
{
    auto lines = linesOf(madeUpRecords(QuestionFile::kRecordsPerRun));
    // The index must be below 162, the 27 questions times 6 lines. Index % 6 tells the part: 0 is
    // the prompt, 1 to 4 the options, 5 the right option.
    lines[index] = line;
    const std::string text = joined(lines);
    tests::writeBytes(path, asUtf16 ? utf16(text, false) : text);
}

// Counts pieces, not bytes: 1000 times "ж" is 1000 characters but 2000 bytes in UTF-8.
std::string repeated(const std::string &piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Index 6 is the prompt of question 2. One line of 10 MB shows that a long line is skipped over
// without being held in memory whole.
void longSeventhLine(const fs::path &path)
{
    withLine(path, 6, std::string(10u << 20, 'x'));
}

// One character over the limit of 1000, so a single letter is dropped. ThousandCharactersAreKept
// checks the other side of this boundary.
void longLineOfLetters(const fs::path &path)
{
    withLine(path, 2, repeated("ж", 1001));
}

// The kept bytes of the line end inside the two bytes of a letter.
void longLineCutInsideALetter(const fs::path &path)
{
    // The one-byte "a" puts each two-byte letter at an odd offset, so a cut after an even number
    // of bytes splits a letter. The expected text is still whole: "a" and 999 letters.
    withLine(path, 4, "a" + repeated("ж", 3000));
}

void longWindows1251Line(const fs::path &path)
{
    // Only this line is converted; the other 161 stay in UTF-8. A letter takes one byte here and
    // two once converted, yet the limit is 1000 characters of the result.
    withLine(path, 1, kit::text::utf8ToCp1251(repeated("ж", 5000)));
}

// Characters outside the basic plane, each a surrogate pair in UTF-16.
void longUtf16Line(const fs::path &path)
{
    // Each sign takes two units, so the line has 3001 units for 1501 characters. The expected "a"
    // and 999 signs show that the limit counts characters, not units.
    withLine(path, 7, "a" + repeated("𝄞", 1500), true);
}

void utf16LittleEndian(const fs::path &path)
{
    tests::writeBytes(path, utf16(questionText(), false));
}

void utf16BigEndian(const fs::path &path)
{
    tests::writeBytes(path, utf16(questionText(), true));
}

void utf16WithoutMark(const fs::path &path)
{
    // Drops the two bytes of the mark. Without them the file is refused as no text, while the same
    // content with the mark is read.
    tests::writeBytes(path, utf16(questionText(), false).substr(2));
}

void nulInAnOption(const fs::path &path)
{
    auto lines = linesOf(madeUpRecords(QuestionFile::kRecordsPerRun));
    // The NUL is added as a string of length one, because a literal beginning with it would count
    // as empty. Index 8 is the third line of question 2, hence "вопрос 2, строка 9" in the
    // refusal.
    lines[8] += std::string(1, '\0') + "x";
    tests::writeBytes(path, joined(lines));
}

// A UTF-8 file into which one line was pasted in Windows-1251, and the other way round.
void utf8WithAWindows1251Line(const fs::path &path)
{
    auto lines = linesOf(madeUpRecords(QuestionFile::kRecordsPerRun));
    lines[7] = kit::text::utf8ToCp1251(lines[7]);
    tests::writeBytes(path, joined(lines));
}

void windows1251WithAUtf8Line(const fs::path &path)
{
    auto lines = linesOf(madeUpRecords(QuestionFile::kRecordsPerRun));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i != 13)
            lines[i] = kit::text::utf8ToCp1251(lines[i]);
    }
    tests::writeBytes(path, joined(lines));
}

#ifndef _WIN32

void fifo(const fs::path &path)
{
    // Opening a FIFO for reading normally blocks until a writer comes, which is what the time
    // bound guards against. A failed ASSERT leaves only this function, not the test that called
    // it.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
}

void linkToZeros(const fs::path &path)
{
    // The device never reaches an end, so a reader looking for one would not stop. The link has to
    // be followed to learn what kind of file lies behind it.
    fs::create_symlink("/dev/zero", path);
}

void linkToRandomBytes(const fs::path &path)
{
    fs::create_symlink("/dev/urandom", path);
}

void linkToARegularFile(const fs::path &path)
{
    // The counterpart of the two links above: a link as such is no ground for refusal, only the
    // kind of its target.
    const fs::path target = path.parent_path() / "questions.txt";
    tests::writeBytes(target, questionText());
    fs::create_symlink(target, path);
}

// The highest resident size so far, which does not fall when memory is freed. The difference of
// two readings is therefore growth beyond the earlier peak, even if the memory was released in
// between.
long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

#endif

// Should an open block on a FIFO, opening its other end lets it go on, so
// that the test fails instead of hanging.
class FifoRelease
{
public:
    explicit FifoRelease(fs::path path)
        : m_path(std::move(path))
        , m_thread([this] { run(); })
    {
    }
    ~FifoRelease()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            // Set under the mutex, so that the change cannot slip in between the thread's check of
            // m_done and its going to sleep, which would lose the wake-up.
            m_done = true;
        }
        m_wake.notify_all();
        // A std::thread destroyed while still joinable ends the program; joining also keeps the
        // members alive until run() is done with them.
        m_thread.join();
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_done) {
            // True means the test is over; false means three seconds passed, and the loop tries a
            // release, again and again while the test lasts.
            if (m_wake.wait_for(lock, std::chrono::seconds(3), [this] { return m_done; }))
                return;
#ifndef _WIN32
            // Without blocking, this open fails at once when nobody reads the FIFO. With a reader
            // stuck in its own open, it succeeds and lets the reader go on, which then sees the
            // end of the file after the close. There is no O_TRUNC, so a regular file keeps its
            // content.
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
#endif
        }
    }

    fs::path m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    // Declared last because members are initialised in this order: run() may start at once and
    // uses the path, the mutex, the condition and the flag.
    std::thread m_thread;
};

struct SpecialFileCase
{
    const char *name;
    void (*make)(const fs::path &path);
    const char *refusal; // nullptr: the 27 questions are read
    // For a file with a line too long: that line, counted from 0, and the
    // text used of it.
    std::size_t cutLine = 0;
    // Null means that no line is cut, and cutLine is then ignored.
    std::string (*kept)() = nullptr;
};

class QuestionFileSpecial : public ::testing::TestWithParam<SpecialFileCase>
{
protected:
    fs::path path() const { return m_folder / "t1.txt"; }

    tests::TempFolder m_folder;
};

TEST_P(QuestionFileSpecial, IsReadOrRefusedAtOnceWithLittleMemory)
{
    const SpecialFileCase &c = GetParam();
    c.make(path());
    // Started after the file exists and before open(), so that a release is at hand should open()
    // block.
    FifoRelease release(path());

#ifndef _WIN32
    // Read after make(), so that memory used to build the file is already part of the peak and is
    // not charged to open().
    const long peakBefore = peakKilobytes();
#endif
    QuestionFile file(path());
    const auto start = std::chrono::steady_clock::now();
    const Status status = file.open();
    const auto took = std::chrono::steady_clock::now() - start;

    EXPECT_LT(took, kTimeBound);
#ifndef _WIN32
    EXPECT_LT(peakKilobytes() - peakBefore, kMemoryBoundKilobytes);
#endif
    if (c.refusal == nullptr) {
        ASSERT_TRUE(status) << status.message();
        auto expected = linesOf(madeUpRecords(QuestionFile::kRecordsPerRun));
        if (c.kept != nullptr)
            expected[c.cutLine] = c.kept();
        std::vector<std::string> read;
        for (std::size_t r = 0; r < QuestionFile::kRecordsPerRun; ++r) {
            const auto lines = linesOf(file.readRecord());
            read.insert(read.end(), lines.begin(), lines.end());
        }
        EXPECT_EQ(read, expected);
        if (c.kept == nullptr) {
            EXPECT_TRUE(file.cutLines().empty());
        } else {
            ASSERT_EQ(file.cutLines().size(), 1u);
            const QuestionFile::CutLine &cut = file.cutLines().front();
            EXPECT_EQ(cut.line, c.cutLine + 1);
            EXPECT_EQ(cut.question, c.cutLine / QuestionFile::kLinesPerRecord + 1);
            EXPECT_EQ(cut.start, kit::text::utf8Prefix(expected[c.cutLine], 40));
        }
    } else {
        ASSERT_FALSE(status);
        EXPECT_THAT(status.message(), HasSubstr(c.refusal));
        // Bounds the message in bytes, so that a refusal cannot carry a huge line of the file
        // along.
        EXPECT_LT(status.message().size(), 700u) << status.message();
    }
}

const char *const kNotText = "сохраните с кодировкой ANSI или UTF-8";

// The texts in kept are made by lambdas without captures, which convert to the plain function
// pointers of SpecialFileCase. A case with a cut line needs both cutLine and kept.
std::vector<SpecialFileCase> specialFiles()
{
    std::vector<SpecialFileCase> cases = {
        {"QuestionsThenLineFeeds", questionsThenLineFeeds, nullptr},
        {"QuestionsThenHugeHole", questionsThenHugeHole, nullptr},
        {"OnlyNulBytes", onlyNulBytes, kNotText},
        {"LongLine", longSeventhLine, nullptr, 6, [] { return std::string(1000, 'x'); }},
        {"LongLineOfLetters", longLineOfLetters, nullptr, 2, [] { return repeated("ж", 1000); }},
        {"LongLineCutInsideALetter", longLineCutInsideALetter, nullptr, 4,
            [] { return "a" + repeated("ж", 999); }},
        {"LongWindows1251Line", longWindows1251Line, nullptr, 1, [] { return repeated("ж", 1000); }},
        {"LongUtf16Line", longUtf16Line, nullptr, 7, [] { return "a" + repeated("𝄞", 999); }},
        {"Utf16LittleEndian", utf16LittleEndian, nullptr},
        {"Utf16BigEndian", utf16BigEndian, nullptr},
        {"Utf16WithoutByteOrderMark", utf16WithoutMark, kNotText},
        {"NulInAnOption", nulInAnOption, "вопрос 2, строка 9: в строке есть служебные знаки"},
        {"Utf8WithAWindows1251Line", utf8WithAWindows1251Line, nullptr},
        {"Windows1251WithAUtf8Line", windows1251WithAUtf8Line, nullptr},
    };
#ifndef _WIN32
    cases.push_back({"Fifo", fifo, "это не обычный файл"});
    cases.push_back({"LinkToZeros", linkToZeros, "это не обычный файл"});
    cases.push_back({"LinkToRandomBytes", linkToRandomBytes, "это не обычный файл"});
    cases.push_back({"LinkToARegularFile", linkToARegularFile, nullptr});
#endif
    return cases;
}

INSTANTIATE_TEST_SUITE_P(
    Files, QuestionFileSpecial, ::testing::ValuesIn(specialFiles()), kit::tests::ParamName());

TEST(QuestionFileLongLine, ThousandCharactersAreKept)
{
    tests::TempFolder folder;
    const fs::path path = folder / "t1.txt";
    auto records = madeUpRecords(QuestionFile::kRecordsPerRun);
    // Exactly at the limit and 2000 bytes long: a limit counted in bytes would cut it.
    records[0].prompt = repeated("ж", 1000);
    tests::writeBytes(path, joined(linesOf(records)));

    QuestionFile file(path);
    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.readRecord(), records[0]);
    EXPECT_TRUE(file.cutLines().empty());
    EXPECT_EQ(file.cutLinesNotice(), "");
}

// A right-option line is cut like any other, and its number read from what is kept.
TEST(QuestionFileLongLine, IsQuotedByItsStartOnly)
{
    tests::TempFolder folder;
    const fs::path path = folder / "t1.txt";
    auto lines = linesOf(madeUpRecords(QuestionFile::kRecordsPerRun));
    // Index 11 is the right-option line of question 2. Blanks inside a number are skipped, so the
    // whole line would read as 21 and be refused; the kept 1000 characters lose the last digit and
    // read as 2.
    lines[11] = "2" + std::string(5000, ' ') + "1";
    tests::writeBytes(path, joined(lines));

    QuestionFile file(path);
    const Status status = file.open();
    ASSERT_TRUE(status) << status.message();
    EXPECT_EQ(file.cutLinesNotice(),
        "В файле вопросов «" + path.u8string() + "» строка 12 (вопрос 2) длиннее 1000 знаков: «2"
            + std::string(39, ' ')
            + "…». В тесте будут показаны только первые 1000 знаков; сократите строку.");
    file.readRecord();
    EXPECT_EQ(file.readRecord().rightIndex, 2);
}

TEST(QuestionFileLongLine, SeveralAreListedAFewByName)
{
    tests::TempFolder folder;
    const fs::path path = folder / "t1.txt";
    auto lines = linesOf(madeUpRecords(QuestionFile::kRecordsPerRun));
    for (const std::size_t line : {0, 1, 7, 100, 161})
        lines[line] = std::to_string(line + 1) + std::string(1200, '-');
    // Index 161 is the right-option line of question 27, so it must still hold a number from 0 to
    // 3. The text from the loop would begin with 162 and have the file refused.
    lines[161] = "3" + std::string(1200, ' ');
    tests::writeBytes(path, joined(lines));

    QuestionFile file(path);
    ASSERT_TRUE(file.open());
    // A quote has 40 characters: the one digit that begins each of the three quoted lines, then 39
    // dashes. The notice names three lines and only counts the other two.
    const std::string quoteEnd = std::string(39, '-') + "…»;\n";
    EXPECT_EQ(file.cutLinesNotice(),
        "В файле вопросов «" + path.u8string() + "» есть строки длиннее 1000 знаков:\n"
            + "строка 1 (вопрос 1): «1" + quoteEnd + "строка 2 (вопрос 1): «2" + quoteEnd
            + "строка 8 (вопрос 2): «8" + quoteEnd
            + "и ещё 2.\nВ тесте будут показаны только первые 1000 знаков каждой из них; сократите эти "
              "строки.");
    ASSERT_EQ(file.cutLines().size(), 5u);
    EXPECT_EQ(file.cutLines()[3].line, 101u);
    EXPECT_EQ(file.cutLines()[3].question, 17u);
    EXPECT_EQ(file.cutLines()[4].line, 162u);
    EXPECT_EQ(file.cutLines()[4].question, 27u);

    file.close();
    EXPECT_TRUE(file.cutLines().empty());
}

// A file refused for another reason says nothing of its cut lines.
TEST(QuestionFileLongLine, IsNotNamedWhenTheFileIsRefused)
{
    tests::TempFolder folder;
    const fs::path path = folder / "t1.txt";
    // 26 questions, 156 lines: the file ends too early, although its first line is also over the
    // limit.
    auto lines = linesOf(madeUpRecords(QuestionFile::kRecordsPerRun - 1));
    lines[0] = std::string(1200, 'x');
    tests::writeBytes(path, joined(lines));

    QuestionFile file(path);
    const Status status = file.open();
    ASSERT_FALSE(status);
    EXPECT_THAT(status.message(), HasSubstr("здесь файл кончается"));
    EXPECT_TRUE(file.cutLines().empty());
    EXPECT_EQ(file.cutLinesNotice(), "");
}

} // namespace
} // namespace biotest
