#include "audio/MicPreference.h"

#include "platform/Installed.h"
#include "platform/SettingsStore.h"

namespace talqo::Prefs {
namespace {

constexpr const char* kMicUID = "mic.uid";

} // namespace

std::optional<std::string> micUID()
{
    return installed<SettingsStore>().string(kMicUID);
}

void setMicUID(const std::optional<std::string>& uid)
{
    if (uid)
        installed<SettingsStore>().setString(kMicUID, *uid);
    else
        installed<SettingsStore>().remove(kMicUID);
}

} // namespace talqo::Prefs
