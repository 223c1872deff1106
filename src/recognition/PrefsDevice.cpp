/*
 * Keeps the preferred device and the list of broken ones as strings in the installed
 * SettingsStore, with no copy in memory. Each setter writes the form its reader parses, and
 * addBrokenDevice() reads the whole list back before writing it again with the new key last.
 */
#include "recognition/PrefsDevice.h"

#include "platform/Installed.h"
#include "platform/SettingsStore.h"

#include <algorithm>
#include <string_view>

namespace talqo::Prefs {
namespace {

constexpr std::string_view kDeviceKey = "recognition.device";
constexpr std::string_view kBrokenKey = "recognition.brokenDevices";
constexpr std::string_view kAutomatic = "auto";
constexpr std::string_view kProcessorOnly = "cpu";

} // namespace

DevicePreference recognitionDevice()
{
    const std::string value = installed<SettingsStore>().string(kDeviceKey).value_or("");
    if (value.empty() || value == kAutomatic)
        return {};
    if (value == kProcessorOnly)
        return { DevicePreference::Mode::ProcessorOnly, "" };
    // The name is not checked against the devices present; chooseDevice() copes with one that is
    // missing.
    return { DevicePreference::Mode::Named, value };
}

void setRecognitionDevice(const DevicePreference& preference)
{
    switch (preference.mode) {
    case DevicePreference::Mode::Automatic:
        // A missing key reads back as Automatic, so nothing needs to be stored.
        installed<SettingsStore>().remove(kDeviceKey);
        break;
    case DevicePreference::Mode::ProcessorOnly:
        installed<SettingsStore>().setString(kDeviceKey, kProcessorOnly);
        break;
    case DevicePreference::Mode::Named:
        installed<SettingsStore>().setString(kDeviceKey, preference.name);
        break;
    }
}

std::vector<std::string> brokenDevices()
{
    std::vector<std::string> keys;
    const std::string value = installed<SettingsStore>().string(kBrokenKey).value_or("");
    std::size_t start = 0;
    while (start < value.size()) {
        std::size_t end = value.find('\n', start);
        if (end == std::string::npos)
            end = value.size();
        // Empty lines yield no key: "a\n\nb\n" gives "a" and "b".
        if (end > start)
            keys.push_back(value.substr(start, end - start));
        // When the last line has no newline, this goes one past the size and ends the loop.
        start = end + 1;
    }
    return keys;
}

void addBrokenDevice(const std::string& key)
{
    std::vector<std::string> keys = brokenDevices();
    // A DeviceChoice that fell to the processor has an empty key, which must not be remembered.
    if (key.empty() || std::find(keys.begin(), keys.end(), key) != keys.end())
        return;
    keys.push_back(key);
    std::string value;
    for (const std::string& each : keys)
        value += each + "\n";
    installed<SettingsStore>().setString(kBrokenKey, value);
}

} // namespace talqo::Prefs
