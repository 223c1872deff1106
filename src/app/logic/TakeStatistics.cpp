#include "app/logic/TakeStatistics.h"

#include <algorithm>
#include <cmath>

namespace talqo {

TakeStatistics TakeStatistics::of(const std::vector<float>& samples)
{
    TakeStatistics statistics;
    statistics.count = samples.size();
    if (samples.empty())
        return statistics;
    double squares = 0;
    for (const float sample : samples) {
        statistics.peak = std::max(statistics.peak, std::fabs(sample));
        squares += static_cast<double>(sample) * static_cast<double>(sample);
    }
    const auto count = static_cast<double>(samples.size());
    statistics.seconds = count / 16000.0;
    statistics.rms = std::sqrt(squares / count);
    return statistics;
}

} // namespace talqo
