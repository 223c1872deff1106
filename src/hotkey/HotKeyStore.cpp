#include "hotkey/HotKeyStore.h"

#include "platform/Installed.h"
#include "platform/SettingsStore.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

namespace talqo::HotKeyStore {
namespace {

constexpr std::string_view kKeyCodeKey = "hk.keyCode";
constexpr std::string_view kModsKey = "hk.mods";
constexpr std::string_view kLabelKey = "hk.label";

// A stored whole number in the UInt32 range; absent for anything else.
std::optional<std::uint32_t> storedUInt32(const SettingsStore& store, std::string_view key)
{
    const std::optional<std::string> text = store.string(key);
    if (!text)
        return std::nullopt;
    std::string_view digits = *text;
    while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t'))
        digits.remove_prefix(1);
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t'))
        digits.remove_suffix(1);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc {} || end != digits.data() + digits.size()
        || value > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

} // namespace

HotKeyConfig load()
{
    const SettingsStore& store = installed<SettingsStore>();
    if (!store.objectExists(kKeyCodeKey))
        return HotKeyConfig::defaultValue();
    const std::optional<std::uint32_t> keyCode = storedUInt32(store, kKeyCodeKey);
    const std::optional<std::uint32_t> mods
        = store.objectExists(kModsKey) ? storedUInt32(store, kModsKey) : std::optional<std::uint32_t>(0);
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
