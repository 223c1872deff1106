/*
 * Keeps the two writing preferences in the installed SettingsStore and applies them to text.
 * inChosenScript reads both on each call, so a changed setting takes effect with the next text.
 */
#include "text/PrefsScript.h"

#include "platform/Installed.h"
#include "platform/SettingsStore.h"
#include "text/Orthography.h"

namespace talqo::Prefs {
namespace {

constexpr std::string_view kScriptKey = "text.script";
constexpr std::string_view kNormalizeKey = "text.normalize";

} // namespace

Script script()
{
    const std::optional<std::string> stored = installed<SettingsStore>().string(kScriptKey);
    return stored ? parseScript(*stored).value_or(Script::latin) : Script::latin;
}

void setScript(Script script)
{
    installed<SettingsStore>().setString(kScriptKey, scriptName(script));
}

bool normalizeLatin()
{
    const SettingsStore& store = installed<SettingsStore>();
    // Existence is asked first, so that a missing key means on while a stored false still means
    // off.
    return !store.objectExists(kNormalizeKey) || store.boolean(kNormalizeKey);
}

void setNormalizeLatin(bool on)
{
    installed<SettingsStore>().setBoolean(kNormalizeKey, on);
}

std::string inChosenScript(std::string_view text)
{
    return Orthography::convert(text, script(), normalizeLatin());
}

} // namespace talqo::Prefs
