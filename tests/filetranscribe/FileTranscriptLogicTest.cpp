#include "filetranscribe/MediaExtraction.h"
#include "filetranscribe/ProgressThrottle.h"
#include "filetranscribe/TranscriptNaming.h"
#include "platform/CommandLineMainLoop.h"
#include "platform/fake/ScriptedMediaReaders.h"
#include "text/Graphemes.h"

#include "FakePlatform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

using namespace talqo;
using talqo::test::FakePlatform;
using talqo::test::readFile;
using talqo::test::TempDir;
using talqo::test::writeFile;

namespace {

std::string repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

TEST(ProgressThrottleTest, LetsThroughOnlyGrowthAboveFivePercent)
{
    ProgressThrottle throttle;
    EXPECT_FALSE(throttle.admit(0.05)) << "exactly 0.05 is not more than 0.05";
    EXPECT_TRUE(throttle.admit(0.06));
    EXPECT_FALSE(throttle.admit(0.10));
    EXPECT_TRUE(throttle.admit(0.12));
    EXPECT_FALSE(throttle.admit(0.0)) << "going back shows nothing";
    throttle.reset();
    EXPECT_TRUE(throttle.admit(0.06));

    ProgressThrottle fine;
    int shown = 0;
    for (int step = 0; step <= 10000; ++step)
        shown += fine.admit(step / 10000.0);
    EXPECT_LT(shown, 20) << "fewer than twenty updates however fine the steps";
}

TEST(TranscriptNamingTest, SuggestedNameDropsOnlyTheLastExtension)
{
    const struct {
        const char* file;
        const char* suggested;
    } rows[] = {
        { "lecture.mp3", "lecture_tovra.txt" },
        { "talk.final.m4a", "talk.final_tovra.txt" },
        { "no-extension", "no-extension_tovra.txt" },
        { ".hidden", ".hidden_tovra.txt" },
        { "suhbat yozuvi.OGG", "suhbat yozuvi_tovra.txt" },
        { "o'zbekcha.opus", "o'zbekcha_tovra.txt" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(TranscriptNaming::suggestedName(row.file), row.suggested) << row.file;
}

TEST(TranscriptNamingTest, PreviewCutsAt200UserPerceivedCharacters)
{
    const std::string letters200 = repeated("o‘", 100); // U+2018 is one character but three bytes
    EXPECT_EQ(TranscriptNaming::preview(letters200), letters200);
    EXPECT_EQ(TranscriptNaming::preview(letters200 + "x"), letters200 + "…");

    // An emoji with a skin tone and a letter with a combining mark count as one each.
    const std::string clusters = repeated("👍🏽", 150) + repeated("e\u0301", 60);
    const std::string cut = TranscriptNaming::preview(clusters);
    EXPECT_EQ(cut, repeated("👍🏽", 150) + repeated("e\u0301", 50) + "…");
    EXPECT_EQ(Graphemes::count(cut), 201u);
    EXPECT_EQ(TranscriptNaming::preview(""), "");
}

TEST(CommandLineMainLoopTest, RunsWorkPostedFromOtherThreadsAndTimersInOrder)
{
    CommandLineMainLoop loop;
    std::vector<std::string> ran;
    const TimerId cancelled = loop.postAfter(std::chrono::milliseconds(1), [&] { ran.push_back("cancelled"); });
    loop.cancel(cancelled);
    int repeats = 0;
    TimerId repeating = 0;
    repeating = loop.repeatEvery(std::chrono::milliseconds(1), [&] {
        if (++repeats == 3)
            loop.cancel(repeating);
    });
    // The timer is set by the posted work, so the order holds however late
    // the worker thread gets to run.
    std::thread worker([&] {
        loop.post([&] {
            ran.push_back("posted");
            loop.postAfter(std::chrono::milliseconds(20), [&] { ran.push_back("late"); });
        });
    });
    loop.runUntil([&] { return ran.size() == 2 && repeats == 3; });
    worker.join();
    EXPECT_EQ(ran, (std::vector<std::string> { "posted", "late" }));
    EXPECT_EQ(repeats, 3);
}

namespace {

struct Extracted {
    MediaExtraction::Outcome outcome;
    std::vector<double> progress;
};

ScriptedMediaReaders::Script refused(MediaReaders::Failure failure)
{
    ScriptedMediaReaders::Script script;
    script.openFailure = failure;
    return script;
}

ScriptedMediaReaders::Script lasting(
    double duration, std::vector<ScriptedMediaReaders::Piece> pieces = {}, bool starts = true, bool failsAtEnd = false)
{
    ScriptedMediaReaders::Script script;
    script.duration = duration;
    script.pieces = std::move(pieces);
    script.starts = starts;
    script.failsAtEnd = failsAtEnd;
    return script;
}

Extracted extract(ScriptedMediaReaders::Script script, bool stop = false)
{
    ScriptedMediaReaders media(std::move(script));
    Extracted result;
    const std::atomic<bool> stopFlag { stop };
    result.outcome = MediaExtraction::run(
        media, "/x/a.mp3", "a.mp3", [&](double fraction) { result.progress.push_back(fraction); }, stopFlag);
    return result;
}

} // namespace

TEST(MediaExtractionTest, RefusalsInTheirOrderWithTheirMessages)
{
    FakePlatform platform;
    using Failure = MediaReaders::Failure;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        ScriptedMediaReaders::Script script;
        const char* failure;
    } rows[] = {
        { "not media or no sound", refused(Failure::noAudioTrack), "a.mp3: audio track topilmadi" },
        { "no file to read", refused(Failure::cannotOpen), "a.mp3: fayl ochilmadi" },
        { "unknown duration", lasting(nan), "a.mp3: fayl bo'sh" },
        { "zero duration", lasting(0.0), "a.mp3: fayl bo'sh" },
        { "negative duration", lasting(-3.0), "a.mp3: fayl bo'sh" },
        { "exactly two hours", lasting(7200.0), "a.mp3: 2 soatdan katta fayl qo'llab-quvvatlanmaydi" },
        { "endless", lasting(std::numeric_limits<double>::infinity()),
            "a.mp3: 2 soatdan katta fayl qo'llab-quvvatlanmaydi" },
        { "too long before undecodable", lasting(9000.0, {}, false),
            "a.mp3: 2 soatdan katta fayl qo'llab-quvvatlanmaydi" },
        { "undecodable", lasting(10.0, {}, false), "a.mp3: audio o'qilmadi" },
        { "read error", lasting(10.0, { { 0.0, 16000 } }, true, true), "a.mp3: o'qish xatosi" },
    };
    for (const auto& row : rows) {
        const auto result = extract(row.script);
        EXPECT_EQ(result.outcome.status, MediaExtraction::Outcome::Status::failed) << row.name;
        EXPECT_EQ(result.outcome.failure, row.failure) << row.name;
        EXPECT_TRUE(result.outcome.samples.empty()) << row.name << ": samples read so far are dropped";
    }
    EXPECT_TRUE(platform.systemLog.lines().empty()) << "failures are not logged";
}

TEST(MediaExtractionTest, JustUnderTwoHoursIsDecodedWithThrottledProgressAndLogged)
{
    FakePlatform platform;
    auto script = lasting(7199.9);
    for (int minute = 0; minute < 120; ++minute)
        script.pieces.push_back({ std::min(7199.9, minute * 60.0), 100 });
    const auto result = extract(script);
    ASSERT_EQ(result.outcome.status, MediaExtraction::Outcome::Status::decoded);
    EXPECT_EQ(result.outcome.samples.size(), 12000u);
    ASSERT_FALSE(result.progress.empty());
    EXPECT_EQ(result.progress.front(), 0.0);
    for (std::size_t i = 1; i < result.progress.size(); ++i)
        EXPECT_GT(result.progress[i] - result.progress[i - 1], 0.05);
    EXPECT_LT(result.progress.size(), 21u);
    EXPECT_EQ(platform.systemLog.lines(), std::vector<std::string> { "[tovra] fayl \u2026: 12000 samples (0.8s)" });
}

TEST(MediaExtractionTest, FractionIsCappedAtOneAndTheLogLineHasOneDecimal)
{
    FakePlatform platform;
    const auto result = extract(lasting(30.0, { { 0.0, 480000 }, { 45.0, 0 } }));
    ASSERT_EQ(result.outcome.status, MediaExtraction::Outcome::Status::decoded);
    EXPECT_EQ(result.progress, (std::vector<double> { 0.0, 1.0 }));
    EXPECT_EQ(platform.systemLog.lines(), std::vector<std::string> { "[tovra] fayl \u2026: 480000 samples (30.0s)" });
}

TEST(MediaExtractionTest, StopEndsTheWorkWithNothing)
{
    FakePlatform platform;
    const auto result = extract(lasting(10.0, { { 0.0, 1600 }, { 0.1, 1600 } }), true);
    EXPECT_EQ(result.outcome.status, MediaExtraction::Outcome::Status::stopped);
    EXPECT_TRUE(result.outcome.samples.empty());
    EXPECT_TRUE(platform.systemLog.lines().empty());
}
