#include "recognition/BridgeArguments.h"

#include <algorithm>
#include <limits>

namespace talqo {

std::int32_t recognitionThreadCount(unsigned processors, unsigned usable)
{
    const auto rule = std::max<std::int64_t>(4, static_cast<std::int64_t>(processors) - 2);
    // ggml's workers spin: more of them than the processors they may use run slower.
    const auto capped = usable > 0 ? std::min<std::int64_t>(rule, usable) : rule;
    return static_cast<std::int32_t>(std::min<std::int64_t>(capped, std::numeric_limits<std::int32_t>::max()));
}

std::optional<std::int32_t> bridgeSampleCount(std::size_t size)
{
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(size);
}

} // namespace talqo
