/*
 * Splits text into lines and trims them as views into the caller's text, which must therefore
 * outlive the results.
 */
#include "words/LineText.h"

#include "text/Unicode.h"

namespace talqo::LineText {

std::vector<std::string_view> lines(std::string_view text)
{
    // Editors on other systems start UTF-8 files with a byte order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string_view> found;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // On a last line without a newline end is npos, and substr() takes all that is left.
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        found.push_back(line);
        if (end == std::string_view::npos)
            break;
        // Empty lines inside the text are kept, so callers can count line numbers: "a\n\nb\n"
        // gives "a", "" and "b".
        text.remove_prefix(end + 1);
    }
    return found;
}

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool isClean(std::string_view line)
{
    return !Unicode::hasControlCharacter(line);
}

} // namespace talqo::LineText
