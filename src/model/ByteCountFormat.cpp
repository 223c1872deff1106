#include "model/ByteCountFormat.h"

namespace talqo::ByteCountFormat {

std::string text(std::int64_t bytes)
{
    // Whole-number arithmetic, so the rounding is exact at every size.
    const std::int64_t count = bytes < 0 ? 0 : bytes;
    const std::int64_t tenthsOfMegabytes = count / 100'000 + (count % 100'000 >= 50'000 ? 1 : 0);
    if (tenthsOfMegabytes < 10'000)
        return std::to_string(tenthsOfMegabytes / 10) + "." + std::to_string(tenthsOfMegabytes % 10) + " MB";
    const std::int64_t hundredthsOfGigabytes = count / 10'000'000 + (count % 10'000'000 >= 5'000'000 ? 1 : 0);
    const std::int64_t fraction = hundredthsOfGigabytes % 100;
    return std::to_string(hundredthsOfGigabytes / 100) + "." + (fraction < 10 ? "0" : "") + std::to_string(fraction)
        + " GB";
}

} // namespace talqo::ByteCountFormat
