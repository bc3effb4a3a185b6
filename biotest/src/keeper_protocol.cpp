// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/keeper_protocol.h"

#include "text/utf8.h"

#include <stdexcept>

namespace biotest::keeper {

namespace {

// Turns the requests and replies of the keeper protocol into bytes and back. A message is one type
// byte, the body's length in four bytes with the lowest first, then the body. Each encode() builds
// its body with Writer, which throws when a limit is exceeded; the decoders check the header
// through headerOfWhole(), take the fields with Reader and give nothing when a field is missing,
// left over or out of range. The order of the fields is written nowhere in the message, so an
// encoder and its decoder must change together.
class Writer
{
public:
    explicit Writer(MessageType type)
        : m_type(type)
    {
    }

    Writer &byte(std::uint8_t value)
    {
        m_body += static_cast<char>(value);
        return *this;
    }
    Writer &flag(bool value) { return byte(value ? 1 : 0); }
    // Low byte first, as Reader::word() expects: 0x1234 goes out as 34 12.
    Writer &word(std::uint16_t value)
    {
        byte(static_cast<std::uint8_t>(value & 0xFF));
        return byte(static_cast<std::uint8_t>(value >> 8));
    }
    Writer &text(std::string_view value)
    {
        // Checked before the size is narrowed to the 16-bit prefix. Too long a text throws instead
        // of being cut; a caller that prefers a cut passes it through fittingAText() first.
        if (value.size() > kMaxTextBytes)
            throw std::length_error("a text too long for a keeper message");
        word(static_cast<std::uint16_t>(value.size()));
        m_body += value;
        return *this;
    }

    std::string message() const
    {
        if (m_body.size() > kMaxBodyBytes)
            throw std::length_error("a keeper message too long");
        std::string all;
        all += static_cast<char>(m_type);
        // The length counts the body alone, not the header: a body of 300 bytes (0x012C) is
        // announced as 2C 01 00 00.
        for (int shift = 0; shift < 32; shift += 8)
            all += static_cast<char>((m_body.size() >> shift) & 0xFF);
        return all + m_body;
    }

private:
    MessageType m_type;
    std::string m_body;
};

// Reads the fields of a body in order; any read past its end, or a text
// that breaks the rules, spoils it for good.
class Reader
{
public:
    explicit Reader(std::string_view body)
        : m_body(body)
    {
    }

    // Past the end it gives 0 and does not move, so a decoder can read all its fields without
    // testing each one and ask whole() once at the end.
    std::uint8_t byte()
    {
        if (m_position >= m_body.size()) {
            m_ok = false;
            return 0;
        }
        return static_cast<std::uint8_t>(m_body[m_position++]);
    }
    bool flag()
    {
        const std::uint8_t value = byte();
        // Only 0 and 1 are flags; a 2 reads as false and spoils the body.
        if (value > 1)
            m_ok = false;
        return value == 1;
    }
    std::uint16_t word()
    {
        // The low byte is read in a statement of its own because the operands of | have no fixed
        // order of evaluation; two calls of byte() in one expression could swap the halves.
        const std::uint16_t low = byte();
        return static_cast<std::uint16_t>(low | (byte() << 8));
    }
    std::string text()
    {
        const std::size_t length = word();
        // The length is compared with what is left, not added to the position. m_position never
        // passes the body's size, so the subtraction cannot wrap.
        if (!m_ok || length > kMaxTextBytes || m_body.size() - m_position < length) {
            m_ok = false;
            return {};
        }
        std::string value(m_body.substr(m_position, length));
        m_position += length;
        // Text that is not UTF-8 is still returned and stepped over, but whole() is false from
        // here on, so the decoders drop the message.
        if (!kit::text::isValidUtf8(value))
            m_ok = false;
        return value;
    }
    // Whether every field was read and nothing is left over.
    bool whole() const { return m_ok && m_position == m_body.size(); }

private:
    // Only a view: the message must outlive the Reader. The strings text() returns are copies and
    // may be kept.
    std::string_view m_body;
    std::size_t m_position = 0;
    bool m_ok = true;
};

// Questions count from 1, so 0 and 28 are refused. KeeperSession counts by
// TestRun::kQuestionCount; if that grew beyond this number, the later questions would no longer
// decode.
constexpr std::uint8_t kQuestionCount = 27;

bool isQuestionNumber(std::uint8_t number)
{
    return number >= 1 && number <= kQuestionCount;
}

// Callers name Value themselves, so that a single message struct is turned into the Request or
// Reply variant. The value is built even from a spoiled body and is thrown away here.
template<class Value>
std::optional<Value> onlyIf(bool whole, Value value)
{
    if (!whole)
        return std::nullopt;
    return value;
}

} // namespace

std::string encode(const Request &request)
{
    // One overload for each alternative and no catch-all, so a request type added to the variant
    // does not compile until it is encoded here.
    struct Encode
    {
        std::string operator()(const Hello &hello) const
        {
            return Writer(MessageType::Hello).word(hello.version).message();
        }
        std::string operator()(const SignIn &signIn) const
        {
            return Writer(MessageType::SignIn).text(signIn.studentName).text(signIn.className).message();
        }
        std::string operator()(const Answer &answer) const
        {
            // An unanswered question travels as kNoChoice in the choice's byte. The range is not
            // checked on this side but in decodeRequest().
            return Writer(MessageType::Answer)
                .byte(answer.question)
                .byte(answer.choice.value_or(kNoChoice))
                .message();
        }
        std::string operator()(const Next &) const { return Writer(MessageType::Next).message(); }
        std::string operator()(const Finish &) const { return Writer(MessageType::Finish).message(); }
    };
    return std::visit(Encode{}, request);
}

std::string encode(const Reply &reply)
{
    struct Encode
    {
        std::string operator()(const Ready &ready) const
        {
            return Writer(MessageType::Ready)
                .word(ready.version)
                .byte(static_cast<std::uint8_t>(ready.files))
                .text(ready.refusal)
                .text(ready.cutLinesNotice)
                .message();
        }
        std::string operator()(const Question &question) const
        {
            Writer writer(MessageType::Question);
            writer.byte(question.number).flag(question.last).text(question.prompt);
            // No count goes before the options: decodeReply() loops over the same member, so its
            // length is part of the format.
            for (const std::string &option : question.options)
                writer.text(option);
            return writer.message();
        }
        std::string operator()(const Judged &judged) const
        {
            return Writer(MessageType::Judged).byte(judged.question).flag(judged.right).message();
        }
        std::string operator()(const Result &result) const
        {
            return Writer(MessageType::Result)
                .byte(result.correctCount)
                .byte(result.percentage)
                .text(result.grade)
                .flag(result.logged)
                .text(result.logMessage)
                .text(result.journalMessage)
                .message();
        }
    };
    return std::visit(Encode{}, reply);
}

// Judges type and length from the header alone, before any of the body is needed.
std::optional<Header> decodeHeader(std::string_view fiveBytes)
{
    if (fiveBytes.size() != kHeaderBytes)
        return std::nullopt;
    const auto type = static_cast<std::uint8_t>(fiveBytes[0]);
    std::size_t length = 0;
    // From the highest byte, the last one, down to the lowest: 2C 01 00 00 gives 0, 0, 1, then 1 *
    // 256 + 44 = 300.
    for (int i = 4; i >= 1; --i)
        length = (length << 8) | static_cast<std::uint8_t>(fiveBytes[static_cast<std::size_t>(i)]);
    if (length > kMaxBodyBytes)
        return std::nullopt;
    // A type byte not listed falls out of the switch and is refused, so a new message type must be
    // added here as well as to its decoder.
    switch (static_cast<MessageType>(type)) {
    case MessageType::Hello:
    case MessageType::SignIn:
    case MessageType::Answer:
    case MessageType::Next:
    case MessageType::Finish:
    case MessageType::Ready:
    case MessageType::Question:
    case MessageType::Judged:
    case MessageType::Result:
        return Header{static_cast<MessageType>(type), length};
    }
    return std::nullopt;
}

namespace {

// The header of a whole message whose length matches its header's.
std::optional<Header> headerOfWhole(std::string_view message)
{
    if (message.size() < kHeaderBytes)
        return std::nullopt;
    const std::optional<Header> header = decodeHeader(message.substr(0, kHeaderBytes));
    // Exact on both sides: a message cut short and one with bytes after its body are both refused.
    if (!header || header->bodyBytes != message.size() - kHeaderBytes)
        return std::nullopt;
    return header;
}

} // namespace

// A reply's type passes the header check but ends in the default branch, so a request can never be
// mistaken for a reply; decodeReply() does the same the other way round.
std::optional<Request> decodeRequest(std::string_view message)
{
    const std::optional<Header> header = headerOfWhole(message);
    if (!header)
        return std::nullopt;
    Reader body(message.substr(kHeaderBytes));
    switch (header->type) {
    case MessageType::Hello: {
        const Hello hello{body.word()};
        return onlyIf<Request>(body.whole(), hello);
    }
    case MessageType::SignIn: {
        std::string name = body.text();
        std::string className = body.text();
        return onlyIf<Request>(body.whole(), SignIn{std::move(name), std::move(className)});
    }
    case MessageType::Answer: {
        Answer answer;
        answer.question = body.byte();
        const std::uint8_t choice = body.byte();
        // With kNoChoice the optional stays empty, which is how the session sees a question left
        // unanswered.
        if (choice != kNoChoice)
            answer.choice = choice;
        // The choice counts from 0: 0 to 3 are options, and 4 is refused like any other number but
        // kNoChoice.
        return onlyIf<Request>(
            body.whole() && isQuestionNumber(answer.question) && (choice < 4 || choice == kNoChoice), answer);
    }
    case MessageType::Next:
        return onlyIf<Request>(body.whole(), Next{});
    case MessageType::Finish:
        return onlyIf<Request>(body.whole(), Finish{});
    default:
        return std::nullopt;
    }
}

std::optional<Reply> decodeReply(std::string_view message)
{
    const std::optional<Header> header = headerOfWhole(message);
    if (!header)
        return std::nullopt;
    Reader body(message.substr(kHeaderBytes));
    switch (header->type) {
    case MessageType::Ready: {
        Ready ready;
        ready.version = body.word();
        const std::uint8_t files = body.byte();
        // Cast before it is checked; the raw number is kept to be tested against 2 below, a bound
        // that must rise if a state is added.
        ready.files = static_cast<FilesState>(files);
        ready.refusal = body.text();
        ready.cutLinesNotice = body.text();
        return onlyIf<Reply>(body.whole() && files <= 2, std::move(ready));
    }
    case MessageType::Question: {
        Question question;
        question.number = body.byte();
        question.last = body.flag();
        question.prompt = body.text();
        for (std::string &option : question.options)
            option = body.text();
        return onlyIf<Reply>(body.whole() && isQuestionNumber(question.number), std::move(question));
    }
    case MessageType::Judged: {
        Judged judged;
        judged.question = body.byte();
        judged.right = body.flag();
        return onlyIf<Reply>(body.whole() && isQuestionNumber(judged.question), judged);
    }
    case MessageType::Result: {
        Result result;
        result.correctCount = body.byte();
        result.percentage = body.byte();
        result.grade = body.text();
        result.logged = body.flag();
        result.logMessage = body.text();
        result.journalMessage = body.text();
        // Each number is held to its own range; whether the percentage fits the count is not
        // checked.
        return onlyIf<Reply>(
            body.whole() && result.correctCount <= kQuestionCount && result.percentage <= 100,
            std::move(result));
    }
    default:
        return std::nullopt;
    }
}

std::string fittingAText(std::string_view text)
{
    if (text.size() <= kMaxTextBytes)
        return std::string(text);
    // The text is longer than the limit, so text[end] exists. If the limit falls on the third byte
    // of a three-byte character, end goes back two places to its first byte and the whole
    // character is left out.
    std::size_t end = kMaxTextBytes;
    // Back to the first byte of a character: continuation bytes are 10xxxxxx.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end));
}

} // namespace biotest::keeper
