#include "app/logic/PushToTalk.h"

#include "platform/Installed.h"
#include "platform/SettingsStore.h"

#include <string_view>

namespace talqo::PushToTalk {
namespace {

constexpr std::string_view kKey = "dictation.pushToTalk";

} // namespace

bool enabled()
{
    return installed<SettingsStore>().boolean(kKey);
}

void setEnabled(bool on)
{
    installed<SettingsStore>().setBoolean(kKey, on);
}

} // namespace talqo::PushToTalk
