#pragma once

#include <string>
#include <string_view>

namespace talqo {

// What the recognizer hands its caller for the bridge's raw text: valid
// UTF-8 (ill-formed bytes become U+FFFD) without surrounding white space and
// newlines.
std::string recognizedText(std::string_view raw);

} // namespace talqo
