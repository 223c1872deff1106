#pragma once

#include <string>
#include <string_view>

// UTF-8 to and from code points, for text rules that look at neighbours.
namespace talqo::Utf32 {

// Every maximal ill-formed subsequence becomes U+FFFD.
std::u32string decoded(std::string_view utf8);
std::string encoded(std::u32string_view text);

} // namespace talqo::Utf32
