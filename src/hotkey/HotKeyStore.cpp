#include "hotkey/HotKeyStore.h"

#include "platform/Installed.h"
#include "platform/SettingsStore.h"
#include "platform/SettingsValue.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace talqo::HotKeyStore {
namespace {

constexpr std::string_view kKeyCodeKey = "hk.keyCode";
constexpr std::string_view kModsKey = "hk.mods";
constexpr std::string_view kLabelKey = "hk.label";

// The stored number when it is a whole number in the UInt32 range; absent
// for anything else a hand edit may leave (a word, a negative or huge
// number), since reading a word as 0 would register plain "A" system-wide.
// A missing value reads 0.
std::optional<std::uint32_t> storedUInt32(const SettingsStore& store, std::string_view key)
{
    const std::optional<std::string> text = store.string(key);
    if (!text)
        return 0;
    const std::optional<std::int64_t> value = SettingsConversion::parseInteger(*text);
    if (!value || *value < 0 || *value > std::int64_t { std::numeric_limits<std::uint32_t>::max() })
        return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

} // namespace

HotKeyConfig load()
{
    const SettingsStore& store = installed<SettingsStore>();
    if (!store.objectExists(kKeyCodeKey))
        return HotKeyConfig::defaultValue();
    const std::optional<std::uint32_t> keyCode = storedUInt32(store, kKeyCodeKey);
    const std::optional<std::uint32_t> mods = storedUInt32(store, kModsKey);
    if (!keyCode || !mods)
        return HotKeyConfig::defaultValue();
    return HotKeyConfig { *keyCode, *mods, store.string(kLabelKey).value_or("?") };
}

void save(const HotKeyConfig& config)
{
    SettingsStore& store = installed<SettingsStore>();
    store.setInteger(kKeyCodeKey, config.keyCode);
    store.setInteger(kModsKey, config.carbonModifiers);
    store.setString(kLabelKey, config.label);
}

} // namespace talqo::HotKeyStore
