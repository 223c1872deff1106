#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace talqo::MenuTitle {

// Text as one menu line: line breaks and tabs become spaces, and beyond
// limit user-perceived characters it is cut to limit - 1 of them and "…".
std::string shortened(std::string_view text, std::size_t limit);

} // namespace talqo::MenuTitle
