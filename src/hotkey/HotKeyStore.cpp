#include "hotkey/HotKeyStore.h"

#include "hotkey/OldKeyEncoding.h"
#include "platform/Installed.h"
#include "platform/SettingsStore.h"
#include "platform/SettingsValue.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace talqo::HotKeyStore {
namespace {

constexpr std::string_view kVersionKey = "settingsVersion";
constexpr std::string_view kKeysymKey = "hk.keysym";
constexpr std::string_view kModifiersKey = "hk.modifiers";
constexpr std::string_view kLabelKey = "hk.label";
constexpr std::string_view kOldKeyCodeKey = "hk.keyCode";
constexpr std::string_view kOldModsKey = "hk.mods";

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

// The version mark: 1 when there is none (the first version wrote none);
// absent when it is not a whole number, which is read as a newer one's.
std::optional<std::int64_t> storedVersion(const SettingsStore& store)
{
    const std::optional<std::string> text = store.string(kVersionKey);
    if (!text)
        return 1;
    const std::optional<std::int64_t> value = SettingsConversion::parseInteger(*text);
    if (!value || *value < 1)
        return std::nullopt;
    return value;
}

std::string storedLabel(const SettingsStore& store)
{
    return store.string(kLabelKey).value_or("?");
}

// The hotkey in the current keys; absent when they hold none.
std::optional<HotKeyConfig> current(const SettingsStore& store)
{
    if (!store.objectExists(kKeysymKey))
        return std::nullopt;
    const std::optional<std::uint32_t> keysym = storedUInt32(store, kKeysymKey);
    const std::optional<std::uint32_t> modifiers = storedUInt32(store, kModifiersKey);
    if (!keysym || !modifiers)
        return HotKeyConfig::defaultValue();
    return HotKeyConfig { *keysym, *modifiers, storedLabel(store) };
}

// The hotkey in the old keys; absent when they hold one that cannot be read.
std::optional<HotKeyConfig> old(const SettingsStore& store)
{
    const std::optional<std::uint32_t> keyCode = storedUInt32(store, kOldKeyCodeKey);
    const std::optional<std::uint32_t> mask = storedUInt32(store, kOldModsKey);
    if (!keyCode || !mask)
        return std::nullopt;
    const std::optional<std::uint32_t> keysym = OldKeyEncoding::keysymOf(*keyCode);
    if (!keysym)
        return std::nullopt;
    return HotKeyConfig { *keysym, OldKeyEncoding::modifiersOf(*mask), storedLabel(store) };
}

void write(SettingsStore& store, const HotKeyConfig& config)
{
    store.setInteger(kKeysymKey, config.keysym);
    store.setInteger(kModifiersKey, config.modifiers);
    store.setString(kLabelKey, config.label);
}

} // namespace

HotKeyConfig load()
{
    SettingsStore& store = installed<SettingsStore>();
    if (const std::optional<HotKeyConfig> config = current(store))
        return *config;
    if (!store.objectExists(kOldKeyCodeKey))
        return HotKeyConfig::defaultValue();
    const std::optional<HotKeyConfig> carried = old(store);
    const std::optional<std::int64_t> version = storedVersion(store);
    if (version && *version < kSettingsVersion) {
        // The old keys stay: an older version reads its hotkey there still.
        if (carried)
            write(store, *carried);
        store.setInteger(kVersionKey, kSettingsVersion);
    }
    return carried.value_or(HotKeyConfig::defaultValue());
}

void save(const HotKeyConfig& config)
{
    SettingsStore& store = installed<SettingsStore>();
    write(store, config);
    store.remove(kOldKeyCodeKey);
    store.remove(kOldModsKey);
    const std::optional<std::int64_t> version = storedVersion(store);
    if (version && *version < kSettingsVersion)
        store.setInteger(kVersionKey, kSettingsVersion);
}

} // namespace talqo::HotKeyStore
