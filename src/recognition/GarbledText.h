#pragma once

#include <string_view>

namespace talqo {

// Whether a recognised text is what broken GPU drivers give instead of words:
// only punctuation and symbols ("!!!!"), or one character over and over.
// Such a text is recognised again on the processor before anyone sees it.
bool isGarbledText(std::string_view text);

} // namespace talqo
