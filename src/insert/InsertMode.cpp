/*
 * Maps insert modes to and from their stored numbers, and to the names shown in settings and in
 * the log.
 */
#include "insert/InsertMode.h"

#include "core/Translate.h"

namespace talqo::InsertModes {

// Takes a long long so that a huge number is rejected whole: 4294967296 cut to 32 bits would read
// as 0, fast.
std::optional<InsertMode> fromRawValue(long long raw)
{
    switch (raw) {
    case 0:
        return InsertMode::fast;
    case 1:
        return InsertMode::slow;
    default:
        return std::nullopt;
    }
}

int rawValue(InsertMode mode)
{
    return static_cast<int>(mode);
}

std::string label(InsertMode mode)
{
    return mode == InsertMode::slow ? translate("InsertMode", "Sekin (belgima-belgi yozish) — qo'yish ishlamasa")
                                    : translate("InsertMode", "Tez (clipboard orqali qo'yish) — tavsiya etiladi");
}

std::string_view caseName(InsertMode mode)
{
    return mode == InsertMode::slow ? "slow" : "fast";
}

} // namespace talqo::InsertModes
