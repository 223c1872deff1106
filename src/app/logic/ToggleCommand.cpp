#include "app/logic/ToggleCommand.h"

#include <unistd.h>

#include <algorithm>
#include <optional>

namespace talqo::ToggleCommand {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kName = "talqo";
constexpr std::string_view kToggle = " --toggle";

bool isPlain(char c)
{
    // Bytes of multibyte UTF-8 letters are never shell syntax.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80)
        return true;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("_@%+=:,./-").find(c) != std::string_view::npos;
}

std::optional<fs::path> resolved(const fs::path& path)
{
    std::error_code error;
    fs::path canonical = fs::canonical(path, error);
    if (error)
        return std::nullopt;
    return canonical;
}

// The first talqo a shell would run by name. Relative entries (an empty one
// means the current folder) are skipped: the desktop runs its shortcuts from
// a folder of its own, not from ours.
std::optional<fs::path> firstOnPath(std::string_view pathVariable)
{
    std::size_t start = 0;
    while (start <= pathVariable.size()) {
        const std::size_t end = std::min(pathVariable.find(':', start), pathVariable.size());
        const fs::path folder(pathVariable.substr(start, end - start));
        start = end + 1;
        if (!folder.is_absolute())
            continue;
        const fs::path candidate = folder / kName;
        std::error_code error;
        if (fs::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

// The word as a POSIX shell, and the desktops' command parsers that follow its
// quoting, read it back: bare when no character is special, else in single quotes.
std::string shellQuoted(std::string_view word)
{
    if (!word.empty() && std::all_of(word.begin(), word.end(), isPlain))
        return std::string(word);
    std::string quoted = "'";
    for (const char c : word) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

} // namespace

std::string line(const fs::path& executable, std::string_view pathVariable)
{
    const std::optional<fs::path> self = resolved(executable);
    if (self) {
        const std::optional<fs::path> onPath = firstOnPath(pathVariable);
        if (onPath && resolved(*onPath) == self)
            return std::string(kName) + std::string(kToggle);
    }
    std::error_code error;
    fs::path shown = self ? *self : fs::absolute(executable, error).lexically_normal();
    if (error)
        shown = executable;
    return shellQuoted(shown.string()) + std::string(kToggle);
}

} // namespace talqo::ToggleCommand
