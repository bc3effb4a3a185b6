// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/numeric_prefix.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <system_error>

namespace kit::text {

namespace {

// Exponents are capped well beyond what a double can reach, so that a long
// run of exponent digits cannot overflow the counter.
constexpr long kExponentCap = 100000;

bool isSkipped(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Walks the text, stepping over the characters that the number ignores.
class Cursor
{
public:
    explicit Cursor(std::string_view text)
        : m_text(text)
    {
    }

    // The next significant character, or '\0' at the end.
    char peek()
    {
        while (m_pos < m_text.size() && isSkipped(m_text[m_pos]))
            ++m_pos;
        return m_pos < m_text.size() ? m_text[m_pos] : '\0';
    }

    void take() { ++m_pos; }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

// Decimal position of the first significant digit of `mantissa`, counted so
// that a value of the form 1.x has order 1 and 0.01x has order -1; together
// with the exponent it tells an overflow from an underflow.
long orderOf(const std::string &mantissa)
{
    const std::size_t point = mantissa.find('.');
    const std::size_t integerDigits = point == std::string::npos ? mantissa.size() : point;
    const std::size_t firstNonZero = mantissa.find_first_not_of("0.");
    if (firstNonZero == std::string::npos)
        return 0;
    if (firstNonZero < integerDigits)
        return static_cast<long>(integerDigits - firstNonZero);
    return -static_cast<long>(firstNonZero - integerDigits - 1);
}

} // namespace

double numericPrefix(std::string_view text)
{
    return leadingNumber(text).value_or(0.0);
}

std::optional<double> leadingNumber(std::string_view text)
{
    Cursor cursor(text);

    bool negative = false;
    char c = cursor.peek();
    if (c == '+' || c == '-') {
        negative = c == '-';
        cursor.take();
    }

    std::string mantissa;
    bool seenPoint = false;
    bool seenDigit = false;
    for (c = cursor.peek();; c = cursor.peek()) {
        if (isDigit(c)) {
            seenDigit = true;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
        mantissa += c;
        cursor.take();
    }
    if (!seenDigit)
        return std::nullopt;

    long exponent = 0;
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
        cursor.take();
        bool exponentNegative = false;
        c = cursor.peek();
        if (c == '+' || c == '-') {
            exponentNegative = c == '-';
            cursor.take();
        }
        for (c = cursor.peek(); isDigit(c); c = cursor.peek()) {
            exponent = exponent * 10 + (c - '0');
            if (exponent > kExponentCap)
                exponent = kExponentCap;
            cursor.take();
        }
        if (exponentNegative)
            exponent = -exponent;
    }

    const std::string number = mantissa + 'e' + std::to_string(exponent);
    double magnitude = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), magnitude);
    static_cast<void>(end);
    if (error == std::errc::result_out_of_range)
        magnitude = orderOf(mantissa) + exponent > 0 ? HUGE_VAL : 0.0;
    return negative ? -magnitude : magnitude;
}

} // namespace kit::text
