#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace talqo {

// Threads for a recognition: all processors but two, at least four, but never
// more than the usable ones (the process's affinity; 0 = unknown, no cap).
std::int32_t recognitionThreadCount(unsigned processors, unsigned usable);

// The bridge's 32-bit sample count for an array of size samples; none when
// the array is longer than 2 147 483 647 samples (about 37 hours).
std::optional<std::int32_t> bridgeSampleCount(std::size_t size);

} // namespace talqo
