// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/leading_lines.h"

#include "text/cp1251.h"
#include "text/lines.h"
#include "text/utf16.h"
#include "text/utf8.h"

#include <string_view>

namespace biotest {

bool isForeignControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x08 || (byte >= 0x0E && byte <= 0x1F && byte != 0x1A);
}

namespace {

constexpr std::size_t kChunkSize = 64 * 1024;

// The bytes kept of a line: in any encoding read they hold at least
// kMaxLineCharacters characters (UTF-8 needs at most four bytes per
// character), so a line with more bytes is cut.
constexpr std::size_t kMaxLineBytes = 4 * kMaxLineCharacters;

// The bytes of a line cut at an arbitrary byte, less a UTF-8 sequence that
// the cut left incomplete.
std::string_view withoutCutSequence(std::string_view bytes)
{
    for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: look further back
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? bytes.substr(0, bytes.size() - back) : bytes;
    }
    return bytes;
}

// Gathers lines from the bytes of the file in the order they come.
class LineCollector
{
public:
    LineCollector(std::size_t count, bool utf8Known)
        : m_count(count)
        , m_utf8Known(utf8Known)
    {
        if (count == 0)
            stop(LinesEnd::CountReached);
    }

    bool done() const { return m_done; }

    void take(std::string_view bytes)
    {
        std::size_t i = 0;
        while (i < bytes.size() && !m_done) {
            if (m_cut) {
                // What follows the kept part of a cut line is only looked
                // through for its end and for control characters, all of
                // which are below a blank.
                while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x20)
                    ++i;
                if (i == bytes.size())
                    break;
            }
            takeByte(bytes[i++]);
        }
    }

    void stop(LinesEnd end)
    {
        if (m_done)
            return;
        m_result.end = end;
        m_done = true;
    }

    // The end of the file.
    void finish()
    {
        if (m_done)
            return;
        if (m_splitter.lineOpen())
            endLine();
        stop(LinesEnd::FileEnded);
    }

    LeadingLines result() && { return std::move(m_result); }

private:
    void takeByte(char c)
    {
        switch (m_splitter.take(c)) {
        case kit::text::LineSplitter::Step::LineEnd:
            endLine();
            break;
        case kit::text::LineSplitter::Step::Skipped:
            break;
        case kit::text::LineSplitter::Step::Content:
            if (isForeignControl(c))
                stop(LinesEnd::NotText);
            else if (m_line.size() < kMaxLineBytes)
                m_line += c;
            else
                m_cut = true;
            break;
        }
    }

    // The text of a line's bytes; `cut` when they are the first bytes of a
    // longer line, whose last UTF-8 sequence the cut may have split.
    std::string textOf(std::string_view bytes, bool cut) const
    {
        const std::string_view whole = cut ? withoutCutSequence(bytes) : bytes;
        if (m_utf8Known || kit::text::isValidUtf8(whole))
            return std::string(whole);
        return kit::text::cp1251ToUtf8(bytes);
    }

    void endLine()
    {
        std::string text = textOf(m_line, m_cut);
        // What is kept of a cut line may be no more than the limit already
        // (a thousand four-byte characters).
        if (m_cut || kit::text::codePointCount(text) > kMaxLineCharacters) {
            text = kit::text::utf8Prefix(text, kMaxLineCharacters);
            m_result.cutLines.push_back(m_result.lines.size());
        }
        m_result.rawLines.push_back(m_line);
        m_line.clear();
        m_cut = false;
        m_result.lines.push_back(std::move(text));
        if (m_result.lines.size() == m_count)
            stop(LinesEnd::CountReached);
    }

    std::size_t m_count;
    bool m_utf8Known;
    LeadingLines m_result;
    kit::text::LineSplitter m_splitter;
    std::string m_line;
    bool m_cut = false; // the line has more bytes than m_line keeps
    bool m_done = false;
};

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

LeadingLines readLeadingLines(const ByteReader &read, std::size_t count)
{
    std::string chunk(kChunkSize, '\0');
    std::string head;
    bool ended = false;
    // The first three bytes tell the encoding; a read may give fewer.
    while (head.size() < kit::text::kUtf8ByteOrderMark.size() && !ended) {
        const auto got = read(chunk.data(), chunk.size());
        if (!got) {
            LeadingLines failed;
            failed.end = LinesEnd::ReadFailed;
            return failed;
        }
        ended = *got == 0;
        head.append(chunk, 0, *got);
    }

    std::optional<kit::text::Utf16Decoder> utf16;
    std::string_view body = head;
    if (startsWith(head, kit::text::kUtf16LittleEndianByteOrderMark)
        || startsWith(head, kit::text::kUtf16BigEndianByteOrderMark)) {
        utf16.emplace(startsWith(head, kit::text::kUtf16BigEndianByteOrderMark));
        body.remove_prefix(2);
    } else if (startsWith(head, kit::text::kUtf8ByteOrderMark)) {
        body.remove_prefix(kit::text::kUtf8ByteOrderMark.size());
    }

    LineCollector lines(count, utf16.has_value());
    std::string decoded;
    const auto take = [&](std::string_view bytes) {
        if (!utf16) {
            lines.take(bytes);
            return;
        }
        decoded.clear();
        utf16->decode(bytes, decoded);
        lines.take(decoded);
    };

    take(body);
    while (!ended && !lines.done()) {
        const auto got = read(chunk.data(), chunk.size());
        if (!got) {
            lines.stop(LinesEnd::ReadFailed);
            break;
        }
        ended = *got == 0;
        take(std::string_view(chunk.data(), *got));
    }
    if (utf16 && !lines.done()) {
        decoded.clear();
        utf16->finish(decoded);
        lines.take(decoded);
    }
    lines.finish();
    return std::move(lines).result();
}

} // namespace biotest
