// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/spoken.h"

#include <array>
#include <utility>

namespace kit::text {

namespace {

// Each word as the kit's windows show it, and as it is spoken. A longer
// word comes before any shorter one that it holds.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kSpokenWords{{
    {"темно-желтая", "тёмно-жёлтая"},
    {"желтая", "жёлтая"},
    {"Легкие", "Лёгкие"},
    {"легкие", "лёгкие"},
    {"ЛЕГКИЕ", "ЛЁГКИЕ"},
    {"Селезенка", "Селезёнка"},
    {"селезенка", "селезёнка"},
    {"Желчный", "Жёлчный"},
    {"желчный", "жёлчный"},
    {"удален", "удалён"},
    {"щелкни", "щёлкни"},
    {"Щелкни", "Щёлкни"},
}};

// Whether the byte belongs to a word: an ASCII letter or digit, or any byte
// of a character beyond ASCII (the kit's words are Cyrillic).
bool inWord(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x80 || (value >= '0' && value <= '9')
        || ((value | 0x20) >= 'a' && (value | 0x20) <= 'z');
}

// The spoken form of the word that starts at `at`, if the table has one.
const std::pair<std::string_view, std::string_view> *wordAt(std::string_view text, std::size_t at)
{
    for (const auto &entry : kSpokenWords) {
        const std::string_view word = entry.first;
        if (text.compare(at, word.size(), word) == 0
            && (at + word.size() == text.size() || !inWord(text[at + word.size()])))
            return &entry;
    }
    return nullptr;
}

} // namespace

std::string spoken(std::string_view shown)
{
    std::string result;
    result.reserve(shown.size() + 8);
    std::size_t at = 0;
    while (at < shown.size()) {
        const bool wordStart = at == 0 || !inWord(shown[at - 1]);
        if (const auto *entry = wordStart ? wordAt(shown, at) : nullptr) {
            result += entry->second;
            at += entry->first.size();
        } else {
            result += shown[at++];
        }
    }
    return result;
}

std::string percentSpoken(int percentage)
{
    const int lastTwo = percentage % 100;
    const int last = percentage % 10;
    const char *word = "процентов";
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1)
            word = "процент";
        else if (last >= 2 && last <= 4)
            word = "процента";
    }
    return std::to_string(percentage) + " " + word;
}

} // namespace kit::text
