/*
 * Turns a pair of audio formats into a ready libswresample converter: each format becomes a
 * checked interleaved Float32 side, a context is built from the two, and the converter takes
 * ownership of it, with null returned if a step before that fails.
 */
#include "platform/linux/ffmpeg/SwrAudioConverters.h"

#include "platform/linux/ffmpeg/SwrAudioConverter.h"
#include "platform/linux/ffmpeg/SwrContexts.h"

#include <climits>
#include <optional>

extern "C" {
#include <libavutil/samplefmt.h>
}

namespace talqo {
namespace {

// libswresample takes whole rates in an int; a fraction of a hertz is dropped.
std::optional<SwrContexts::Side> sideOf(AudioFormat format)
{
    // Written as a negated range so that a NaN rate, which fails both comparisons, is refused too.
    // 44100.7 goes on as 44100, while 0.5 is refused instead of becoming 0.
    if (!(format.sampleRate >= 1 && format.sampleRate <= INT_MAX) || format.channels > INT_MAX)
        return std::nullopt;
    return SwrContexts::Side { AV_SAMPLE_FMT_FLT, static_cast<int>(format.channels),
        static_cast<int>(format.sampleRate) };
}

} // namespace

std::unique_ptr<AudioConverter> SwrAudioConverters::create(AudioFormat from, AudioFormat to)
{
    const std::optional<SwrContexts::Side> input = sideOf(from);
    const std::optional<SwrContexts::Side> output = sideOf(to);
    if (!input || !output)
        return nullptr;
    SwrContextPtr context = SwrContexts::create(*input, *output);
    if (!context)
        return nullptr;
    return std::make_unique<SwrAudioConverter>(std::move(context));
}

} // namespace talqo
