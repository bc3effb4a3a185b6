// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "biotest/status.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace biotest {

namespace detail {
class LogFile;
class Sha256;
} // namespace detail

// The detail journal: beside each record of t2.txt, one line of what the run
// was, for a teacher's spreadsheet and the teacher's program. It lies in the
// folder of t2.txt under this name.
inline constexpr const char *kDetailJournalName = "t2-details.csv";

// The file is CSV as a spreadsheet opens it straight away: UTF-8 with a byte
// order mark, `;` between the cells, CR LF after every line, this header
// first. The BOM and the header go into a file that is missing or empty when
// a line is appended; a file that has anything in it (an older journal with
// other columns, a teacher's own) is only appended to.
inline constexpr std::string_view kDetailJournalHeader =
    "Окончание теста;Компьютер;Учётная запись;Ученик и класс;Процент верных ответов;Отпечаток вопросов;"
    "Вопрос 1;Вопрос 2;Вопрос 3;Вопрос 4;Вопрос 5;Вопрос 6;Вопрос 7;Вопрос 8;Вопрос 9;Вопрос 10;"
    "Вопрос 11;Вопрос 12;Вопрос 13;Вопрос 14;Вопрос 15;Вопрос 16;Вопрос 17;Вопрос 18;Вопрос 19;"
    "Вопрос 20;Вопрос 21;Вопрос 22;Вопрос 23;Вопрос 24;Вопрос 25;Вопрос 26;Вопрос 27";
inline constexpr std::size_t kDetailJournalQuestions = 27;
inline constexpr std::size_t kDetailJournalColumns = 6 + kDetailJournalQuestions;

// The answer given to one question: the option chosen (0..3, written а, б,
// в, г), none when the pupil chose none, and whether it was the right one.
struct AnswerGiven
{
    std::optional<std::uint8_t> chosen;
    bool right = false;
};

struct DetailRecord
{
    std::string finishedAt; // ISO 8601 local time with its offset (from localTimestamp())
    std::string computer; // UTF-8
    std::string account; // UTF-8
    std::string studentAndClass; // UTF-8, as typed: the name immediately followed by the class
    std::uint8_t percentage = 0;
    std::string fingerprint; // 16 lowercase hex digits (QuestionFingerprint::hex16())
    std::array<AnswerGiven, kDetailJournalQuestions> answers{};
};

// Which question lines a run used: SHA-256 over them, fed one raw line at a
// time (the line's bytes as they stand in t1.txt, without its line end).
// Each line is hashed followed by CR LF, so the same questions saved with LF
// or CR LF line ends give one fingerprint, and it is the `sha256sum` of the
// lines saved with CR LF.
class QuestionFingerprint
{
public:
    QuestionFingerprint();
    ~QuestionFingerprint();
    QuestionFingerprint(const QuestionFingerprint &);
    QuestionFingerprint &operator=(const QuestionFingerprint &);

    void addLine(std::string_view rawLine);

    // The first 16 hex digits (lowercase) of the digest of the lines added so far.
    std::string hex16() const;

private:
    std::unique_ptr<detail::Sha256> m_hash;
};

// `when` in local time with the offset from UTC that held then, to the
// second (a fraction is dropped): 2027-01-03T23:45:10+03:00.
std::string localTimestamp(std::chrono::system_clock::time_point when);

// The computer's name (gethostname, or GetComputerNameExW's DNS host name),
// as UTF-8; empty when the system does not tell it.
std::string computerName();

// The name of the account the program runs for: the real user (getuid()
// and the user database; GetUserNameW on Windows), as UTF-8, never taken
// from the environment. Where the user database has no name for the user,
// its number.
std::string accountName();

// One line of the journal, CR LF at its end. Every cell is written as a
// spreadsheet reads it back as text: a cell that would start with = + - @,
// a tab or a CR gets a leading apostrophe (so that it is not taken for a
// formula), and a cell holding `;`, `"`, CR or LF is quoted, its quotes
// doubled (RFC 4180). Bytes that are not UTF-8 become U+FFFD.
// Throws std::logic_error for a percentage above 100, an option above 3, or
// an answer marked right with no option chosen.
std::string detailLine(const DetailRecord &record);

// The journal's file, appended to as the result log is: one line per
// append, in one write under an exclusive lock, flushed before append()
// returns and cut back when the write fails; a symbolic link, a FIFO or a
// device under the name is refused. A new file gets the rights a new t2.txt
// gets in the same folder.
class DetailJournal
{
public:
    // A journal that another program holds (a spreadsheet that opened it
    // without sharing, or a lock) is waited for this long before append()
    // gives up.
    explicit DetailJournal(std::filesystem::path path = kDetailJournalName,
        std::chrono::milliseconds lockPatience = std::chrono::seconds(5));
    ~DetailJournal();
    DetailJournal(DetailJournal &&) noexcept;
    DetailJournal &operator=(DetailJournal &&) noexcept;

    // Opens the journal for appending now, creating it (empty) when missing,
    // and keeps it open for append(), as ResultLog::open() does. On failure
    // the message (Russian) names the file and what the teacher can do.
    Status open();

    // Appends the record's line to the journal open() opened, or else to the
    // journal opened now, and closes it; the BOM and the header go first into
    // an empty file. On failure the file is left as it was and the message
    // (Russian) names the file.
    Status append(const DetailRecord &record);

private:
    std::filesystem::path m_path;
    std::chrono::milliseconds m_lockPatience;
    std::unique_ptr<detail::LogFile> m_file;
};

} // namespace biotest
