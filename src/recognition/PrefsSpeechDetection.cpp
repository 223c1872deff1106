/*
 * Reads the speech detection switch from the installed SettingsStore as text and writes it as a
 * boolean.
 */
#include "recognition/PrefsSpeechDetection.h"

#include "platform/Installed.h"
#include "platform/SettingsStore.h"

#include <string_view>

namespace talqo::Prefs {
namespace {

constexpr std::string_view kSpeechDetectionKey = "speech.detection";

} // namespace

bool speechDetection()
{
    const auto value = installed<SettingsStore>().string(kSpeechDetectionKey);
    // The comparison is exact, so "False" or an empty value still means on.
    return !value || (*value != "false" && *value != "0");
}

void setSpeechDetection(bool on)
{
    installed<SettingsStore>().setBoolean(kSpeechDetectionKey, on);
}

} // namespace talqo::Prefs
