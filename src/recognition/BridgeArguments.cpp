#include "recognition/BridgeArguments.h"

#include <algorithm>
#include <limits>

namespace talqo {

std::int32_t recognitionThreadCount(unsigned activeProcessors)
{
    const auto processors = static_cast<std::int64_t>(activeProcessors);
    return static_cast<std::int32_t>(std::max<std::int64_t>(4, processors - 2));
}

std::optional<std::int32_t> bridgeSampleCount(std::size_t size)
{
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(size);
}

} // namespace talqo
