#include "history/MenuTitle.h"

#include "text/Graphemes.h"

#include <vector>

namespace talqo::MenuTitle {

std::string shortened(std::string_view text, std::size_t limit)
{
    const std::vector<std::string> clusters = Graphemes::split(text);
    const bool cut = clusters.size() > limit;
    const std::size_t kept = cut ? (limit == 0 ? 0 : limit - 1) : clusters.size();
    std::string line;
    for (std::size_t i = 0; i < kept; ++i) {
        const std::string& cluster = clusters[i];
        line += (cluster == "\n" || cluster == "\r\n" || cluster == "\r" || cluster == "\t") ? " " : cluster;
    }
    if (cut)
        line += "\u2026";
    return line;
}

} // namespace talqo::MenuTitle
