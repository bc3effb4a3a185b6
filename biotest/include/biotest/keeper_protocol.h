// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// What the test window and the keeper say to each other. The keeper alone
// holds the question file and the result log; the window sends what the
// pupil does and shows what the keeper answers.
//
// A message is a header of five bytes, its type and the length of its body
// (32 bits, little-endian), and then the body: its fields in a fixed order,
// small numbers as single bytes (the version as two, little-endian) and
// texts as a 16-bit little-endian length followed by that many bytes of
// UTF-8. Every request of the window gets one reply of the keeper:
//
//   Hello {version}               → Ready {version, files, refusal, cutLinesNotice}
//   SignIn {name, class}          → Question {number, last, prompt, options[4]}
//   Answer {number, choice}       → Judged {number, right}
//   Next {}                       → Question (the next one)
//   Finish {}                     → Result {count, percentage, grade, logged, logMessage, journalMessage}
//
// Hello comes first; after it SignIn; then for each question one Answer,
// followed by Next for questions 1 to 26 and by Finish for question 27.
namespace biotest::keeper {

inline constexpr std::uint16_t kProtocolVersion = 1;

inline constexpr std::size_t kHeaderBytes = 5;
// The longest text a field carries, in bytes. A question line is at most
// 1000 characters (4000 bytes); the window cuts a longer sign-in entry.
inline constexpr std::size_t kMaxTextBytes = 16 * 1024;
// The longest body of any message.
inline constexpr std::size_t kMaxBodyBytes = 128 * 1024;

enum class MessageType : std::uint8_t {
    Hello = 0x01,
    SignIn = 0x02,
    Answer = 0x03,
    Next = 0x04,
    Finish = 0x05,
    Ready = 0x81,
    Question = 0x82,
    Judged = 0x83,
    Result = 0x84,
};

// The choice of an Answer when no option is selected.
inline constexpr std::uint8_t kNoChoice = 0xFF;

struct Hello
{
    std::uint16_t version = kProtocolVersion;
};

struct SignIn
{
    std::string studentName;
    std::string className;
};

struct Answer
{
    std::uint8_t question = 0; // the number of the question answered, 1..27
    std::optional<std::uint8_t> choice; // the option selected, 0..3
};

struct Next
{
};

struct Finish
{
};

using Request = std::variant<Hello, SignIn, Answer, Next, Finish>;

// Whether the keeper could open the run's files; a refusal is said before
// the sign-in, and the keeper then takes no more requests.
enum class FilesState : std::uint8_t { Ready = 0, QuestionsRefused = 1, LogRefused = 2 };

struct Ready
{
    std::uint16_t version = kProtocolVersion;
    FilesState files = FilesState::Ready;
    std::string refusal; // the Russian message of a refusal
    std::string cutLinesNotice; // the notice of cut question lines, or empty
};

struct Question
{
    std::uint8_t number = 0; // 1..27
    bool last = false; // the 27th
    std::string prompt;
    std::array<std::string, 4> options;
};

struct Judged
{
    std::uint8_t question = 0;
    bool right = false;
};

struct Result
{
    std::uint8_t correctCount = 0;
    std::uint8_t percentage = 0;
    std::string grade;
    bool logged = false;
    std::string logMessage; // why the record was not written, in Russian
    // Why the detail journal did not get its line beside the record, in
    // Russian; empty when it did, or when the record itself was not written.
    std::string journalMessage;
};

using Reply = std::variant<Ready, Question, Judged, Result>;

std::string encode(const Request &request);
std::string encode(const Reply &reply);

// A message's header: its type, known to the protocol, and the length of
// its body, within kMaxBodyBytes. No value for anything else.
struct Header
{
    MessageType type;
    std::size_t bodyBytes;
};
std::optional<Header> decodeHeader(std::string_view fiveBytes);

// The request or reply a whole message (header and body) holds. No value
// when it is of the other side, or its body does not hold exactly its
// fields, a text is longer than kMaxTextBytes or not UTF-8, or a number is
// outside its range.
std::optional<Request> decodeRequest(std::string_view message);
std::optional<Reply> decodeReply(std::string_view message);

// `text` cut to at most kMaxTextBytes bytes, at the start of a character.
std::string fittingAText(std::string_view text);

} // namespace biotest::keeper
