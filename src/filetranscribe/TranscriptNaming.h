#pragma once

#include <string>
#include <string_view>

namespace talqo::TranscriptNaming {

// The preview of a finished text: at most 200 user-perceived characters; a
// longer text is cut to 200 and "…" is appended.
std::string preview(std::string_view text);
// The file name a transcript is saved under: the source's name without its
// last extension, then "_tovra.txt" (talk.final.m4a → talk.final_tovra.txt).
std::string suggestedName(std::string_view fileName);

} // namespace talqo::TranscriptNaming
