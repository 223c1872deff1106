#include "insert/PrefsTerminalClasses.h"

#include "core/TovraLog.h"
#include "insert/TerminalClasses.h"
#include "platform/Installed.h"
#include "platform/SettingsStore.h"

#include <optional>
#include <string_view>

namespace talqo::Prefs {
namespace {

constexpr std::string_view kTerminalsKey = "insert.terminals";

} // namespace

std::vector<std::string> userTerminalClasses()
{
    const std::optional<std::string> text = installed<SettingsStore>().string(kTerminalsKey);
    if (!text)
        return {};
    std::optional<std::vector<std::string>> names = TerminalClasses::parseList(*text);
    if (names)
        return std::move(*names);
    // Every insertion reads the key; one line per bad value is enough.
    static std::string lastIgnored;
    if (*text != lastIgnored) {
        lastIgnored = *text;
        TovraLog::write("insert: insert.terminals ignored, not a list of window class names");
    }
    return {};
}

} // namespace talqo::Prefs
