#pragma once

#include "text/Script.h"

#include <string>
#include <string_view>

// Recognised text as the user wants it delivered: in the chosen script, with
// the user's replacements and, in dictation, the spoken commands.
namespace talqo::TakeText {

struct Made {
    std::string text;
    // A spoken command made a line break.
    bool newLines = false;
};

// A dictated take: the script, the replacements (read from their file, in
// that script), then the spoken commands when they are on.
Made dictated(std::string_view recognised);
// A transcribed file: the script and the replacements; words said as
// commands stay words.
std::string transcribed(std::string_view recognised);
// Text already in script with the replacements applied, their rules
// converted to that script first.
std::string replaced(std::string_view text, Script script, bool normalizeLatin);

} // namespace talqo::TakeText
