#include "audio/Recorder.h"

#include "audio/AudioDevices.h"
#include "audio/MicPreference.h"
#include "core/TovraLog.h"
#include "platform/AudioCapture.h"
#include "platform/AudioConverter.h"
#include "platform/AudioConverters.h"
#include "platform/Installed.h"
#include "platform/MainLoop.h"
#include "platform/MicrophoneAccess.h"

#include <mutex>
#include <optional>
#include <string>

namespace talqo {
namespace {

constexpr std::size_t kFramesPerBuffer = 4096;
// Room for frames the converter held back from the previous buffer.
constexpr std::size_t kHeadroomFrames = 1024;
constexpr AudioFormat kTarget { 16000.0, 1 };

void selectChosenDevice(CaptureStream& stream, const std::optional<std::string>& uid)
{
    if (!uid)
        return;
    const std::optional<AudioDeviceId> device = AudioDevices::deviceID(*uid);
    if (!device) {
        TovraLog::write("tanlangan mikrofon ulanmagan (uid=" + *uid + ") \u2014 tizim standarti");
        return;
    }
    const int status = stream.selectDevice(*device);
    if (status != 0)
        TovraLog::write("mikrofon o'rnatilmadi (kod " + std::to_string(status) + ") \u2014 tizim standarti");
}

} // namespace

// One take: its converter and samples. The audio thread appends; the main
// thread takes the samples once the stream has stopped.
struct Recorder::Take {
    Take(AudioFormat format, AudioConverters& converters)
        : input(format)
        , converter(converters.create(format, kTarget))
    {
    }

    void tap(const float* frames, std::size_t frameCount)
    {
        if (!converter)
            return;
        const double ratio = kTarget.sampleRate / input.sampleRate;
        const std::size_t capacity
            = static_cast<std::uint32_t>(static_cast<double>(frameCount) * ratio) + kHeadroomFrames;
        // Grows only while buffers grow; later buffers reuse the storage.
        if (converted.size() < capacity)
            converted.resize(capacity);
        const std::size_t produced = converter->convert(frames, frameCount, converted.data(), capacity);
        std::lock_guard guard(lock);
        samples.insert(samples.end(), converted.begin(), converted.begin() + static_cast<std::ptrdiff_t>(produced));
    }

    const AudioFormat input;
    const std::unique_ptr<AudioConverter> converter;
    std::vector<float> converted; // the audio thread's only
    std::mutex lock;
    std::vector<float> samples;
};

// What a worker hands back; the stream is declared after the take it feeds.
struct Recorder::Prepared {
    std::unique_ptr<Take> take;
    std::unique_ptr<CaptureStream> stream;
    bool started = false;
};

// What a worker needs, gathered on the main thread.
struct Recorder::Attempt {
    SelfToken<Recorder>::Weak self;
    MainLoop& loop;
    MicrophoneAccess& access;
    AudioCapture& capture;
    AudioConverters& converters;
    std::optional<std::string> micUID;
    bool granted;
};

Recorder::Recorder() = default;

Recorder::~Recorder()
{
    m_self.reset();
    if (m_worker.joinable())
        m_worker.join();
    // The stream would be destroyed last: stop it first, so the tap never
    // runs after the take is gone.
    endCapture();
}

void Recorder::start(std::function<void(bool started)> completion)
{
    m_completion = std::move(completion);
    m_wanted = true;
    // The question under way answers this start too.
    if (m_pending)
        return;
    endCapture();
    launch(false);
}

void Recorder::launch(bool granted)
{
    // The previous worker has handed its work on by now; this returns at once.
    if (m_worker.joinable())
        m_worker.join();
    m_pending = true;
    Attempt attempt { m_self.weak(), installed<MainLoop>(), installed<MicrophoneAccess>(), installed<AudioCapture>(),
        installed<AudioConverters>(), Prefs::micUID(), granted };
    m_worker = std::thread(&Recorder::prepare, std::move(attempt));
}

void Recorder::prepare(Attempt attempt)
{
    MainLoop& loop = attempt.loop;
    const SelfToken<Recorder>::Weak self = attempt.self;
    if (!attempt.granted) {
        const MicrophoneAuthorization status = attempt.access.status();
        if (status == MicrophoneAuthorization::notDetermined) {
            loop.post([self] {
                if (Recorder* recorder = self.get())
                    recorder->ask();
            });
            return;
        }
        if (status != MicrophoneAuthorization::authorized) {
            loop.post([self] {
                if (Recorder* recorder = self.get())
                    recorder->finish({});
            });
            return;
        }
    }
    auto prepared = std::make_shared<Prepared>();
    prepared->stream = attempt.capture.createStream();
    CaptureStream& stream = *prepared->stream;
    selectChosenDevice(stream, attempt.micUID);
    const AudioFormat input = stream.inputFormat();
    if (input.sampleRate > 0) {
        prepared->take = std::make_unique<Take>(input, attempt.converters);
        Take* take = prepared->take.get();
        prepared->started = stream.start(
            kFramesPerBuffer, [take](const float* frames, std::size_t count) { take->tap(frames, count); });
    }
    // Nobody to take it: the capture stops where the work is dropped.
    loop.post([self, prepared] {
        if (Recorder* recorder = self.get())
            recorder->finish(std::move(*prepared));
    });
}

void Recorder::ask()
{
    const SelfToken<Recorder>::Weak self = m_self.weak();
    installed<MicrophoneAccess>().requestAccess([self](bool granted) {
        installed<MainLoop>().post([self, granted] {
            Recorder* recorder = self.get();
            if (!recorder)
                return;
            if (granted && recorder->m_wanted)
                recorder->launch(true);
            else
                recorder->finish({});
        });
    });
}

void Recorder::finish(Prepared prepared)
{
    m_pending = false;
    if (!m_wanted)
        return;
    m_wanted = false;
    if (prepared.started) {
        m_take = std::move(prepared.take);
        m_stream = std::move(prepared.stream);
        m_isRecording = true;
    }
    const std::function<void(bool)> completion = std::move(m_completion);
    m_completion = nullptr;
    completion(m_isRecording);
}

std::vector<float> Recorder::stop()
{
    m_wanted = false;
    m_completion = nullptr;
    if (!m_isRecording)
        return {};
    // Stopped first, so no buffer arrives after the samples are taken.
    m_stream->stop();
    m_isRecording = false;
    std::vector<float> samples;
    {
        std::lock_guard guard(m_take->lock);
        samples = std::move(m_take->samples);
    }
    // The sound server's connection and the take's buffers are not kept
    // between takes: the next press opens its own.
    m_stream.reset();
    m_take.reset();
    return samples;
}

std::vector<float> Recorder::samplesFrom(std::size_t offset)
{
    if (!m_isRecording || !m_take)
        return {};
    std::lock_guard guard(m_take->lock);
    if (offset >= m_take->samples.size())
        return {};
    return std::vector<float>(m_take->samples.begin() + static_cast<std::ptrdiff_t>(offset), m_take->samples.end());
}

void Recorder::endCapture()
{
    if (m_stream)
        m_stream->stop();
    m_stream.reset();
    m_take.reset();
    m_isRecording = false;
}

} // namespace talqo
