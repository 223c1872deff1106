#pragma once

#include "text/Script.h"

#include <string>
#include <string_view>

namespace talqo::Orthography {

// Uzbek text, in either script or both, written in `script`. Word by word:
// Latin words are normalised (oʻ gʻ, the tutuq belgisi, the ʼ that listed
// words keep between s and h), then converted;
// Cyrillic words are converted; web and e-mail addresses, file names, numbers,
// Roman numerals and words that are not Uzbek (other letters, CamelCase brands)
// stay as written. normalizeLatin = false leaves Latin marks as written when
// the output is Latin (the other scripts always need them read). Invalid UTF-8
// comes out as U+FFFD.
std::string convert(std::string_view utf8, Script script, bool normalizeLatin = true);

} // namespace talqo::Orthography
