#include "insert/PrefsInsertMode.h"

#include "platform/Installed.h"
#include "platform/SettingsStore.h"

namespace talqo::Prefs {
namespace {

constexpr std::string_view kInsertModeKey = "insert.mode";

} // namespace

InsertMode insertMode()
{
    return installed<SettingsStore>().integer(kInsertModeKey) == 1 ? InsertMode::slow : InsertMode::fast;
}

void setInsertMode(InsertMode mode)
{
    installed<SettingsStore>().setInteger(kInsertModeKey, InsertModes::rawValue(mode));
}

} // namespace talqo::Prefs
