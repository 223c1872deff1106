#include "audio/Recorder.h"

#include "core/TovraLog.h"
#include "audio/AudioDevices.h"
#include "audio/MicPreference.h"
#include "platform/AudioCapture.h"
#include "platform/AudioConverters.h"
#include "platform/Installed.h"
#include "platform/MainLoop.h"
#include "platform/MicrophoneAccess.h"

#include <string>

namespace talqo {
namespace {

constexpr std::size_t kFramesPerBuffer = 4096;
// Room for frames the converter held back from the previous buffer.
constexpr std::size_t kHeadroomFrames = 1024;

} // namespace

Recorder::Recorder()
    : m_self(std::make_shared<Recorder*>(this))
{
}

// The stream would be destroyed last: stop it first, so the tap never runs
// after the converter and the take are gone.
Recorder::~Recorder()
{
    if (m_stream)
        m_stream->stop();
}

void Recorder::start(std::function<void(bool started)> completion)
{
    MicrophoneAccess& access = installed<MicrophoneAccess>();
    const MicrophoneAuthorization status = access.status();
    if (status != MicrophoneAuthorization::notDetermined) {
        completion(status == MicrophoneAuthorization::authorized && begin());
        return;
    }
    std::weak_ptr<Recorder*> self = m_self;
    access.requestAccess([self, completion = std::move(completion)](bool granted) {
        installed<MainLoop>().post([self, completion, granted] {
            const std::shared_ptr<Recorder*> recorder = self.lock();
            if (!recorder)
                return;
            completion(granted && (*recorder)->begin());
        });
    });
}

bool Recorder::begin()
{
    {
        std::lock_guard lock(m_lock);
        m_samples.clear();
    }
    // The old stream stops here, before the converter it feeds is replaced.
    m_stream = installed<AudioCapture>().createStream();
    m_isRecording = false;
    selectChosenDevice();

    m_input = m_stream->inputFormat();
    if (!(m_input.sampleRate > 0))
        return false;
    m_converter = installed<AudioConverters>().create(m_input, m_target);

    const bool started
        = m_stream->start(kFramesPerBuffer, [this](const float* frames, std::size_t count) { tap(frames, count); });
    if (!started)
        return false;
    m_isRecording = true;
    return true;
}

void Recorder::selectChosenDevice()
{
    const std::optional<std::string> uid = Prefs::micUID();
    if (!uid)
        return;
    const std::optional<AudioDeviceId> device = AudioDevices::deviceID(*uid);
    if (!device) {
        TovraLog::write("tanlangan mikrofon ulanmagan (uid=" + *uid + ") \u2014 tizim standarti");
        return;
    }
    const int status = m_stream->selectDevice(*device);
    if (status != 0)
        TovraLog::write("mikrofon o'rnatilmadi (kod " + std::to_string(status) + ") \u2014 tizim standarti");
}

std::vector<float> Recorder::stop()
{
    if (!m_isRecording)
        return {};
    // Stopped first, so no buffer arrives after the copy is taken.
    m_stream->stop();
    m_isRecording = false;
    std::lock_guard lock(m_lock);
    return m_samples;
}

void Recorder::tap(const float* frames, std::size_t frameCount)
{
    if (!m_converter)
        return;
    const double ratio = m_target.sampleRate / m_input.sampleRate;
    const std::size_t capacity = static_cast<std::uint32_t>(static_cast<double>(frameCount) * ratio) + kHeadroomFrames;
    // Grows only while buffers grow; later buffers reuse the storage.
    if (m_converted.size() < capacity)
        m_converted.resize(capacity);
    const std::size_t produced = m_converter->convert(frames, frameCount, m_converted.data(), capacity);

    std::lock_guard lock(m_lock);
    m_samples.insert(m_samples.end(), m_converted.begin(), m_converted.begin() + static_cast<std::ptrdiff_t>(produced));
}

} // namespace talqo
