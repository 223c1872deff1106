/*
 * Answers from the installed .portal files whether one of the session's desktops has its own
 * backend for an interface. Each file is boiled down to two lists, and the same file must both
 * implement the interface and name the desktop. Nothing is kept between calls, so each question
 * reads the folder again.
 */
#include "platform/linux/portal/PortalBackends.h"

#include "platform/Environment.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace talqo::PortalBackends {
namespace {

std::string lower(std::string_view text)
{
    std::string result(text);
    // Taken as unsigned char because std::tolower is undefined for negative values, which a plain
    // char may hold.
    std::transform(result.begin(), result.end(), result.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        // The last part has no separator after it: npos is brought down to the size, and start
        // then passes the end and stops the loop. Empty parts are dropped, so "a;;b;" gives a and
        // b.
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start)
            parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

struct Backend {
    std::vector<std::string> interfaces;
    std::vector<std::string> useIn;
};

// The keys of a .portal file's [portal] group that matter here.
Backend read(const std::filesystem::path& file)
{
    Backend backend;
    std::ifstream in(file);
    std::string line;
    bool inPortal = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Any other group header ends the portal group, so a key of the same name further down is
        // not taken.
        if (line.starts_with('[')) {
            inPortal = line == "[portal]";
            continue;
        }
        if (!inPortal)
            continue;
        // 11 and 6 are the lengths of the two prefixes with their equals signs. Only the desktop
        // names are lowered; interface names are compared exactly.
        if (line.starts_with("Interfaces="))
            backend.interfaces = split(std::string_view(line).substr(11), ';');
        else if (line.starts_with("UseIn="))
            backend.useIn = split(lower(std::string_view(line).substr(6)), ';');
    }
    return backend;
}

} // namespace

std::filesystem::path folder()
{
    const std::string configured = Environment::value("XDG_DESKTOP_PORTAL_DIR");
    return configured.empty() ? std::filesystem::path("/usr/share/xdg-desktop-portal/portals")
                              : std::filesystem::path(configured);
}

bool desktopImplements(const std::filesystem::path& folder, std::string_view desktops, std::string_view interface)
{
    // Lowered like the UseIn names, so "GNOME" matches "gnome".
    const std::vector<std::string> current = split(lower(desktops), ':');
    std::error_code error;
    // The error_code forms do not throw: a folder that is missing or fails midway ends the loop,
    // and the answer is no.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() != ".portal")
            continue;
        // A file that cannot be opened gives empty lists and so matches nothing.
        const Backend backend = read(it->path());
        if (std::find(backend.interfaces.begin(), backend.interfaces.end(), interface) == backend.interfaces.end())
            continue;
        for (const std::string& desktop : current) {
            if (std::find(backend.useIn.begin(), backend.useIn.end(), desktop) != backend.useIn.end())
                return true;
        }
    }
    return false;
}

} // namespace talqo::PortalBackends
