/*
 * Shared helpers of the whisper benchmarks: timing, a median, decoding a media file through an
 * ffmpeg child process, and the parameters for calling whisper_full directly.
 */
#include "WhisperBench.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

namespace talqo::bench {

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Sorts its own copy, so the caller's order is kept. The list must not be empty. For an even count
// it returns the upper middle value: 1, 2, 3, 4 gives 3.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

namespace {

struct PipeClose {
    void operator()(std::FILE* pipe) const { pclose(pipe); }
};

} // namespace

std::vector<float> decodedSamples(const char* file)
{
    // The output is raw 32-bit floats without a header, so the bytes can be read straight into the
    // float buffer.
    const std::string command = std::string("ffmpeg -nostdin -v error -i '") + file + "' -f f32le -ar 16000 -ac 1 -";
    std::unique_ptr<std::FILE, PipeClose> pipe(popen(command.c_str(), "r"));
    std::vector<float> samples;
    float buffer[4096];
    std::size_t read = 0;
    // A pipe that could not be opened skips the loop and leaves the result empty.
    while (pipe && (read = std::fread(buffer, sizeof(float), std::size(buffer), pipe.get())) > 0)
        samples.insert(samples.end(), buffer, buffer + read);
    return samples;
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
