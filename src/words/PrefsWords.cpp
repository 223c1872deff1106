/*
 * Reads and writes two on/off settings through the installed SettingsStore and caches nothing
 * here, so each call goes to the store.
 */
#include "words/PrefsWords.h"

#include "platform/Installed.h"
#include "platform/SettingsStore.h"

#include <string_view>

namespace talqo::Prefs {
namespace {

// Values are stored under these names, so a renamed key no longer finds the user's earlier choice.
constexpr std::string_view kSpokenCommandsKey = "text.spokenCommands";
constexpr std::string_view kSpaceAfterKey = "insert.spaceAfterText";

} // namespace

bool spokenCommands()
{
    return installed<SettingsStore>().boolean(kSpokenCommandsKey);
}

void setSpokenCommands(bool on)
{
    installed<SettingsStore>().setBoolean(kSpokenCommandsKey, on);
}

bool spaceAfterText()
{
    return installed<SettingsStore>().boolean(kSpaceAfterKey);
}

void setSpaceAfterText(bool on)
{
    installed<SettingsStore>().setBoolean(kSpaceAfterKey, on);
}

} // namespace talqo::Prefs
