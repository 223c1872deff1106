/*
 * Runs the real voice-detection model over audio made on the spot and checks where it finds
 * speech. A table of clips pairs a recipe for samples with the expected result: no segment and a
 * low peak, or speech between two times in seconds. The fixture opens a new detector for each
 * test. Further tests pass the found segments to trimToSpeech, run detection twice, or try to open
 * files that hold no usable model.
 */
#include "recognition/SpeechDetector.h"
#include "recognition/SpeechTrim.h"

#include "SpeechClips.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace talqo {
namespace {

using test::samplesIn;

constexpr float kNonSpeechPeak = 0.35f;
// How far a found edge may lie from where the speech starts or ends.
constexpr double kEdgeSlack = 0.5;

struct Clip {
    const char* label;
    std::function<std::vector<float>(const test::SpeechClips&)> make;
    bool speech;
    // Where the speech is, in seconds (speech clips only).
    double from = 0;
    double to = 0;
    // The highest speech probability allowed in a clip without speech.
    float peak = kNonSpeechPeak;
};

// Name and source are captured by value, since the returned function runs after this call's own
// strings are gone.
std::function<std::vector<float>(const test::SpeechClips&)> lavfi(std::string name, std::string source)
{
    return [name, source](const test::SpeechClips& clips) { return clips.generated(name, source); };
}

// The fixed seed makes the noise the same on each run, so a peak close to its limit does not pass
// one time and fail the next. Amplitude is text so that it reaches ffmpeg exactly as written.
std::string noise(const char* colour, const char* amplitude, int seconds)
{
    return std::string("-f lavfi -i anoisesrc=color=") + colour + ":amplitude=" + amplitude
        + ":sample_rate=16000:seed=7:duration=" + std::to_string(seconds);
}

std::vector<float> padded(
    const test::SpeechClips& clips, std::vector<float> speech, const char* colour, const char* amplitude)
{
    const auto before = clips.generated(std::string("before-") + colour, noise(colour, amplitude, 3));
    const auto after = clips.generated(std::string("after-") + colour, noise(colour, amplitude, 3));
    return test::joined({ before, speech, after });
}

const char* const kUzbek = "salom dunyo, bugun havo juda yaxshi";
const char* const kEnglish = "the quick brown fox jumps over the lazy dog";

std::vector<Clip> clips()
{
    // The commas inside pow() are escaped because ffmpeg takes a bare comma as the start of the
    // next filter. The plucked clip's limit of 1.0 switches off its peak check, as a probability
    // cannot be higher, which leaves the absence of segments as its condition.
    return {
        { "silence", lavfi("silence", "-f lavfi -i anullsrc=r=16000:cl=mono -t 4"), false },
        { "white noise, faint", lavfi("white-faint", noise("white", "0.002", 4)), false },
        { "white noise, moderate", lavfi("white-moderate", noise("white", "0.02", 4)), false },
        { "white noise, loud", lavfi("white-loud", noise("white", "0.3", 4)), false },
        { "pink noise, faint", lavfi("pink-faint", noise("pink", "0.005", 4)), false },
        { "pink noise, moderate", lavfi("pink-moderate", noise("pink", "0.05", 4)), false },
        { "pink noise, loud", lavfi("pink-loud", noise("pink", "0.5", 4)), false },
        { "brown noise, moderate", lavfi("brown-moderate", noise("brown", "0.05", 4)), false },
        { "brown noise, loud", lavfi("brown-loud", noise("brown", "0.5", 4)), false },
        { "steady tone", lavfi("tone", "-f lavfi -i sine=frequency=440:sample_rate=16000:duration=4 -af volume=0.5"),
            false },
        { "mains hum", lavfi("hum", "-f lavfi -i 'aevalsrc=0.2*sin(2*PI*50*t)+0.1*sin(2*PI*100*t):s=16000:d=4'"),
            false },
        { "breathing (modulated noise)",
            lavfi("breathing",
                noise("pink", "0.3", 6) + " -af lowpass=f=1500,volume='0.03+0.97*pow(sin(PI*t/2.5)\\,4)':eval=frame"),
            false },
        { "music-like mix (swelling chord, pulsing bass)",
            lavfi("music",
                "-f lavfi -i 'aevalsrc=(0.12*sin(2*PI*261.6*t)+0.1*sin(2*PI*329.6*t)+0.08*sin(2*PI*392*t))"
                "*(0.7+0.3*sin(PI*t/3))+0.15*sin(2*PI*65.4*t)*(0.6+0.4*sin(2*PI*2*t))"
                ":s=16000:d=6'"),
            false },
        // Plucked tones read as vowels to the model for a window or two (measured
        // 0.47); the quarter second a segment needs keeps them out.
        { "plucked melody over a chord",
            lavfi("plucked",
                "-f lavfi -i 'aevalsrc=0.12*sin(2*PI*261.6*t)+0.1*sin(2*PI*329.6*t)+0.08*sin(2*PI*392*t)"
                "+0.15*sin(2*PI*523.3*t)*pow(sin(2*PI*t)\\,4)+0.1*sin(2*PI*659.3*t)*pow(sin(2*PI*t+1)\\,4)"
                ":s=16000:d=6'"),
            false, 0, 0, 1.0f },
        { "jfk.mp3", [](const test::SpeechClips& c) { return c.decoded(TALQO_JFK_SAMPLE); }, true, 0.3, 10.6 },
        { "espeak-ng Uzbek", [](const test::SpeechClips& c) { return c.spoken("uz", kUzbek); }, true, 0.0, 2.6 },
        { "espeak-ng English", [](const test::SpeechClips& c) { return c.spoken("en", kEnglish); }, true, 0.0, 2.7 },
        { "Uzbek between pink noise",
            [](const test::SpeechClips& c) { return padded(c, c.spoken("uz", kUzbek), "pink", "0.03"); }, true, 3.0,
            5.6 },
        { "English between white noise",
            [](const test::SpeechClips& c) { return padded(c, c.spoken("en", kEnglish), "white", "0.01"); }, true, 3.0,
            5.7 },
        { "jfk.mp3 between brown noise",
            [](const test::SpeechClips& c) { return padded(c, c.decoded(TALQO_JFK_SAMPLE), "brown", "0.05"); }, true,
            3.3, 13.6 },
    };
}

class SpeechDetectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto opened = SpeechDetector::open(TALQO_VAD_MODEL);
        // A fatal failure here makes GoogleTest skip the test body, so the tests use detector
        // without a null check.
        ASSERT_TRUE(opened.detector) << opened.error;
        detector = std::move(opened.detector);
    }

    // Has to stay above makeClips, whose initializer uses it: members are built in order of
    // declaration.
    test::TempDir dir;
    test::SpeechClips makeClips { dir / "clips" };
    std::unique_ptr<SpeechDetector> detector;
};

TEST_F(SpeechDetectorTest, FindsSpeechOnlyWhereSomebodySpeaks)
{
    for (const auto& clip : clips()) {
        SCOPED_TRACE(clip.label);
        const auto samples = clip.make(makeClips);
        ASSERT_FALSE(samples.empty());
        const auto found = detector->detect(samples);
        ASSERT_TRUE(found);
        if (!clip.speech) {
            // The message is evaluated only on failure, so front() is reached only when there is a
            // segment.
            EXPECT_TRUE(found->segments.empty()) << "from " << found->segments.front().begin / 16000.0 << " s";
            EXPECT_LE(found->peakProbability, clip.peak);
            continue;
        }
        ASSERT_FALSE(found->segments.empty()) << "peak " << found->peakProbability;
        EXPECT_GT(found->peakProbability, 0.5f);
        // The max() keeps a negative time out of samplesIn, whose result is unsigned: with from at
        // 0.0 the lower limit is 0, not -0.5 s. With from at 3.0 the first segment must begin
        // between samples 40000 and 56000. Pauses may split the speech, so only the outer edges
        // are compared.
        EXPECT_GE(found->segments.front().begin, samplesIn(std::max(0.0, clip.from - kEdgeSlack)));
        EXPECT_LE(found->segments.front().begin, samplesIn(clip.from + kEdgeSlack));
        EXPECT_GE(found->segments.back().end, samplesIn(clip.to - kEdgeSlack));
        EXPECT_LE(found->segments.back().end, samplesIn(clip.to + kEdgeSlack));
        // Segments must come in order with a gap between neighbours; two that touch or overlap
        // fail.
        for (std::size_t i = 1; i < found->segments.size(); ++i)
            EXPECT_LT(found->segments[i - 1].end, found->segments[i].begin);
    }
}

TEST_F(SpeechDetectorTest, TrimmedSpeechKeepsEverySegmentWithItsMargin)
{
    const auto samples = padded(makeClips, makeClips.spoken("uz", kUzbek), "pink", "0.03");
    const auto found = detector->detect(samples);
    ASSERT_TRUE(found && !found->segments.empty());
    const auto trimmed = trimToSpeech(samples, found->segments);
    // The result is unsigned, so the speech must start at least kSpeechMargin samples in. The
    // noise in front gives that room, and the noise behind keeps the far margin from being
    // clipped, which the exact size below relies on.
    const std::size_t begin = found->segments.front().begin - kSpeechMargin;
    EXPECT_EQ(trimmed.size(), found->segments.back().end + kSpeechMargin - begin);
    EXPECT_EQ(trimmed.front(), samples[begin]);
    // The trimmed take still holds the same speech, in the same places.
    const auto again = detector->detect(trimmed);
    ASSERT_TRUE(again && !again->segments.empty());
    // The trimmed take begins kSpeechMargin before the first segment, so that is where speech
    // should start now. A tenth of a second (1600 samples) of drift is allowed.
    EXPECT_NEAR(static_cast<double>(again->segments.front().begin), static_cast<double>(kSpeechMargin), 1600.0);
}

TEST_F(SpeechDetectorTest, EmptyAudioHoldsNoSpeech)
{
    const auto found = detector->detect({});
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->segments.empty());
    EXPECT_EQ(found->peakProbability, 0.0f);
}

TEST_F(SpeechDetectorTest, DetectsAgainWithoutCarryingState)
{
    const auto speech = makeClips.spoken("en", kEnglish);
    const auto first = detector->detect(speech);
    const auto second = detector->detect(speech);
    ASSERT_TRUE(first && second);
    // Compared exactly, so that even a small influence of the first run on the second one shows.
    EXPECT_EQ(first->segments, second->segments);
    EXPECT_EQ(first->peakProbability, second->peakProbability);
}

TEST(SpeechDetectorOpenTest, MissingOrBrokenModelIsRefusedWithAReason)
{
    test::TempDir dir;
    const std::string whole = test::readFile(TALQO_VAD_MODEL);
    test::writeFile(dir / "truncated.bin", whole.substr(0, whole.size() / 2));
    test::writeFile(dir / "empty.bin", "");

    // The last path is a folder, which exists but cannot be read as a model. Each refusal must
    // name its path in the error.
    for (const auto& path : { dir / "absent.bin", dir / "truncated.bin", dir / "empty.bin", dir.path() }) {
        SCOPED_TRACE(path.string());
        const auto opened = SpeechDetector::open(path);
        EXPECT_FALSE(opened.detector);
        EXPECT_NE(opened.error.find(path.string()), std::string::npos) << opened.error;
    }
}

} // namespace
} // namespace talqo
