// How fast the recorder's tap turns captured buffers into 16 kHz mono:
// the real libswresample converter, the recorder's lock and append, fed
// 4096-frame buffers as fast as they can be delivered.
#include "audio/Recorder.h"
#include "platform/Installed.h"
#include "platform/fake/FakeAudioCapture.h"
#include "platform/fake/FakeAudioHardware.h"
#include "platform/fake/FakeMainLoop.h"
#include "platform/fake/FakeMicrophoneAccess.h"
#include "platform/fake/MemorySettingsStore.h"
#include "platform/linux/ffmpeg/SwrAudioConverters.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

using namespace talqo;

namespace {

constexpr std::size_t kFramesPerBuffer = 4096;
constexpr double kSeconds = 120;

// Measures one input format from start to stop. The fakes, the converter and the recorder are
// created anew in each call, so no state passes from one format to the next. The Install objects
// come after the fakes they refer to and are thus destroyed before them.
void measure(AudioFormat format)
{
    MemorySettingsStore settings;
    FakeAudioHardware hardware;
    FakeAudioCapture capture;
    SwrAudioConverters converters;
    FakeMicrophoneAccess access;
    FakeMainLoop loop;
    Install<MainLoop> installLoop(loop);
    Install<SettingsStore> installSettings(settings);
    Install<AudioHardware> installHardware(hardware);
    Install<AudioCapture> installCapture(capture);
    Install<AudioConverters> installConverters(converters);
    Install<MicrophoneAccess> installAccess(access);
    capture.format = format;

    // Samples are interleaved, one per channel in each frame. The integer division i / channels
    // gives the frame number, so in stereo samples 6 and 7 both belong to frame 3 and both
    // channels carry the same 440 Hz tone.
    std::vector<float> buffer(kFramesPerBuffer * format.channels);
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = 0.3f
            * static_cast<float>(
                std::sin(2 * std::numbers::pi * 440.0 * double(i / format.channels) / format.sampleRate));
    // Rounded down to whole buffers: 120 s at 48,000 Hz is 1406.25 buffers, so 1406 are delivered.
    const auto buffers = static_cast<std::size_t>(kSeconds * format.sampleRate / kFramesPerBuffer);

    Recorder recorder;
    bool answered = false;
    bool started = false;
    recorder.start([&](bool ok) {
        answered = true;
        started = ok;
    });
    // A start that is refused and one that is not answered in time end the same way: this format
    // is reported and skipped, and main goes on with the next.
    if (!loop.waitUntil([&] { return answered; }) || !started) {
        std::printf("%6.0f Hz %u ch: recorder did not start\n", format.sampleRate, format.channels);
        return;
    }
    const auto begin = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < buffers; ++i)
        capture.deliver(buffer);
    // stop() lies inside the timed part, so whatever it does to finish the take counts too.
    const std::vector<float> take = recorder.stop();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;

    // Computed from the buffers delivered, not from kSeconds: 1406 buffers at 48,000 Hz are 119.98
    // s.
    const double audioSeconds = double(buffers * kFramesPerBuffer) / format.sampleRate;
    std::printf("%6.0f Hz %u ch: %.0f s of audio in %.1f ms = %.0fx real time, %.1f us per buffer, %zu samples\n",
        format.sampleRate, format.channels, audioSeconds, elapsed.count() * 1000, audioSeconds / elapsed.count(),
        elapsed.count() * 1e6 / double(buffers), take.size());
}

} // namespace

int main()
{
    std::printf("tap throughput, %zu-frame buffers to 16 kHz mono Float32\n", kFramesPerBuffer);
    measure({ 48000, 1 });
    measure({ 44100, 2 });
    // Already 16 kHz mono, so this case shows the cost of the path with no rate or channel change.
    measure({ 16000, 1 });
    measure({ 96000, 2 });
    return 0;
}
