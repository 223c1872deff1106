#include "platform/linux/ffmpeg/FFmpegMediaReader.h"

#include "platform/linux/ffmpeg/SwrContexts.h"

#include <cmath>
#include <limits>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

namespace talqo {
namespace {

constexpr int kOutputRate = 16000;
// Far above any real recording (768 kHz), far below the rates a damaged header
// can claim, for which the resampler would build a filter of gigabytes.
constexpr int kMaxInputRate = 1536000;
// What may be read without a single decoded frame: a file whose first
// megabytes hold no sound, or whose sound stops before a long stretch of
// what cannot be decoded, is given up there rather than read whole.
constexpr std::int64_t kBytesWithoutSound = 16 << 20;

bool plausibleRate(int rate)
{
    return rate > 0 && rate <= kMaxInputRate;
}

} // namespace

FFmpegMediaReader::FFmpegMediaReader(std::unique_ptr<FFmpegFileInput> input, FormatContextPtr format, int stream)
    : m_input(std::move(input))
    , m_format(std::move(format))
    , m_stream(stream)
{
}

FFmpegMediaReader::~FFmpegMediaReader()
{
    // The converter, frame, packet and decoder go first, then the format
    // context, then the file it reads from.
    m_converter.reset();
    m_frame.reset();
    m_packet.reset();
    m_decoder.reset();
    m_format.reset();
    m_input.reset();
}

double FFmpegMediaReader::durationSeconds() const
{
    if (m_format->duration != AV_NOPTS_VALUE)
        return double(m_format->duration) / AV_TIME_BASE;
    const AVStream* stream = m_format->streams[m_stream];
    if (stream->duration != AV_NOPTS_VALUE && stream->time_base.den != 0)
        return double(stream->duration) * av_q2d(stream->time_base);
    return std::numeric_limits<double>::quiet_NaN();
}

bool FFmpegMediaReader::start()
{
    const AVStream* stream = m_format->streams[m_stream];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    // A rate the header leaves open (0) is learnt from the frames, and checked there.
    if (!codec || (stream->codecpar->sample_rate != 0 && !plausibleRate(stream->codecpar->sample_rate)))
        return false;
    m_decoder.reset(avcodec_alloc_context3(codec));
    m_packet.reset(av_packet_alloc());
    m_frame.reset(av_frame_alloc());
    if (!m_decoder || !m_packet || !m_frame)
        return false;
    if (avcodec_parameters_to_context(m_decoder.get(), stream->codecpar) < 0)
        return false;
    m_decoder->pkt_timebase = stream->time_base;
    m_input->allow(kBytesWithoutSound);
    return avcodec_open2(m_decoder.get(), codec, nullptr) == 0;
}

MediaRead FFmpegMediaReader::readInto(std::vector<float>& samples)
{
    if (m_finished || !m_decoder)
        return { MediaRead::Status::end };
    for (;;) {
        const int received = avcodec_receive_frame(m_decoder.get(), m_frame.get());
        if (received == 0) {
            m_input->allow(kBytesWithoutSound);
            const std::size_t before = m_appended;
            const double seconds = secondsOf(*m_frame, before);
            const bool converted = convert(m_frame.get(), samples);
            av_frame_unref(m_frame.get());
            if (!converted) {
                m_finished = true;
                return { MediaRead::Status::failed };
            }
            return { MediaRead::Status::chunk, seconds };
        }
        if (received == AVERROR_EOF) {
            const double seconds = double(m_appended) / kOutputRate;
            drainConverter(samples);
            m_finished = true;
            return { MediaRead::Status::chunk, seconds };
        }
        // A damaged packet loses its own sound only, as ffmpeg itself plays on.
        if (received != AVERROR(EAGAIN) && received != AVERROR_INVALIDDATA) {
            m_finished = true;
            return { MediaRead::Status::failed };
        }
        if (m_inputDone) {
            if (received == AVERROR(EAGAIN)) {
                m_finished = true;
                return { MediaRead::Status::failed };
            }
            continue;
        }
        const int read = av_read_frame(m_format.get(), m_packet.get());
        // After sound, what the demuxer finds no media in, or what cannot be
        // decoded for that long, ends the take with what it holds.
        const bool noMoreMedia = read == AVERROR_INVALIDDATA || m_input->allowanceSpent();
        if (read == AVERROR_EOF || (read < 0 && noMoreMedia && m_appended > 0)) {
            m_inputDone = true;
            avcodec_send_packet(m_decoder.get(), nullptr);
            continue;
        }
        if (read < 0) {
            m_finished = true;
            return { MediaRead::Status::failed };
        }
        if (m_packet->stream_index == m_stream) {
            const int sent = avcodec_send_packet(m_decoder.get(), m_packet.get());
            if (sent < 0 && sent != AVERROR_INVALIDDATA && sent != AVERROR(EAGAIN)) {
                av_packet_unref(m_packet.get());
                m_finished = true;
                return { MediaRead::Status::failed };
            }
        }
        av_packet_unref(m_packet.get());
    }
}

bool FFmpegMediaReader::prepareConverter(const AVFrame& frame, std::vector<float>& samples)
{
    const int channels = frame.ch_layout.nb_channels;
    if (!plausibleRate(frame.sample_rate))
        return false;
    if (m_converter && frame.format == m_converterFormat && frame.sample_rate == m_converterRate
        && channels == m_converterChannels)
        return true;
    drainConverter(samples);

    // Every channel weighs 1/n, as the recorder mixes.
    SwrContextPtr converter
        = SwrContexts::create({ frame.format, channels, frame.sample_rate }, { AV_SAMPLE_FMT_FLT, 1, kOutputRate });
    if (!converter)
        return false;
    m_converter = std::move(converter);
    m_converterFormat = frame.format;
    m_converterRate = frame.sample_rate;
    m_converterChannels = channels;
    return true;
}

bool FFmpegMediaReader::convert(const AVFrame* frame, std::vector<float>& samples)
{
    if (!prepareConverter(*frame, samples))
        return false;
    const int capacity = swr_get_out_samples(m_converter.get(), frame->nb_samples);
    if (capacity < 0)
        return false;
    // Converted straight into the caller's array: no buffer in between.
    const std::size_t before = samples.size();
    samples.resize(before + std::size_t(capacity));
    auto* out = reinterpret_cast<std::uint8_t*>(samples.data() + before);
    const int produced = swr_convert(
        m_converter.get(), &out, capacity, const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
    samples.resize(before + std::size_t(produced > 0 ? produced : 0));
    if (produced < 0)
        return false;
    m_appended += std::size_t(produced);
    return true;
}

void FFmpegMediaReader::drainConverter(std::vector<float>& samples)
{
    if (!m_converter)
        return;
    for (;;) {
        const int capacity = swr_get_out_samples(m_converter.get(), 0);
        if (capacity <= 0)
            break;
        const std::size_t before = samples.size();
        samples.resize(before + std::size_t(capacity));
        auto* out = reinterpret_cast<std::uint8_t*>(samples.data() + before);
        const int produced = swr_convert(m_converter.get(), &out, capacity, nullptr, 0);
        samples.resize(before + std::size_t(produced > 0 ? produced : 0));
        if (produced <= 0)
            break;
        m_appended += std::size_t(produced);
    }
    m_converter.reset();
}

double FFmpegMediaReader::secondsOf(const AVFrame& frame, std::size_t samplesSoFar) const
{
    const AVStream* stream = m_format->streams[m_stream];
    const std::int64_t pts = frame.best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE || stream->time_base.den == 0)
        return double(samplesSoFar) / kOutputRate;
    const std::int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    return (double(pts) - double(start)) * av_q2d(stream->time_base);
}

} // namespace talqo
