/*
 * Fits a text to its target in two steps: a terminal loses its line breaks, and only a target that
 * is no terminal can then gain a trailing space.
 */
#include "words/TakeEnding.h"

namespace talqo::TakeEnding {
namespace {

bool isLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

std::string withoutLineBreaks(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (!isLineBreak(text[i])) {
            out += text[i++];
            continue;
        }
        while (i < text.size() && isLineBreak(text[i]))
            ++i;
        // A space goes in only between two characters that are not spaces: "a\r\n\nb" becomes "a
        // b", "a \nb" keeps its one space.
        if (!out.empty() && out.back() != ' ' && i < text.size() && text[i] != ' ')
            out += ' ';
    }
    return out;
}

} // namespace

Ending forWindow(std::string_view text, bool terminal, bool spaceAfter)
{
    Ending ending { std::string(text), false };
    if (terminal && ending.text.find_first_of("\r\n") != std::string::npos) {
        ending.text = withoutLineBreaks(text);
        ending.droppedNewLines = true;
    }
    if (spaceAfter && !terminal && !ending.text.empty()) {
        const char last = ending.text.back();
        if (last != ' ' && last != '\t' && !isLineBreak(last))
            ending.text += ' ';
    }
    return ending;
}

} // namespace talqo::TakeEnding
