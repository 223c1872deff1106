#include "hotkey/HotKeyStore.h"

#include "platform/Installed.h"
#include "platform/SettingsStore.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace talqo::HotKeyStore {
namespace {

constexpr std::string_view kKeyCodeKey = "hk.keyCode";
constexpr std::string_view kModsKey = "hk.mods";
constexpr std::string_view kLabelKey = "hk.label";

// Whether text is a whole number too long for any integer, which the store
// reads as 0 but which is as much out of range as any other.
bool isOverlongNumber(const std::optional<std::string>& text)
{
    if (!text)
        return false;
    std::string_view digits = *text;
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front())))
        digits.remove_prefix(1);
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back())))
        digits.remove_suffix(1);
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    std::uint64_t ignored = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), ignored);
    return error == std::errc::result_out_of_range && end == digits.data() + digits.size();
}

// The stored integer when it lies in the UInt32 range; absent for one
// outside it (only a hand-edited file holds one). As with the defaults
// store's integer accessor, a missing value or one that is no number reads 0.
std::optional<std::uint32_t> storedUInt32(const SettingsStore& store, std::string_view key)
{
    const std::int64_t value = store.integer(key);
    if (value < 0 || value > std::int64_t { std::numeric_limits<std::uint32_t>::max() }
        || (value == 0 && isOverlongNumber(store.string(key))))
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
