#include "insert/TerminalClasses.h"

#include <algorithm>
#include <array>
#include <utility>

namespace talqo::TerminalClasses {
namespace {

using Entry = std::pair<std::string_view, TerminalPaste>;

// Lower case; a window matches by its instance or its class name.
constexpr std::array kTerminals {
    // VTE-based terminals and others that paste the clipboard with Control+Shift+V.
    Entry { "gnome-terminal", TerminalPaste::controlShiftV },
    Entry { "gnome-terminal-server", TerminalPaste::controlShiftV },
    Entry { "org.gnome.console", TerminalPaste::controlShiftV },
    Entry { "kgx", TerminalPaste::controlShiftV },
    Entry { "org.gnome.ptyxis", TerminalPaste::controlShiftV },
    Entry { "ptyxis", TerminalPaste::controlShiftV },
    Entry { "tilix", TerminalPaste::controlShiftV },
    Entry { "terminator", TerminalPaste::controlShiftV },
    Entry { "lxterminal", TerminalPaste::controlShiftV },
    Entry { "xfce4-terminal", TerminalPaste::controlShiftV },
    Entry { "mate-terminal", TerminalPaste::controlShiftV },
    Entry { "sakura", TerminalPaste::controlShiftV },
    Entry { "guake", TerminalPaste::controlShiftV },
    Entry { "tilda", TerminalPaste::controlShiftV },
    Entry { "terminology", TerminalPaste::controlShiftV },
    Entry { "qterminal", TerminalPaste::controlShiftV },
    Entry { "deepin-terminal", TerminalPaste::controlShiftV },
    Entry { "konsole", TerminalPaste::controlShiftV },
    Entry { "yakuake", TerminalPaste::controlShiftV },
    Entry { "alacritty", TerminalPaste::controlShiftV },
    Entry { "kitty", TerminalPaste::controlShiftV },
    Entry { "org.wezfurlong.wezterm", TerminalPaste::controlShiftV },
    Entry { "wezterm", TerminalPaste::controlShiftV },
    Entry { "foot", TerminalPaste::controlShiftV },
    Entry { "footclient", TerminalPaste::controlShiftV },
    Entry { "st", TerminalPaste::controlShiftV },
    Entry { "st-256color", TerminalPaste::controlShiftV },
    Entry { "cool-retro-term", TerminalPaste::controlShiftV },
    // Terminals with no key that pastes the clipboard.
    Entry { "xterm", TerminalPaste::typed },
    Entry { "uxterm", TerminalPaste::typed },
    Entry { "rxvt", TerminalPaste::typed },
    Entry { "urxvt", TerminalPaste::typed },
    Entry { "rxvt-unicode", TerminalPaste::typed },
    Entry { "aterm", TerminalPaste::typed },
    Entry { "eterm", TerminalPaste::typed },
};

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_'
        || c == '-' || c == '+';
}

bool isSeparator(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == ';';
}

} // namespace

std::optional<TerminalPaste> lookUp(std::string_view windowClass)
{
    std::string key(windowClass);
    std::transform(key.begin(), key.end(), key.begin(), lower);
    for (const auto& [name, paste] : kTerminals) {
        if (name == key)
            return paste;
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> parseList(std::string_view text)
{
    std::vector<std::string> names;
    std::string name;
    for (const char c : text) {
        if (isNameCharacter(c)) {
            name += c;
        } else if (isSeparator(c)) {
            if (!name.empty())
                names.push_back(std::move(name));
            name.clear();
        } else {
            return std::nullopt;
        }
    }
    if (!name.empty())
        names.push_back(std::move(name));
    return names;
}

} // namespace talqo::TerminalClasses
