#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace talqo {

// A stored setting as the stores hold it. The conversions between kinds live
// here once, so the real store and the test store read values alike.
using SettingsValue = std::variant<std::int64_t, bool, std::string>;

namespace SettingsConversion {

// A whole decimal integer with white space around it allowed; absent for
// anything else, including numbers beyond 64 bits.
std::optional<std::int64_t> parseInteger(std::string_view text);
// Integers as they are, Booleans as 0/1, strings holding a whole decimal
// integer (white space around it allowed) as that number; everything else 0.
std::int64_t toInteger(const SettingsValue& value);
// Integers: non-zero; strings: "true"/"yes" or a non-zero integer.
bool toBoolean(const SettingsValue& value);
std::string toString(const SettingsValue& value);

} // namespace SettingsConversion
} // namespace talqo
