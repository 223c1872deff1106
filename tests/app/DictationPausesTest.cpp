#include "app/logic/DictationCycle.h"

#include "FakePlatform.h"
#include "FakeTakePorts.h"
#include "SpeechClips.h"
#include "TempDir.h"
#include "audio/Recorder.h"
#include "history/TakeHistory.h"
#include "platform/fake/RecordingOverlay.h"
#include "recognition/PrefsSpeechDetection.h"
#include "recognition/WhisperRecognizer.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace talqo;

namespace {

// The dictation cycle on the real recognizer: generated models whose answer
// is the same whatever they hear, the real speech detector and spoken clips;
// the virtual clock drives the looks for pauses, recognition runs on the
// recognizer's own thread.
// The take's ports come first, so they outlive everything that uses them.
class DictationPausesTest : public ::testing::Test, protected test::FakeTakePorts {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(platform.root / "resources");
        std::filesystem::copy_file(
            std::filesystem::path(TALQO_TEST_MODELS) / "scripted.bin", platform.root / "resources/ggml-tovrastt.bin");
        std::filesystem::copy_file(TALQO_VAD_MODEL, platform.root / "resources/ggml-silero-v6.2.0.bin");
        Prefs::setSpeechDetection(true);
        capture.format = AudioFormat { 16000.0, 1 };
    }
    void TearDown() override { WhisperRecognizer::shared().releaseNow(); }

    void start()
    {
        cycle.press();
        ASSERT_TRUE(platform.mainLoop.waitUntil([&] { return logged("[tovra] record start ok=true") == 1; }));
    }

    // The microphone hears samples; the clock runs on to the next look for
    // a pause, and the look's answer (after a recognition, perhaps) arrives.
    void hear(const std::vector<float>& samples)
    {
        ASSERT_TRUE(capture.deliver(samples));
        platform.mainLoop.advance(DictationCycle::kPauseCheck);
        // The answer is posted just before the recognizer counts the look
        // done, and nothing is posted after: waits are short and repeated.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        while (!platform.mainLoop.waitUntil(
            [&] { return !WhisperRecognizer::shared().isRecognising(); }, std::chrono::milliseconds(50)))
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        platform.mainLoop.runPending();
    }

    std::size_t logged(const std::string& prefix) const
    {
        const auto lines = platform.systemLog.lines();
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(),
            [&](const std::string& line) { return line.find(prefix) != std::string::npos; }));
    }

    test::FakePlatform platform;
    RecordingOverlay overlay { platform.mainLoop };
    Recorder recorder;
    DictationCycle cycle { recorder, overlay, [] { return std::string("D"); }, [] {}, WhisperRecognizer::shared() };

    test::TempDir dir;
    test::SpeechClips clips { dir / "clips" };
    const std::vector<float> speech = clips.spoken("uz", "salom dunyo, bugun havo juda yaxshi");
    const std::vector<float> pause = std::vector<float>(test::samplesIn(1.0), 0.0f);
};

} // namespace

TEST_F(DictationPausesTest, StretchesAndTheRestAreJoinedIntoOneText)
{
    start();
    hear(speech);
    hear(pause);
    EXPECT_EQ(logged("bo'lak tanildi"), 1u);
    hear(speech);
    hear(pause);
    EXPECT_EQ(logged("bo'lak tanildi"), 2u);
    hear(speech);
    cycle.toggle();
    ASSERT_TRUE(platform.mainLoop.waitUntil([&] { return !cycle.isBusy(); }, std::chrono::minutes(5)));
    EXPECT_EQ(clipboard.text(), "salom dunyo salom dunyo salom dunyo");
    const auto history = TakeHistory::load();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].durationMs, static_cast<std::int64_t>((3 * speech.size() + 2 * pause.size()) / 16));
    EXPECT_EQ(logged("whisper: oyna 500 pozitsiya"), 3u) << "every stretch and the rest in a sized window";
}

TEST_F(DictationPausesTest, ATakeWithoutAPauseIsRecognisedWholeAtTheStop)
{
    start();
    hear(speech);
    hear(speech);
    EXPECT_EQ(logged("bo'lak tanildi"), 0u);
    cycle.toggle();
    ASSERT_TRUE(platform.mainLoop.waitUntil([&] { return !cycle.isBusy(); }, std::chrono::minutes(5)));
    EXPECT_EQ(clipboard.text(), "salom dunyo");
}
