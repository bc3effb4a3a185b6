#include "leading_lines.h"

#include "kit/text/cp1251.h"
#include "kit/text/lines.h"
#include "kit/text/utf8.h"

#include <algorithm>

namespace biotest::detail {

namespace {

std::vector<std::string> firstLines(std::string_view bytes, std::size_t count)
{
    std::vector<std::string> lines = kit::text::splitLines(bytes);
    if (lines.size() > count)
        lines.resize(count);
    return lines;
}

} // namespace

std::vector<std::string> leadingLinesAsUtf8(std::string_view fileBytes, std::size_t count)
{
    std::string_view body = fileBytes;
    if (body.substr(0, kit::text::kUtf8ByteOrderMark.size()) == kit::text::kUtf8ByteOrderMark)
        body.remove_prefix(kit::text::kUtf8ByteOrderMark.size());

    std::vector<std::string> lines = firstLines(body, count);
    const bool utf8 = std::all_of(
        lines.begin(), lines.end(), [](const std::string &line) { return kit::text::isValidUtf8(line); });
    if (utf8)
        return lines;

    lines = firstLines(fileBytes, count);
    for (std::string &line : lines)
        line = kit::text::cp1251ToUtf8(line);
    return lines;
}

} // namespace biotest::detail
