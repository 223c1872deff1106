#pragma once

#include <vector>

namespace talqo {

// Level normalisation before recognition: when the peak magnitude is above
// 0.0001, every sample is scaled by min(40, 0.95 / peak); otherwise the
// samples come back unchanged. No clipping.
std::vector<float> prepareSamples(std::vector<float> samples);

} // namespace talqo
