/*
 * Makes a new PulseCaptureStream per call and passes the server string on; connecting waits until
 * the stream is used.
 */
#include "platform/linux/pulse/PulseAudioCapture.h"

#include "platform/linux/pulse/PulseCaptureStream.h"

namespace talqo {

PulseAudioCapture::PulseAudioCapture(std::string server)
    : m_server(std::move(server))
{
}

std::unique_ptr<CaptureStream> PulseAudioCapture::createStream()
{
    return std::make_unique<PulseCaptureStream>(m_server);
}

} // namespace talqo
