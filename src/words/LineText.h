#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lines of the word files the user edits by hand.
namespace talqo::LineText {

// The lines of text, without their line ends (\n or \r\n) and a leading
// byte order mark; no last empty line.
std::vector<std::string_view> lines(std::string_view text);
// text without spaces and tabs at either end.
std::string_view trimmed(std::string_view text);
// Whether a line may be kept: valid UTF-8 without control characters.
bool isClean(std::string_view line);

} // namespace talqo::LineText
