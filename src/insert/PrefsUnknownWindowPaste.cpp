#include "insert/PrefsUnknownWindowPaste.h"

#include "core/TovraLog.h"
#include "platform/Installed.h"
#include "platform/SettingsStore.h"

#include <optional>
#include <string>
#include <string_view>

namespace talqo::Prefs {
namespace {

constexpr std::string_view kKey = "insert.unknownWindowPaste";

} // namespace

DeliveryMethod unknownWindowPaste()
{
    const std::optional<std::string> value = installed<SettingsStore>().string(kKey);
    if (!value || *value == "ctrl-v")
        return DeliveryMethod::pasteControlV;
    if (*value == "shift-insert")
        return DeliveryMethod::pasteShiftInsert;
    // Every insertion reads the key; one line per bad value is enough.
    static std::string lastIgnored;
    if (*value != lastIgnored) {
        lastIgnored = *value;
        TovraLog::write("insert: insert.unknownWindowPaste ignored, neither ctrl-v nor shift-insert");
    }
    return DeliveryMethod::pasteControlV;
}

} // namespace talqo::Prefs
