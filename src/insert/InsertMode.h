#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace talqo {

// How recognised text reaches the focused application.
enum class InsertMode : int {
    fast = 0, // clipboard paste (recommended)
    slow = 1, // typed character by character
};

namespace InsertModes {

// Every mode in declaration order, so a list index equals the raw value.
inline constexpr std::array<InsertMode, 2> allCases { InsertMode::fast, InsertMode::slow };

// The mode with that raw value; absent for any other integer.
std::optional<InsertMode> fromRawValue(long long raw);
int rawValue(InsertMode mode);
// The text shown in the settings popup.
std::string label(InsertMode mode);
// "fast" or "slow", as log lines write it.
std::string_view caseName(InsertMode mode);

} // namespace InsertModes
} // namespace talqo
