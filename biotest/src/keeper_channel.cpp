// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the two system-specific halves of the connection share.

#include "biotest/keeper_channel.h"

#include "biotest/keeper_protocol.h"

#include "keeper_channel_parts.h"

namespace biotest::keeper {

namespace detail {

// Cuts whole messages, each a header of fixed size and a body whose length the header gives, out
// of a stream of bytes, and finds and names the program to start. takeMessage() works on bytes
// already gathered and changes `pending` only when it returns Message, so the caller can add bytes
// and call again; bytes of a following message stay there. readMessageFromStandardInput() reads
// the same form directly, header first. In both, the message handed back still includes its
// header.
Taken takeMessage(std::string &pending, std::string &message)
{
    if (pending.size() < kHeaderBytes)
        return Taken::NeedMore;
    const std::optional<Header> header = decodeHeader(std::string_view(pending).substr(0, kHeaderBytes));
    if (!header)
        return Taken::Bad;
    const std::size_t whole = kHeaderBytes + header->bodyBytes;
    if (pending.size() < whole)
        return Taken::NeedMore;
    message = pending.substr(0, whole);
    pending.erase(0, whole);
    return Taken::Message;
}

std::string startFailureText(const std::string &program, int error, bool missing, bool denied)
{
    // A missing program outranks a denied one, and the error number is shown only when neither
    // flag is set.
    const std::string reason = missing ? "её нет на месте; установите комплект заново"
        : denied                       ? "нет права её запускать"
                                       : "системная ошибка " + std::to_string(error);
    return "Программу проверки ответов «" + program + "» не удаётся запустить: " + reason + ".";
}

} // namespace detail

std::optional<std::string> readMessageFromStandardInput()
{
    std::string message(kHeaderBytes, '\0');
    if (!readStandardInput(message.data(), kHeaderBytes))
        return std::nullopt;
    const std::optional<Header> header = decodeHeader(message);
    if (!header)
        return std::nullopt;
    // Growing the string keeps the header at its front, and the body is read in behind it.
    message.resize(kHeaderBytes + header->bodyBytes);
    // A message with an empty body is complete after its header, so nothing more is read for it.
    if (header->bodyBytes > 0 && !readStandardInput(message.data() + kHeaderBytes, header->bodyBytes))
        return std::nullopt;
    return message;
}

std::filesystem::path programBesideThisOne(std::string_view name)
{
    std::string file(name);
#ifdef _WIN32
    file += ".exe";
#endif
    return thisProgramFolder() / std::filesystem::u8path(file);
}

} // namespace biotest::keeper
