#include "app/logic/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace talqo {

std::string shortestFloatText(float value)
{
    // Shortest round-trip digits in the form d.ddde±xx.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string scientific(buffer, result.ptr);
    if (!std::isfinite(value))
        return scientific;
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0)
        return sign + "0.0";

    const std::size_t e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    if (exponent < -4)
        return scientific;
    std::string digits;
    for (std::size_t i = sign.size(); i < e; ++i) {
        if (scientific[i] != '.')
            digits += scientific[i];
    }
    if (exponent < 0)
        return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits)
        return sign + digits + std::string(integerDigits - digits.size(), '0') + ".0";
    return sign + digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

} // namespace talqo
