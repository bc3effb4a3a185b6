#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace biotest::detail {

// The first `count` lines (or fewer, if the text is shorter) of a text file
// as UTF-8. The encoding is decided on those lines alone: valid UTF-8, with
// or without a byte order mark (which is dropped), stays as it is; anything
// else is taken as Windows-1251 and converted.
std::vector<std::string> leadingLinesAsUtf8(std::string_view fileBytes, std::size_t count);

} // namespace biotest::detail
