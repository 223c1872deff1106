#pragma once

#include <string>
#include <string_view>

namespace talqo::CyrillicToLatin {

// One Uzbek Cyrillic word in the 1995 Latin alphabet: the exception dictionary
// first, then the rules of that alphabet's appendix for е, ё, ю, я, ц, ь, ъ,
// щ, ы and сҳ.
std::u32string converted(std::u32string_view word);

} // namespace talqo::CyrillicToLatin
