#include "app/logic/StretchJoin.h"

#include <string_view>

namespace talqo {
namespace {

constexpr std::string_view kSpace = " \t\r\n";

std::string_view trimmed(std::string_view text)
{
    const std::size_t begin = text.find_first_not_of(kSpace);
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(kSpace) - begin + 1);
}

bool closesClause(std::string_view text)
{
    for (std::string_view mark : { ".", ",", "!", "?", ";", ":", ")", "\u2026", "\u00BB", "\u201D" }) {
        if (text.starts_with(mark))
            return true;
    }
    return false;
}

} // namespace

std::string joinStretches(const std::vector<std::string>& texts)
{
    std::string joined;
    for (const std::string& text : texts) {
        const std::string_view piece = trimmed(text);
        if (piece.empty())
            continue;
        if (!joined.empty() && !closesClause(piece))
            joined += ' ';
        joined += piece;
    }
    return joined;
}

} // namespace talqo
