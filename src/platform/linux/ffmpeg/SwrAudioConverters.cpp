#include "platform/linux/ffmpeg/SwrAudioConverters.h"

#include "platform/linux/ffmpeg/SwrAudioConverter.h"

#include <climits>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

namespace talqo {
namespace {

constexpr std::uint32_t kMaxChannels = 64;

bool valid(AudioFormat format)
{
    return format.sampleRate >= 1 && format.sampleRate <= INT_MAX && format.channels >= 1
        && format.channels <= kMaxChannels;
}

// Every input channel weighs 1/n in every output channel.
bool setAveragingMatrix(SwrContext* context, std::uint32_t inputs, std::uint32_t outputs)
{
    std::vector<double> matrix(std::size_t(inputs) * outputs, 1.0 / inputs);
    return swr_set_matrix(context, matrix.data(), static_cast<int>(inputs)) == 0;
}

} // namespace

std::unique_ptr<AudioConverter> SwrAudioConverters::create(AudioFormat from, AudioFormat to)
{
    if (!valid(from) || !valid(to))
        return nullptr;
    // PulseAudio's channel maps need not match FFmpeg's layouts; the positions
    // play no part once the matrix is given, only the counts.
    AVChannelLayout inLayout {};
    AVChannelLayout outLayout {};
    av_channel_layout_default(&inLayout, static_cast<int>(from.channels));
    av_channel_layout_default(&outLayout, static_cast<int>(to.channels));

    SwrContext* raw = nullptr;
    const int allocated = swr_alloc_set_opts2(&raw, &outLayout, AV_SAMPLE_FMT_FLT, static_cast<int>(to.sampleRate),
        &inLayout, AV_SAMPLE_FMT_FLT, static_cast<int>(from.sampleRate), 0, nullptr);
    SwrContextPtr context(raw);
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
    if (allocated < 0 || !context)
        return nullptr;
    if (from.channels != to.channels && !setAveragingMatrix(context.get(), from.channels, to.channels))
        return nullptr;
    if (swr_init(context.get()) < 0)
        return nullptr;
    return std::make_unique<SwrAudioConverter>(std::move(context));
}

} // namespace talqo
