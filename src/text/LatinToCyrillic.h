#pragma once

#include <string>
#include <string_view>

namespace talqo::LatinToCyrillic {

// One Uzbek Latin word (marks already written as ʻ and ʼ) in Cyrillic: the
// exception dictionary first, then the correspondences of the 1995 alphabet.
std::u32string converted(std::u32string_view word);

} // namespace talqo::LatinToCyrillic
