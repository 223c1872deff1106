#pragma once

#include "platform/linux/ffmpeg/FFmpegHandles.h"

// The libswresample set-up that capture and the media reader share.
namespace talqo::SwrContexts {

// One side of a conversion: an AVSampleFormat, a channel count and a rate.
struct Side {
    int sampleFormat;
    int channels;
    int rate;
};

// The most channels libswresample takes.
inline constexpr int maxChannels = 64;

// A ready context from one side to the other. When the channel counts differ,
// every output channel is the average of the input channels, so a signal on
// every channel keeps its level, with no gain and no clipping; only the counts
// matter, not the positions. Null for 0 or more than maxChannels channels, a
// rate that is not positive, or a set-up libswresample refuses.
SwrContextPtr create(Side from, Side to);

} // namespace talqo::SwrContexts
