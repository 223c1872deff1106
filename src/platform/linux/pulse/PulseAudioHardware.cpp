/*
 * Answers questions about audio devices by asking the PulseAudio server and blocking until it
 * replies. A query takes the client's lock, connects if need be, starts an operation with a Reply
 * on its own stack and waits; the callback fills the Reply on the event thread and signals. uid,
 * name, kind and inputStreamChannels all go through info, which fetches one device afresh, so two
 * calls in a row may see different states of the server.
 */
#include "platform/linux/pulse/PulseAudioHardware.h"

#include "platform/linux/pulse/PulseDeviceId.h"

#include <pulse/introspect.h>

namespace talqo {
namespace {

using DeviceInfo = PulseAudioHardware::DeviceInfo;

// PulseAudio gives null for a property that is not set. Empty stands for it here, and uid and name
// turn an empty text into no answer.
std::string text(const char* value)
{
    return value ? std::string(value) : std::string();
}

PulseDeviceProperties propertiesOf(pa_proplist* list, const char* driver, bool isMonitor)
{
    return PulseDeviceProperties {
        text(pa_proplist_gets(list, PA_PROP_DEVICE_CLASS)),
        text(pa_proplist_gets(list, PA_PROP_DEVICE_BUS)),
        text(pa_proplist_gets(list, PA_PROP_DEVICE_FORM_FACTOR)),
        text(driver),
        isMonitor,
        text(pa_proplist_gets(list, "media.class")),
        text(pa_proplist_gets(list, "node.virtual")) == "true",
    };
}

// The strings are copied because PulseAudio's structure is valid only while the callback runs. A
// source that monitors a sink carries that sink's index, any other PA_INVALID_INDEX.
DeviceInfo infoOf(const pa_source_info& source)
{
    return DeviceInfo {
        text(source.name),
        text(source.description),
        source.channel_map.channels,
        propertiesOf(source.proplist, source.driver, source.monitor_of_sink != PA_INVALID_INDEX),
    };
}

// The 0 is the input channel count: it makes inputStreamChannels answer with an empty list for a
// sink, whatever channels the sink plays.
DeviceInfo infoOf(const pa_sink_info& sink)
{
    return DeviceInfo { text(sink.name), text(sink.description), 0, propertiesOf(sink.proplist, sink.driver, false) };
}

// Where a callback leaves its result for the waiting method. It lives on that method's stack, so
// no callback may run after the method returns; PulseClient::wait cancels an operation that times
// out for this reason.
template <class Value> struct Reply {
    PulseClient& client;
    Value value {};
};

// Callbacks of the list and by-index queries: eol is 1 at the end and
// negative on error, when info is null.
void onSourceInfo(pa_context*, const pa_source_info* source, int eol, void* userdata)
{
    auto* reply = static_cast<Reply<std::optional<DeviceInfo>>*>(userdata);
    if (eol == 0 && source)
        reply->value = infoOf(*source);
    else
        reply->client.signal();
}

void onSinkInfo(pa_context*, const pa_sink_info* sink, int eol, void* userdata)
{
    auto* reply = static_cast<Reply<std::optional<DeviceInfo>>*>(userdata);
    if (eol == 0 && sink)
        reply->value = infoOf(*sink);
    else
        reply->client.signal();
}

void onSourceIndex(pa_context*, const pa_source_info* source, int eol, void* userdata)
{
    auto* reply = static_cast<Reply<std::vector<AudioDeviceId>>*>(userdata);
    if (eol == 0 && source)
        reply->value.push_back(PulseDeviceId::forSource(source->index));
    else
        reply->client.signal();
}

void onSinkIndex(pa_context*, const pa_sink_info* sink, int eol, void* userdata)
{
    auto* reply = static_cast<Reply<std::vector<AudioDeviceId>>*>(userdata);
    if (eol == 0 && sink)
        reply->value.push_back(PulseDeviceId::forSink(sink->index));
    else
        reply->client.signal();
}

// Unlike the list callbacks this one runs once and has no eol; null info means failure. A server
// without a default source gives an empty string, which differs from an absent one.
void onServerInfo(pa_context*, const pa_server_info* server, void* userdata)
{
    auto* reply = static_cast<Reply<std::optional<std::string>>*>(userdata);
    if (server)
        reply->value = text(server->default_source_name);
    reply->client.signal();
}

void onDefaultSource(pa_context*, const pa_source_info* source, int eol, void* userdata)
{
    auto* reply = static_cast<Reply<AudioDeviceId>*>(userdata);
    if (eol == 0 && source)
        reply->value = PulseDeviceId::forSource(source->index);
    else
        reply->client.signal();
}

} // namespace

PulseAudioHardware::PulseAudioHardware(std::string server)
    : m_client(std::move(server))
{
}

// Absent means that the server could not be asked; device 0 means that it answered and has no
// default input.
std::optional<AudioDeviceId> PulseAudioHardware::defaultInputDevice()
{
    PulseClient::Lock lock(m_client);
    if (!m_client.connect())
        return std::nullopt;
    Reply<std::optional<std::string>> server { m_client };
    if (!m_client.wait(PulseOperation(pa_context_get_server_info(m_client.context(), onServerInfo, &server)))
        || !server.value)
        return std::nullopt;
    if (server.value->empty())
        return AudioDeviceId { 0 };
    // A default naming a source that has just gone is no default at all.
    Reply<AudioDeviceId> source { m_client };
    if (!m_client.wait(PulseOperation(
            pa_context_get_source_info_by_name(m_client.context(), server.value->c_str(), onDefaultSource, &source))))
        return std::nullopt;
    // If the name was not found the callback stored nothing, and this is still the
    // value-initialised ID.
    return source.value;
}

std::vector<AudioDeviceId> PulseAudioHardware::devices()
{
    PulseClient::Lock lock(m_client);
    if (!m_client.connect())
        return {};
    Reply<std::vector<AudioDeviceId>> reply { m_client };
    // Both queries append to the same reply, so the sources come first and the sinks after them.
    // If either fails the result is empty rather than half a list.
    if (!m_client.wait(PulseOperation(pa_context_get_source_info_list(m_client.context(), onSourceIndex, &reply)))
        || !m_client.wait(PulseOperation(pa_context_get_sink_info_list(m_client.context(), onSinkIndex, &reply))))
        return {};
    return std::move(reply.value);
}

std::optional<std::vector<std::uint32_t>> PulseAudioHardware::inputStreamChannels(AudioDeviceId device)
{
    const std::optional<DeviceInfo> found = info(device);
    if (!found)
        return std::nullopt;
    // A known device without input gives an empty list, an unknown one no list. A stereo source
    // gives one stream of two channels: { 2 }.
    if (found->inputChannels == 0)
        return std::vector<std::uint32_t> {};
    return std::vector<std::uint32_t> { found->inputChannels };
}

std::optional<std::string> PulseAudioHardware::uid(AudioDeviceId device)
{
    std::optional<DeviceInfo> found = info(device);
    if (!found || found->name.empty())
        return std::nullopt;
    return std::move(found->name);
}

std::optional<std::string> PulseAudioHardware::name(AudioDeviceId device)
{
    std::optional<DeviceInfo> found = info(device);
    if (!found || found->description.empty())
        return std::nullopt;
    return std::move(found->description);
}

std::optional<AudioDeviceKind> PulseAudioHardware::kind(AudioDeviceId device)
{
    const std::optional<DeviceInfo> found = info(device);
    if (!found)
        return std::nullopt;
    return found->properties.kind();
}

std::optional<PulseAudioHardware::DeviceInfo> PulseAudioHardware::info(AudioDeviceId device)
{
    // An ID that does not decode is refused before the lock is taken, so it costs no round trip to
    // the server.
    const std::optional<PulseDeviceId::Device> decoded = PulseDeviceId::decode(device);
    if (!decoded)
        return std::nullopt;
    PulseClient::Lock lock(m_client);
    if (!m_client.connect())
        return std::nullopt;
    Reply<std::optional<DeviceInfo>> reply { m_client };
    // Sources and sinks are numbered separately by the server, so the index means something only
    // together with isSource.
    PulseOperation operation(decoded->isSource
            ? pa_context_get_source_info_by_index(m_client.context(), decoded->index, onSourceInfo, &reply)
            : pa_context_get_sink_info_by_index(m_client.context(), decoded->index, onSinkInfo, &reply));
    if (!m_client.wait(std::move(operation)))
        return std::nullopt;
    // A completed operation does not prove that the device exists: value is still absent if the
    // server knew no such index.
    return std::move(reply.value);
}

} // namespace talqo
