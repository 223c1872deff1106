#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// User-perceived characters (extended grapheme clusters) of UTF-8 text: a
// letter with its combining marks, or an emoji sequence, is one character.
// Invalid UTF-8 bytes count as one character each.
namespace talqo::Graphemes {

std::size_t count(std::string_view utf8);
// The clusters in order; joined they give the text back byte for byte.
std::vector<std::string> split(std::string_view utf8);

} // namespace talqo::Graphemes
