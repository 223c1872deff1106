#pragma once

#include <string>
#include <string_view>

// Punctuation and layout said aloud in Uzbek ("vergul", "yangi qator"), in
// Latin, Cyrillic or the 2027 Latin alphabet, as the recogniser writes them.
namespace talqo::SpokenCommands {

struct Applied {
    std::string text;
    // The text holds a line break made by a command.
    bool newLines = false;
};

// text with every command said as a whole word or phrase (any case, any
// apostrophe, with or without the recogniser's own punctuation around it)
// replaced by its mark, set as a writer would: no space before , . ? ! : ;
// and closing brackets and quotes, one after them; none inside brackets and
// quotes; a dash between spaces; a capital after the end of a sentence and
// of a paragraph. Words that merely contain a command (vergullar, nuqtai
// nazar) stay as they are.
Applied apply(std::string_view text);

} // namespace talqo::SpokenCommands
