/*
 * Finds addresses and file names by cutting text at white space, stripping the punctuation around
 * each token and testing what is left. Since each token is looked at once from left to right, the
 * spans come out ordered and without overlap, which callers can use to walk the prose between
 * them. The stripped punctuation stays outside the span.
 */
#include "text/VerbatimSpans.h"

#include <unicode/uchar.h>

namespace talqo::VerbatimSpans {
namespace {

bool isSpace(char32_t c)
{
    return u_isUWhiteSpace(static_cast<UChar32>(c));
}

bool isOpening(char32_t c)
{
    return std::u32string_view(U"([{\"'«‘“‹<").find(c) != std::u32string_view::npos;
}

bool isClosing(char32_t c)
{
    return std::u32string_view(U".,;:!?)]}\"'»’”›>").find(c) != std::u32string_view::npos;
}

bool isHostCharacter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'-' || c == U'_';
}

// host.tld or name.ext, optionally followed by /path: two or more dotted
// parts, the last of two to six lower-case letters.
bool isDomainOrFileName(std::u32string_view token)
{
    // Without a slash find gives npos, and substr then takes the whole token.
    const std::u32string_view host = token.substr(0, token.find(U'/'));
    std::size_t parts = 0;
    std::size_t lastStart = 0;
    for (std::size_t start = 0;;) {
        const std::size_t dot = host.find(U'.', start);
        const std::u32string_view part = host.substr(start, dot == std::u32string_view::npos ? dot : dot - start);
        // Two dots in a row, or one at either end, leave an empty part: a..b is no name.
        if (part.empty())
            return false;
        for (const char32_t c : part) {
            if (!isHostCharacter(c))
                return false;
        }
        ++parts;
        lastStart = start;
        if (dot == std::u32string_view::npos)
            break;
        start = dot + 1;
    }
    const std::u32string_view last = host.substr(lastStart);
    // kun.uz/news has the host kun.uz with the parts kun and uz, and passes. h.k fails because its
    // last part is one letter long.
    if (parts < 2 || last.size() < 2 || last.size() > 6)
        return false;
    for (const char32_t c : last) {
        // Small letters only: when the space after a full stop is missing, as in keldi.Keyin, the
        // capital keeps both words in the prose.
        if (c < U'a' || c > U'z')
            return false;
    }
    return true;
}

bool isVerbatim(std::u32string_view token)
{
    if (token.find(U"://") != std::u32string_view::npos || token.find(U'@') != std::u32string_view::npos)
        return true;
    if (token.size() > 4 && (token.starts_with(U"www.") || token.starts_with(U"WWW.")))
        return true;
    return isDomainOrFileName(token);
}

} // namespace

std::vector<Span> find(std::u32string_view text)
{
    std::vector<Span> spans;
    for (std::size_t i = 0; i < text.size();) {
        if (isSpace(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !isSpace(text[end]))
            ++end;
        std::size_t coreBegin = i;
        std::size_t coreEnd = end;
        // From (kun.uz), the first loop strips the bracket and the second the comma and the
        // closing bracket. A token such as ... is stripped to nothing and skipped.
        while (coreBegin < coreEnd && isOpening(text[coreBegin]))
            ++coreBegin;
        while (coreEnd > coreBegin && isClosing(text[coreEnd - 1]))
            --coreEnd;
        if (coreBegin < coreEnd && isVerbatim(text.substr(coreBegin, coreEnd - coreBegin)))
            spans.push_back({ coreBegin, coreEnd });
        i = end;
    }
    return spans;
}

} // namespace talqo::VerbatimSpans
