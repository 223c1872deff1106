#pragma once

#include "platform/CaptureStream.h"
#include "platform/linux/pulse/PulseClient.h"

#include <memory>
#include <optional>
#include <pulse/channelmap.h>
#include <pulse/sample.h>
#include <pulse/stream.h>
#include <string>

namespace talqo {

struct PulseStreamDeleter {
    void operator()(pa_stream* stream) const;
};

// A PulseAudio record stream with a connection of its own. It records in
// Float32 at the source's own rate, channel count and channel map; the
// receiver runs on the connection's event thread.
class PulseCaptureStream final : public CaptureStream {
public:
    // server: a PulseAudio server string; empty for the usual lookup.
    explicit PulseCaptureStream(std::string server = {});
    ~PulseCaptureStream() override;

    int selectDevice(AudioDeviceId device) override;
    AudioFormat inputFormat() override;
    bool start(std::size_t framesPerBuffer, Receiver receiver) override;
    void stop() override;

    struct Source {
        std::string name;
        pa_sample_spec sampleSpec {};
        pa_channel_map map {};
    };

private:
    bool resolveDefaultSource();
    void disconnect();
    static void onReadable(pa_stream* stream, std::size_t bytes, void* self);

    PulseClient m_client;
    std::optional<Source> m_source;
    std::unique_ptr<pa_stream, PulseStreamDeleter> m_stream;
    Receiver m_receiver;
};

} // namespace talqo
