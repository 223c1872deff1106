#include "platform/linux/xdg/XdgLoginItems.h"

#include "platform/AtomicFile.h"
#include "platform/Environment.h"
#include "text/Unicode.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace talqo {
namespace {

std::filesystem::path configHome()
{
    // The XDG rules ignore a relative value.
    const std::string configured = Environment::value("XDG_CONFIG_HOME");
    if (!configured.empty() && configured.front() == '/')
        return configured;
    std::string home = Environment::value("HOME");
    if (home.empty()) {
        if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
            home = entry->pw_dir;
    }
    return std::filesystem::path(home) / ".config";
}

std::string describe(const std::filesystem::path& path, int error)
{
    return path.string() + ": " + std::generic_category().message(error);
}

std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// One argument of an Exec key: always in double quotes, with the characters
// that stay special inside them escaped, and % doubled so it is no field code.
std::string quotedArgument(std::string_view argument)
{
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// A string value: a backslash is itself escaped in the file.
std::string escapedValue(std::string_view value)
{
    std::string escaped;
    for (const char c : value) {
        if (c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

} // namespace

XdgLoginItems::XdgLoginItems(std::filesystem::path executable)
    : m_executable(std::move(executable))
{
}

std::filesystem::path XdgLoginItems::entryPath()
{
    return configHome() / "autostart" / "talqo.desktop";
}

std::filesystem::path XdgLoginItems::runningExecutable()
{
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

std::optional<std::string> XdgLoginItems::entryText(const std::filesystem::path& executable)
{
    const std::string path = executable.string();
    // An entry is UTF-8 text, one key per line.
    if (!executable.is_absolute() || Unicode::hasControlCharacter(path))
        return std::nullopt;
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Talqo\n"
           "Exec="
        + escapedValue(quotedArgument(path))
        + "\n"
          "Icon=talqo\n"
          "Terminal=false\n"
          "X-GNOME-Autostart-enabled=true\n";
}

bool XdgLoginItems::isEnabled() const
{
    const std::filesystem::path entry = entryPath();
    std::error_code error;
    if (!std::filesystem::is_regular_file(entry, error))
        return false;
    std::ifstream file(entry);
    bool inMainGroup = false;
    for (std::string line; std::getline(file, line);) {
        const std::string text = trimmed(line);
        if (!text.empty() && text.front() == '[') {
            inMainGroup = text == "[Desktop Entry]";
            continue;
        }
        const auto equals = text.find('=');
        if (inMainGroup && equals != std::string::npos && trimmed(text.substr(0, equals)) == "Hidden"
            && trimmed(text.substr(equals + 1)) == "true")
            return false;
    }
    return true;
}

std::optional<std::string> XdgLoginItems::setEnabled(bool on)
{
    if (on)
        return registerEntry();
    const std::filesystem::path entry = entryPath();
    // unlink, unlike remove, never takes an empty folder of that name.
    if (::unlink(entry.c_str()) != 0 && errno != ENOENT)
        return describe(entry, errno);
    return std::nullopt;
}

std::optional<std::string> XdgLoginItems::registerEntry() const
{
    if (m_executable.empty())
        return std::string("the path of the running program cannot be read");
    const std::optional<std::string> text = entryText(m_executable);
    if (!text)
        return m_executable.string() + ": the path cannot be written in an autostart entry";

    const std::filesystem::path entry = entryPath();
    const std::filesystem::path folder = entry.parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return folder.string() + ": " + error.message();

    // Written beside the entry under a name no session reads, then renamed over
    // it, so the entry is never seen half-written.
    if (const std::string failure = AtomicFile::write(entry, *text, 0644); !failure.empty())
        return entry.string() + ": " + failure;
    return std::nullopt;
}

} // namespace talqo
