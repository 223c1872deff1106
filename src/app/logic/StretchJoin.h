#pragma once

#include <string>
#include <vector>

namespace talqo {

// The texts of a take's stretches as one text: each trimmed, the empty ones
// left out, a space between them but before punctuation that closes a
// clause or a quotation.
std::string joinStretches(const std::vector<std::string>& texts);

} // namespace talqo
