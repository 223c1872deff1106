#pragma once

#include <optional>
#include <string_view>

namespace talqo {

// The alphabets Talqo writes Uzbek in: the 1995 Latin alphabet, Cyrillic,
// and the Latin alphabet in force from 2027 (ş ç ö ğ).
enum class Script { latin, cyrillic, latin2027 };

// "latin", "cyrillic" or "latin2027"; anything else gives nothing.
std::optional<Script> parseScript(std::string_view name);
// The name parseScript reads back.
std::string_view scriptName(Script script);

} // namespace talqo
