#pragma once

#include "platform/MediaReader.h"
#include "platform/linux/ffmpeg/FFmpegFileInput.h"
#include "platform/linux/ffmpeg/FFmpegHandles.h"

#include <cstdint>
#include <memory>

namespace talqo {

// The first audio stream of a file opened by FFmpeg, decoded with libavcodec
// and converted by libswresample straight into the shared sample format.
class FFmpegMediaReader final : public MediaReader {
public:
    FFmpegMediaReader(std::unique_ptr<FFmpegFileInput> input, FormatContextPtr format, int stream);
    ~FFmpegMediaReader() override;

    double durationSeconds() const override;
    bool start() override;
    MediaRead readInto(std::vector<float>& samples) override;

private:
    // The converter for this frame's layout, rate and format; rebuilt (after
    // draining the old one) when a stream changes them midway.
    bool prepareConverter(const AVFrame& frame, std::vector<float>& samples);
    bool convert(const AVFrame* frame, std::vector<float>& samples);
    void drainConverter(std::vector<float>& samples);
    double secondsOf(const AVFrame& frame, std::size_t samplesSoFar) const;

    // Declared in the order they must be freed in reverse: the file outlives
    // the format context that reads through it.
    std::unique_ptr<FFmpegFileInput> m_input;
    FormatContextPtr m_format;
    int m_stream;
    CodecContextPtr m_decoder;
    PacketPtr m_packet;
    FramePtr m_frame;
    SwrContextPtr m_converter;
    int m_converterFormat = -1;
    int m_converterRate = 0;
    int m_converterChannels = 0;
    bool m_inputDone = false;
    bool m_finished = false;
    std::size_t m_appended = 0;
};

} // namespace talqo
