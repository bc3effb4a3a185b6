// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace kit {

// While one lives, the message boxes shown (messageBox) are told to
// assistive technology as plain windows named by their title and prompt,
// not as alerts: a screen reader says «Правильно», where it would say
// «тревога Правильно» of an alert. For messages that are the program's
// ordinary answers, not warnings; the boxes look the same either way.
class PlainMessages
{
public:
    PlainMessages();
    ~PlainMessages();
    PlainMessages(const PlainMessages &) = delete;
    PlainMessages &operator=(const PlainMessages &) = delete;
};

} // namespace kit
