/*
 * Builds an initialised libswresample context between two sides, with an equal-weight mix in place
 * of FFmpeg's own when the channel counts differ. The order of calls matters: options first, then
 * the matrix, then swr_init, which works from what has been set by that point.
 */
#include "platform/linux/ffmpeg/SwrContexts.h"

#include <cstddef>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

namespace talqo::SwrContexts {
namespace {

bool valid(const Side& side)
{
    return side.channels >= 1 && side.channels <= maxChannels && side.rate > 0;
}

bool setAveragingMatrix(SwrContext* context, int inputs, int outputs)
{
    // One weight for each pair of output and input, so a row sums to 1: six inputs into two
    // outputs give 12 entries of 1/6. The stride passed below is the length of a row.
    const std::vector<double> matrix(std::size_t(inputs) * std::size_t(outputs), 1.0 / inputs);
    return swr_set_matrix(context, matrix.data(), inputs) == 0;
}

} // namespace

SwrContextPtr create(Side from, Side to)
{
    if (!valid(from) || !valid(to))
        return nullptr;
    // Default layouts for the counts: the sound server's channel maps need not
    // match FFmpeg's, and the positions play no part once the matrix is given.
    AVChannelLayout inLayout {};
    AVChannelLayout outLayout {};
    av_channel_layout_default(&inLayout, from.channels);
    av_channel_layout_default(&outLayout, to.channels);
    SwrContext* raw = nullptr;
    const int allocated = swr_alloc_set_opts2(&raw, &outLayout, static_cast<AVSampleFormat>(to.sampleFormat), to.rate,
        &inLayout, static_cast<AVSampleFormat>(from.sampleFormat), from.rate, 0, nullptr);
    // Owned from here on, so the early returns below free it.
    SwrContextPtr context(raw);
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
    if (allocated < 0 || !context)
        return nullptr;
    if (from.channels != to.channels && !setAveragingMatrix(context.get(), from.channels, to.channels))
        return nullptr;
    if (swr_init(context.get()) < 0)
        return nullptr;
    return context;
}

} // namespace talqo::SwrContexts
