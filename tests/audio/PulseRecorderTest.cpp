/*
 * Records through the real PulseAudio services and checks the takes the recorder hands back at 16
 * kHz mono. A test saves a microphone where it needs one, starts, lets sound play or waits for
 * captured frames, then judges the samples from stop and the lines in the fake system log. The
 * start's answer arrives on the fake main loop, so the fixture has to run that loop. The
 * microphone is saved before the start, because the start is what chooses the source.
 */
#include "audio/Recorder.h"

#include "CountingCapture.h"
#include "FakePlatform.h"
#include "SoundTools.h"
#include "audio/MicPreference.h"
#include "platform/linux/ffmpeg/SwrAudioConverters.h"
#include "platform/linux/pulse/PulseAudioHardware.h"
#include "platform/linux/pulse/PulseMicrophoneAccess.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>

using namespace talqo;
using talqo::test::output;
using talqo::test::run;

namespace {

// The real capture path on the private server; settings, log and main loop are fakes.
class PulseRecorderTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(platform.home()); }

    bool start()
    {
        // Empty means no answer yet. A wait that gives up and an answered refusal both come out as
        // false, and the && keeps the optional from being read while empty.
        std::optional<bool> started;
        recorder.start([&](bool ok) { started = ok; });
        return platform.mainLoop.waitUntil([&] { return started.has_value(); }) && *started;
    }

    // Records while the file plays into the speaker, then for half a second more.
    std::vector<float> recordWhilePlaying(const std::filesystem::path& file)
    {
        if (!start())
            return {};
        // run blocks until paplay has finished, so the wait below begins after playback. This is
        // an EXPECT because a fatal googletest assertion cannot be used in a function that returns
        // a value.
        EXPECT_EQ(run("paplay --device=talqo_speaker '" + file.string() + "'"), 0);
        // Played to the end; let the monitor's last fragments reach us.
        EXPECT_TRUE(capture.waitForFrames(capture.frames() + 24000));
        return recorder.stop();
    }

    std::filesystem::path tone()
    {
        const auto file = platform.root / "tone.wav";
        // Half a second of 440 Hz at amplitude 0.5, which is why the tests that hear it ask for a
        // peak above 0.4.
        EXPECT_EQ(run("sox -n -r 48000 -c 2 '" + file.string() + "' synth 0.5 sine 440 vol 0.5"), 0);
        return file;
    }

    // Members are built from top to bottom and destroyed in reverse, so the recorder comes after
    // the services and their Install objects and is gone before them.
    test::FakePlatform platform;
    PulseAudioHardware hardware;
    test::CountingCapture capture;
    SwrAudioConverters converters;
    PulseMicrophoneAccess access;
    Install<AudioHardware> installHardware { hardware };
    Install<AudioCapture> installCapture { capture };
    Install<AudioConverters> installConverters { converters };
    Install<MicrophoneAccess> installAccess { access };
    Recorder recorder;
};

} // namespace

TEST_F(PulseRecorderTest, SpeechComesBackAtItsOwnLevel)
{
    const auto speech = platform.root / "speech.wav";
    ASSERT_EQ(run("espeak-ng -v uz -w '" + speech.string()
                  + "' \"Assalomu alaykum. Bugun havo juda yaxshi, keling, bog'da sayr qilamiz.\""),
        0);
    const std::vector<float> reference = test::samplesOf(speech);
    ASSERT_FALSE(reference.empty());
    const double rate = std::stod(output("soxi -r '" + speech.string() + "'"));

    const std::vector<float> take = recordWhilePlaying(speech);
    // At a file rate of 22050 Hz, 22050 reference samples correspond to 16000 in the take; the
    // take also holds the silence around the speech, so it must be longer.
    ASSERT_GT(take.size(), reference.size() * 16000 / rate);

    // Silence around the speech adds nothing to the energy, so the take's
    // RMS over the file's duration compares with the file's own.
    const double referenceRms = std::sqrt(test::energyOf(reference) / double(reference.size()));
    const double takeRms = std::sqrt(test::energyOf(take) / (double(reference.size()) * 16000 / rate));
    EXPECT_NEAR(takeRms, referenceRms, 0.1 * referenceRms);
    EXPECT_NEAR(test::peakOf(take), test::peakOf(reference), 0.1 * test::peakOf(reference));
    EXPECT_FALSE(recorder.isRecording());
}

TEST_F(PulseRecorderTest, StereoSourceAt44100BecomesSixteenKilohertzMono)
{
    Prefs::setMicUID("talqo_stereo_mic");
    ASSERT_TRUE(start());
    const std::size_t before = capture.frames();
    ASSERT_TRUE(capture.waitForFrames(before + 2 * 44100));
    const std::vector<float> take = recorder.stop();
    // Two seconds are 88200 frames at 44.1 kHz and give 32000 samples. The count is read after
    // stop, so frames captured past the two seconds are included.
    const double expected = double(capture.frames() - before) * 16000 / 44100;
    // The resampler holds back a few frames of filter delay.
    EXPECT_LE(double(take.size()), expected + 1);
    EXPECT_GE(double(take.size()), expected - 64);
    EXPECT_TRUE(platform.systemLog.lines().empty());
}

TEST_F(PulseRecorderTest, SilentSourceGivesPeakZero)
{
    // The tone still plays into the speaker, so a take from a source that hears it would have a
    // peak above zero.
    Prefs::setMicUID("talqo_silent_mic");
    const std::vector<float> take = recordWhilePlaying(tone());
    EXPECT_GT(take.size(), 8000u);
    EXPECT_EQ(test::peakOf(take), 0.0f);
}

TEST_F(PulseRecorderTest, RemovedSavedSourceIsLoggedAndTheDefaultRecords)
{
    const std::string module = output("pactl load-module module-remap-source master=talqo_quiet.monitor "
                                      "source_name=talqo_gone_mic channels=1");
    ASSERT_FALSE(module.empty());
    ASSERT_EQ(run("pactl unload-module " + module), 0);
    ASSERT_TRUE(test::waitForSource("talqo_gone_mic", false));
    Prefs::setMicUID("talqo_gone_mic");

    const std::vector<float> take = recordWhilePlaying(tone());
    EXPECT_EQ(platform.systemLog.lines(),
        std::vector<std::string> {
            "[tovra] tanlangan mikrofon ulanmagan (uid=talqo_gone_mic) \xE2\x80\x94 tizim standarti" });
    EXPECT_GT(test::peakOf(take), 0.4f);
}

TEST_F(PulseRecorderTest, SavedOutputDeviceCannotBeSelectedAndTheDefaultRecords)
{
    // The expected log line carries a selection error, not the not-connected text of the test
    // above: the UID was found, and selecting it failed.
    Prefs::setMicUID("talqo_speaker");
    const std::vector<float> take = recordWhilePlaying(tone());
    // 5 is PulseAudio's "no such entity".
    EXPECT_EQ(platform.systemLog.lines(),
        std::vector<std::string> { "[tovra] mikrofon o'rnatilmadi (kod 5) \xE2\x80\x94 tizim standarti" });
    EXPECT_GT(test::peakOf(take), 0.4f);
}

TEST_F(PulseRecorderTest, SourceRemovedDuringTheTakeKeepsWhatWasRecorded)
{
    const std::string module = output("pactl load-module module-remap-source master=talqo_speaker.monitor "
                                      "source_name=talqo_unplugged_mic channels=1");
    ASSERT_FALSE(module.empty());
    ASSERT_TRUE(test::waitForSource("talqo_unplugged_mic", true));
    Prefs::setMicUID("talqo_unplugged_mic");
    ASSERT_TRUE(start());
    ASSERT_TRUE(capture.waitForFrames(capture.frames() + 9600));
    ASSERT_EQ(run("pactl unload-module " + module), 0);
    ASSERT_TRUE(test::waitForSource("talqo_unplugged_mic", false));

    const std::vector<float> take = recorder.stop();
    // The 9600 frames awaited are 0.2 s at 48 kHz, or 3200 samples at 16 kHz.
    EXPECT_GE(take.size(), 3200u);
    EXPECT_FALSE(recorder.isRecording());
    // The removed source is still the saved one, so this start falls back and writes the single
    // log line expected below.
    EXPECT_TRUE(start()) << "the next take records from the default input";
    EXPECT_EQ(platform.systemLog.lines().size(), 1u);
    recorder.stop();
}

TEST_F(PulseRecorderTest, StopWithoutATakeReturnsEmpty)
{
    EXPECT_TRUE(recorder.stop().empty());
    EXPECT_FALSE(recorder.isRecording());
}

TEST_F(PulseRecorderTest, TakesInARowEachHoldOnlyTheirOwnAudio)
{
    const std::vector<float> loud = recordWhilePlaying(tone());
    ASSERT_GT(test::peakOf(loud), 0.4f);

    Prefs::setMicUID("talqo_silent_mic");
    ASSERT_TRUE(start());
    ASSERT_TRUE(capture.waitForFrames(capture.frames() + 4800));
    const std::vector<float> quiet = recorder.stop();
    EXPECT_FALSE(quiet.empty());
    // An exact zero shows that nothing of the loud take was carried over.
    EXPECT_EQ(test::peakOf(quiet), 0.0f);
}
