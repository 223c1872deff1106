#pragma once

#include <string>
#include <string_view>

namespace talqo {

// bytes as valid UTF-8: every maximal ill-formed subsequence becomes U+FFFD.
std::string decodeUtf8Lossy(std::string_view bytes);

// text (valid UTF-8) without leading and trailing white space and newlines:
// U+0009–U+000D, U+0085, and the separators (Unicode categories Zs, Zl, Zp).
std::string trimWhitespaceAndNewlines(std::string_view text);

// What the recognizer hands its caller for the bridge's raw text.
std::string recognizedText(std::string_view raw);

} // namespace talqo
