#include "platform/linux/ffmpeg/FFmpegMediaReaders.h"

#include "platform/linux/ffmpeg/FFmpegFileInput.h"
#include "platform/linux/ffmpeg/FFmpegHandles.h"
#include "platform/linux/ffmpeg/FFmpegMediaReader.h"

#include <cstdint>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

namespace talqo {
namespace {

// What FFmpeg may read to recognise the format and then the streams, made
// explicit rather than left to the library's defaults.
constexpr int kFormatProbeBytes = 1 << 20;
constexpr std::int64_t kStreamProbeBytes = 5'000'000;
constexpr std::int64_t kStreamProbeMicroseconds = 5'000'000;
// Everything opening may read, headers and indexes included. Real files,
// long videos with the index at the end among them, need a fraction of it;
// a file of zeros named .mp3 was otherwise read whole into the parser.
constexpr std::int64_t kOpenAllowance = 32 << 20;

// Playlists and similar formats name other files or addresses to open; a
// file handed to us is read on its own and opens nothing else.
int refuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**)
{
    return AVERROR(EPERM);
}

} // namespace

FFmpegMediaReaders::FFmpegMediaReaders()
{
    av_log_set_level(AV_LOG_QUIET);
}

MediaReaders::Opened FFmpegMediaReaders::open(const std::filesystem::path& path)
{
    auto input = FFmpegFileInput::open(path);
    if (!input)
        return { nullptr, Failure::cannotOpen };

    AVFormatContext* raw = avformat_alloc_context();
    if (!raw)
        return { nullptr, Failure::cannotOpen };
    raw->pb = input->io();
    raw->flags |= AVFMT_FLAG_CUSTOM_IO;
    raw->io_open = &refuseNestedOpen;
    raw->format_probesize = kFormatProbeBytes;
    raw->probesize = kStreamProbeBytes;
    raw->max_analyze_duration = kStreamProbeMicroseconds;
    input->allow(kOpenAllowance);
    // The path only helps to guess the format from its extension; the bytes
    // come from our own descriptor. On failure the context is freed here.
    if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0)
        return { nullptr, Failure::noAudioTrack };
    FormatContextPtr format(raw);
    // A spent allowance leaves streams that FFmpeg could not make sense of.
    if (avformat_find_stream_info(format.get(), nullptr) < 0 || input->allowanceSpent())
        return { nullptr, Failure::noAudioTrack };

    int audio = -1;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVStream* stream = format->streams[i];
        if (audio < 0 && stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            audio = static_cast<int>(i);
        else
            stream->discard = AVDISCARD_ALL;
    }
    if (audio < 0)
        return { nullptr, Failure::noAudioTrack };
    return { std::make_unique<FFmpegMediaReader>(std::move(input), std::move(format), audio), Failure::cannotOpen };
}

} // namespace talqo
