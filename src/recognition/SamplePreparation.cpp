/*
 * One pass finds the peak, a second applies a single gain throughout.
 */
#include "recognition/SamplePreparation.h"

#include <algorithm>
#include <cmath>

namespace talqo {

std::vector<float> prepareSamples(std::vector<float> samples)
{
    float peak = 0.0f;
    for (float sample : samples)
        peak = std::max(peak, std::fabs(sample));
    if (peak > 0.0001f) {
        // Peak 0.5 gives 1.9; peaks below 0.02375 hit the cap.
        const float gain = std::min(40.0f, 0.95f / peak);
        for (float& sample : samples)
            sample *= gain;
    }
    return samples;
}

} // namespace talqo
