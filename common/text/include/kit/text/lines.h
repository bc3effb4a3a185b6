#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit::text {

// Splits a buffer into lines. CR LF ends a line, and so does a lone CR or a
// lone LF; the terminator is not part of the line. A last line without a
// terminator is still a line, but nothing after the final terminator is not
// an extra empty line. An empty buffer holds no lines.
std::vector<std::string> splitLines(std::string_view bytes);

} // namespace kit::text
