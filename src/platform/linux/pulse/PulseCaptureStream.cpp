/*
 * Records from one PulseAudio source and hands the samples to a receiver as Float32 frames. The
 * source comes from selectDevice or, if none was chosen, from the server's default at the first
 * inputFormat or start; it then stays in m_source, so the format reported is the one recorded.
 * start connects the stream and blocks until it is ready, onReadable delivers on the event thread,
 * and stop ends it. The client's lock guards the stream and the receiver between those threads.
 */
#include "platform/linux/pulse/PulseCaptureStream.h"

#include "platform/linux/pulse/PulseDeviceId.h"

#include <pulse/error.h>
#include <pulse/introspect.h>

namespace talqo {
namespace {

using Source = PulseCaptureStream::Source;

struct SourceReply {
    PulseClient& client;
    std::optional<Source> source;
};

void onSourceInfo(pa_context*, const pa_source_info* info, int eol, void* userdata)
{
    auto* reply = static_cast<SourceReply*>(userdata);
    // Copied here, since info is valid only during the callback.
    if (eol == 0 && info)
        reply->source = Source { info->name ? info->name : "", info->sample_spec, info->channel_map };
    else
        reply->client.signal();
}

struct ServerReply {
    PulseClient& client;
    std::string defaultSource;
};

void onServerInfo(pa_context*, const pa_server_info* info, void* userdata)
{
    auto* reply = static_cast<ServerReply*>(userdata);
    if (info && info->default_source_name)
        reply->defaultSource = info->default_source_name;
    reply->client.signal();
}

// start builds its stream from the source's rate, channel count and map, and PulseAudio makes no
// stream when the map and the sample spec disagree on the channels.
bool usable(const Source& source)
{
    return !source.name.empty() && pa_sample_spec_valid(&source.sampleSpec) && pa_channel_map_valid(&source.map)
        && source.map.channels == source.sampleSpec.channels;
}

} // namespace

// Runs with the client's lock held. The callbacks are cleared first, because disconnecting changes
// the state and would call back into the owner.
void PulseStreamDeleter::operator()(pa_stream* stream) const
{
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_read_callback(stream, nullptr, nullptr);
    // After a timeout the context has already been dropped and the stream ended with it;
    // disconnecting is only for a stream still in use.
    if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
        pa_stream_disconnect(stream);
    pa_stream_unref(stream);
}

PulseCaptureStream::PulseCaptureStream(std::string server)
    : m_client(std::move(server))
{
}

PulseCaptureStream::~PulseCaptureStream()
{
    stop();
}

int PulseCaptureStream::selectDevice(AudioDeviceId device)
{
    const std::optional<PulseDeviceId::Device> decoded = PulseDeviceId::decode(device);
    // Only a source records; an output device's ID is no input to select.
    if (!decoded || !decoded->isSource)
        return PA_ERR_NOENTITY;
    PulseClient::Lock lock(m_client);
    if (!m_client.connect())
        return m_client.lastError();
    SourceReply reply { m_client, std::nullopt };
    // The wait can succeed without a source, when the server knows no such index; the context's
    // error number then tells why.
    if (!m_client.wait(PulseOperation(
            pa_context_get_source_info_by_index(m_client.context(), decoded->index, onSourceInfo, &reply)))
        || !reply.source)
        return m_client.lastError();
    if (!usable(*reply.source))
        return PA_ERR_NOTSUPPORTED;
    // Assigned only once everything has passed, so a refused device leaves the earlier choice in
    // place. A running stream is not touched: the new source counts from the next start.
    m_source = std::move(reply.source);
    return 0;
}

// A zero-initialised format means that no source could be found. m_source is then still empty, so
// the next call asks again.
AudioFormat PulseCaptureStream::inputFormat()
{
    if (!m_source && !resolveDefaultSource())
        return {};
    return AudioFormat { double(m_source->sampleSpec.rate), m_source->sampleSpec.channels };
}

bool PulseCaptureStream::resolveDefaultSource()
{
    PulseClient::Lock lock(m_client);
    if (!m_client.connect())
        return false;
    ServerReply server { m_client, {} };
    if (!m_client.wait(PulseOperation(pa_context_get_server_info(m_client.context(), onServerInfo, &server)))
        || server.defaultSource.empty())
        return false;
    SourceReply reply { m_client, std::nullopt };
    if (!m_client.wait(PulseOperation(
            pa_context_get_source_info_by_name(m_client.context(), server.defaultSource.c_str(), onSourceInfo, &reply)))
        || !reply.source || !usable(*reply.source))
        return false;
    // Recording later from this very source keeps the format just reported.
    m_source = std::move(reply.source);
    return true;
}

// Returns true only once the stream is ready. A second start without a stop between them fails and
// leaves the running stream alone.
bool PulseCaptureStream::start(std::size_t framesPerBuffer, Receiver receiver)
{
    if (!m_source && !resolveDefaultSource())
        return false;
    PulseClient::Lock lock(m_client);
    if (m_stream || !m_client.connect())
        return false;
    // The server converts to native-endian Float32, so onReadable can pass its data on as floats;
    // rate and channels stay those of the source.
    const pa_sample_spec sampleSpec { PA_SAMPLE_FLOAT32NE, m_source->sampleSpec.rate, m_source->sampleSpec.channels };
    m_stream.reset(pa_stream_new(m_client.context(), "Talqo dictation", &sampleSpec, &m_source->map));
    if (!m_stream)
        return false;
    // Set before connecting: the waits below release the lock, so the first samples may reach the
    // receiver before start returns.
    m_receiver = std::move(receiver);
    pa_stream_set_state_callback(
        m_stream.get(), [](pa_stream*, void* client) { static_cast<PulseClient*>(client)->signal(); }, &m_client);
    pa_stream_set_read_callback(m_stream.get(), onReadable, this);

    pa_buffer_attr attributes {};
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    // The fragment size is in bytes: 480 frames in stereo are 480 * 2 * 4 = 3840, which onReadable
    // divides by 8 to get 480 again. With PA_STREAM_ADJUST_LATENCY the server sets the source's
    // latency to suit it.
    attributes.fragsize = static_cast<std::uint32_t>(framesPerBuffer * pa_frame_size(&sampleSpec));
    if (pa_stream_connect_record(m_stream.get(), m_source->name.c_str(), &attributes, PA_STREAM_ADJUST_LATENCY) < 0) {
        disconnect();
        return false;
    }
    const PulseClient::Clock::time_point until = PulseClient::deadline();
    for (;;) {
        const pa_stream_state_t state = pa_stream_get_state(m_stream.get());
        if (state == PA_STREAM_READY)
            return true;
        // A signal may come from any callback on this connection, so the state is read again after
        // each one; a failed stream or the deadline ends the loop.
        if (!PA_STREAM_IS_GOOD(state) || !m_client.waitForSignal(until)) {
            disconnect();
            return false;
        }
    }
}

// Does nothing when no stream is open. Not to be called from the receiver: that runs on the event
// thread, where PulseAudio forbids taking this lock.
void PulseCaptureStream::stop()
{
    // Read callbacks run under the same lock, so none is running or follows.
    PulseClient::Lock lock(m_client);
    disconnect();
}

void PulseCaptureStream::disconnect()
{
    m_stream.reset();
    m_receiver = nullptr;
}

void PulseCaptureStream::onReadable(pa_stream* stream, std::size_t, void* self)
{
    auto* capture = static_cast<PulseCaptureStream*>(self);
    const std::size_t frameSize = pa_frame_size(pa_stream_get_sample_spec(stream));
    while (pa_stream_readable_size(stream) > 0) {
        const void* data = nullptr;
        std::size_t bytes = 0;
        // Zero bytes mean an empty buffer, which must not be dropped. A hole has a size but no
        // data, and does need the drop below.
        if (pa_stream_peek(stream, &data, &bytes) < 0 || bytes == 0)
            return;
        // A hole (data null) is a gap the server lost; there is nothing to hand over.
        if (data && capture->m_receiver)
            capture->m_receiver(static_cast<const float*>(data), bytes / frameSize);
        // Moves on to the next fragment. The data belongs to PulseAudio and ends here, so a
        // receiver must copy what it wants to keep.
        pa_stream_drop(stream);
    }
}

} // namespace talqo
