#include "WhisperBench.h"

#include <algorithm>

namespace talqo::bench {

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

whisper_full_params directParams(int threads)
{
    whisper_full_params p = whisper_full_default_params(WHISPER_SAMPLING_BEAM_SEARCH);
    p.language = "uz";
    p.translate = false;
    p.n_threads = threads;
    p.beam_search.beam_size = 5;
    p.no_timestamps = true;
    p.print_special = false;
    p.print_progress = false;
    p.print_realtime = false;
    p.print_timestamps = false;
    p.suppress_blank = true;
    p.logprob_thold = -1.0f;
    p.no_speech_thold = 0.25f;
    return p;
}

} // namespace talqo::bench
