/*
 * Checks the FFmpeg readers against real media files: what open() accepts, the duration it reports
 * and the sound that comes out. The usual path is open(), then start(), then readAll(), which
 * pulls chunks until the reader reports something else; the test then compares sample count,
 * loudness and times with what was generated. Sound arrives as 16 kHz mono, so a length in seconds
 * times 16000 is the expected sample count. The files lie in one temporary folder shared by the
 * whole suite, so tests should not reuse each other's file names.
 */
#include "platform/linux/ffmpeg/FFmpegMediaReaders.h"

#include "MediaMaker.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sys/stat.h>

using talqo::FFmpegMediaReaders;
using talqo::MediaRead;
using talqo::MediaReaders;
using talqo::test::MediaMaker;
using talqo::test::TempDir;

namespace {

// Three seconds of a 440 Hz tone at amplitude 0.5 in both channels.
const std::string kTone = "-f lavfi -i 'aevalsrc=0.5*sin(2*PI*440*t)|0.5*sin(2*PI*440*t):s=44100:d=3' ";

// Gathers all that one reader delivered: the samples of its chunks back to back, one time per
// chunk, and the status that ended the reading.
struct Decoded {
    MediaRead::Status last = MediaRead::Status::end;
    std::vector<float> samples;
    std::vector<double> times;
    // Counts the final read that brought no chunk as well, so it ends one higher than
    // times.size().
    std::size_t reads = 0;

    // Takes the largest absolute value, so a negative half-wave counts like a positive one;
    // without samples it is 0.
    float peak() const
    {
        float peak = 0;
        for (float sample : samples)
            peak = std::max(peak, std::fabs(sample));
        return peak;
    }
    // Root of the mean square: a sine of amplitude 0.5 gives 0.5 / √2, about 0.354. The sum is
    // kept in double so that tens of thousands of small squares do not lose precision, and an
    // empty vector gives 0 instead of a division by zero.
    float rms() const
    {
        double sum = 0;
        for (float sample : samples)
            sum += double(sample) * sample;
        return samples.empty() ? 0.0f : float(std::sqrt(sum / double(samples.size())));
    }
};

// Reads until the first status other than chunk, be it end or failed, and keeps that status.
// afterRead runs after each chunk with the number of reads so far, 1 after the first, which lets a
// test change the file while the reader is in the middle of it. It is not called for the final
// read.
Decoded readAll(talqo::MediaReader& reader, const std::function<void(std::size_t)>& afterRead = {})
{
    Decoded decoded;
    for (;;) {
        const MediaRead read = reader.readInto(decoded.samples);
        ++decoded.reads;
        if (read.status != MediaRead::Status::chunk) {
            decoded.last = read.status;
            return decoded;
        }
        decoded.times.push_back(read.seconds);
        if (afterRead)
            afterRead(decoded.reads);
    }
}

class FFmpegMediaReaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_folder = new TempDir; }
    static void TearDownTestSuite()
    {
        delete s_folder;
        s_folder = nullptr;
    }

    MediaMaker maker { s_folder->path() };
    FFmpegMediaReaders readers;

private:
    // Static because gtest builds a new fixture object for each test, while the folder has to last
    // from the first test of the suite to the last.
    static TempDir* s_folder;
};

TempDir* FFmpegMediaReaderTest::s_folder = nullptr;

} // namespace

TEST_F(FFmpegMediaReaderTest, EveryKindOfFileGivesItsDurationAs16kHzMonoSamples)
{
    const struct {
        const char* file;
        std::string options;
        double padding; // seconds the codec may add or drop at the edges
    } rows[] = {
        { "tone.wav", kTone, 0.001 },
        { "tone.mp3", kTone + "-c:a libmp3lame -b:a 64k", 0.06 },
        { "tone.m4a", kTone + "-c:a aac -b:a 64k", 0.06 },
        { "tone.aac", kTone + "-c:a aac -b:a 64k -f adts", 0.1 },
        { "tone.ogg", kTone + "-c:a libvorbis", 0.06 },
        { "tone.opus", kTone + "-c:a libopus -b:a 32k", 0.06 },
        { "tone.flac", kTone + "-c:a flac", 0.001 },
        { "tone.mp4", "-f lavfi -i color=c=blue:s=64x64:r=10:d=3 " + kTone + "-c:v libx264 -c:a aac -shortest", 0.1 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const auto path = maker.make(row.file, row.options);
        auto opened = readers.open(path);
        ASSERT_TRUE(opened.reader);
        // Asked before start(), so the duration has to be known from opening alone. The extra 0.05
        // s widens the row's own tolerance, to 0.051 s for WAV.
        EXPECT_NEAR(opened.reader->durationSeconds(), 3.0, row.padding + 0.05);
        ASSERT_TRUE(opened.reader->start());
        const Decoded decoded = readAll(*opened.reader);
        EXPECT_EQ(decoded.last, MediaRead::Status::end);
        // The padding turned into samples: 0.06 s allows 960 either way, while the 0.001 s of the
        // lossless files allows only 16.
        EXPECT_NEAR(double(decoded.samples.size()), 3.0 * 16000, row.padding * 16000);
        // Both channels hold the tone: their average is the tone, no gain (a
        // 0.5 sine's rms is 0.354; lossy codecs overshoot its onset, so not the peak).
        EXPECT_NEAR(decoded.rms(), 0.354, 0.02);
        // front() and back() below are undefined on an empty vector, so the test has to stop here
        // if no chunk came.
        ASSERT_FALSE(decoded.times.empty());
        EXPECT_TRUE(std::is_sorted(decoded.times.begin(), decoded.times.end()));
        EXPECT_LE(decoded.times.back(), 3.1);
        // A first time slightly below zero is accepted, up to a tenth of a second.
        EXPECT_GE(decoded.times.front(), -0.1);
        EXPECT_EQ(
            opened.reader->readInto(const_cast<std::vector<float>&>(decoded.samples)).status, MediaRead::Status::end)
            << "the end stays the end";
    }
}

TEST_F(FFmpegMediaReaderTest, ChannelsAreAveragedWithoutGain)
{
    // Float WAV keeps the values exact: left 0.5 tone, right silent or inverted.
    const auto oneSided
        = maker.make("one-sided.wav", "-f lavfi -i 'aevalsrc=0.5*sin(2*PI*440*t)|0:s=48000:d=1' -c:a pcm_f32le");
    const auto opposed = maker.make(
        "opposed.wav", "-f lavfi -i 'aevalsrc=0.5*sin(2*PI*440*t)|-0.5*sin(2*PI*440*t):s=48000:d=1' -c:a pcm_f32le");
    const auto sixChannels
        = maker.make("six.wav", "-f lavfi -i 'aevalsrc=0.6*sin(2*PI*440*t)|0|0|0|0|0:s=16000:d=1' -c:a pcm_f32le");
    // The expected peaks are plain averages over the channels: (0.5 + 0) / 2 = 0.25, (0.5 - 0.5) /
    // 2 = 0 and 0.6 / 6 = 0.1. A downmix that weighted the channels or raised the level would miss
    // them.
    const struct {
        std::filesystem::path path;
        float peak;
    } rows[] = { { oneSided, 0.25f }, { opposed, 0.0f }, { sixChannels, 0.1f } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path.filename());
        auto opened = readers.open(row.path);
        ASSERT_TRUE(opened.reader);
        ASSERT_TRUE(opened.reader->start());
        const Decoded decoded = readAll(*opened.reader);
        EXPECT_NEAR(decoded.peak(), row.peak, 0.01);
        EXPECT_NEAR(double(decoded.samples.size()), 16000.0, 2.0);
    }
}

TEST_F(FFmpegMediaReaderTest, TheFirstOfTwoAudioTracksIsRead)
{
    // The tracks differ in level and length, so the result tells which one was read: 0.5 and two
    // seconds for the first, 0.05 and five seconds for the second. The order of the -map options
    // sets the order of the tracks.
    const auto path = maker.make("two-tracks.mkv",
        "-f lavfi -i 'aevalsrc=0.5*sin(2*PI*440*t):s=16000:d=2' -f lavfi -i "
        "'aevalsrc=0.05*sin(2*PI*300*t):s=16000:d=5' "
        "-map 0:a -map 1:a "
        "-c:a flac");
    auto opened = readers.open(path);
    ASSERT_TRUE(opened.reader);
    ASSERT_TRUE(opened.reader->start());
    const Decoded decoded = readAll(*opened.reader);
    EXPECT_NEAR(decoded.peak(), 0.5, 0.02);
    EXPECT_NEAR(double(decoded.samples.size()), 2.0 * 16000, 16.0);
}

TEST_F(FFmpegMediaReaderTest, WhatIsNoSoundFileIsRefusedAtOnce)
{
    const auto tone = maker.make("for-bad.mp3", kTone + "-c:a libmp3lame");
    const auto folder = maker.folder() / "folder.mp3";
    std::filesystem::create_directory(folder);
    const auto fifo = maker.folder() / "fifo.mp3";
    // No process writes to this pipe, so an ordinary blocking open for reading would wait forever;
    // the reader has to refuse it without waiting.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The two failures differ by what the path is: a regular file without usable sound, even an
    // empty one, gives noAudioTrack, while a missing path, a folder or a pipe gives cannotOpen.
    const struct {
        std::filesystem::path path;
        MediaReaders::Failure failure;
    } rows[] = {
        { maker.text("notes.mp3", "Bu matn, ovoz emas.\n"), MediaReaders::Failure::noAudioTrack },
        { maker.text("empty.mp3", ""), MediaReaders::Failure::noAudioTrack },
        { maker.truncated(tone, "header-only.mp3", 20), MediaReaders::Failure::noAudioTrack },
        { maker.make("silent.mp4", "-f lavfi -i color=c=red:s=64x64:r=10:d=1 -c:v libx264"),
            MediaReaders::Failure::noAudioTrack },
        { maker.folder() / "missing.mp3", MediaReaders::Failure::cannotOpen },
        { folder, MediaReaders::Failure::cannotOpen },
        { fifo, MediaReaders::Failure::cannotOpen },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path.filename());
        const auto opened = readers.open(row.path);
        EXPECT_FALSE(opened.reader);
        EXPECT_EQ(opened.failure, row.failure);
    }
}

TEST_F(FFmpegMediaReaderTest, DamagedFilesGiveWhatTheyHoldWithoutCrashing)
{
    const auto tone = maker.make("whole.mp3", kTone + "-c:a libmp3lame -b:a 64k");
    const std::string bytes = talqo::test::readFile(tone);
    std::string damaged = bytes;
    // Overwrites 2000 bytes from a third of the way in with a fixed pattern, so each run damages
    // the same place. At 64 kbit/s a second takes 8000 bytes, so about a quarter of a second is
    // hit and good frames remain on both sides.
    for (std::size_t i = bytes.size() / 3; i < bytes.size() / 3 + 2000; ++i)
        damaged[i] = static_cast<char>((i * 7919) & 0xff);
    talqo::test::writeFile(maker.folder() / "damaged.mp3", damaged);
    const auto half = maker.truncated(tone, "half.mp3", bytes.size() / 2);

    for (const auto& path : { maker.folder() / "damaged.mp3", half }) {
        SCOPED_TRACE(path.filename());
        auto opened = readers.open(path);
        ASSERT_TRUE(opened.reader);
        ASSERT_TRUE(opened.reader->start());
        const Decoded decoded = readAll(*opened.reader);
        // Neither damage in the middle nor a tail cut off before opening counts as a read error.
        EXPECT_EQ(decoded.last, MediaRead::Status::end);
        // Half of three seconds is still about 24000 samples, well above the lower bound of one
        // second. The upper bound is the full length plus 0.1 s, or 1600 samples, of codec
        // padding.
        EXPECT_GT(decoded.samples.size(), 16000u);
        EXPECT_LE(decoded.samples.size(), 3u * 16000 + 1600);
    }
}

TEST_F(FFmpegMediaReaderTest, AFileTruncatedWhileReadIsAReadErrorAndADeletedOneIsReadToTheEnd)
{
    // Long enough that the reader is still inside the file after its first piece.
    const auto truncatedLater = maker.make("shrinks.wav", "-f lavfi -i 'sine=f=440:r=48000:d=20' -c:a pcm_s16le");
    const auto deletedLater = maker.make("deleted.flac", "-f lavfi -i 'sine=f=440:r=48000:d=20' -c:a flac");

    auto shrinking = readers.open(truncatedLater);
    ASSERT_TRUE(shrinking.reader);
    ASSERT_TRUE(shrinking.reader->start());
    // Twenty seconds of 16-bit mono at 48 kHz take 1,920,000 bytes. Cutting the file to 100000
    // after the first chunk leaves about one second, far less than the header promised when it was
    // opened.
    const Decoded cut = readAll(*shrinking.reader, [&](std::size_t reads) {
        if (reads == 1)
            std::filesystem::resize_file(truncatedLater, 100000);
    });
    // Unlike half.mp3, which was already short when opened, a file that shrinks under the reader
    // must not look like a normal end, or a partial text would pass for the whole.
    EXPECT_EQ(cut.last, MediaRead::Status::failed);

    auto deleting = readers.open(deletedLater);
    ASSERT_TRUE(deleting.reader);
    ASSERT_TRUE(deleting.reader->start());
    // On Linux a removed file keeps its data as long as a descriptor is open, so all 20 seconds,
    // 320000 samples, still arrive.
    const Decoded gone = readAll(*deleting.reader, [&](std::size_t reads) {
        if (reads == 1)
            std::filesystem::remove(deletedLater);
    });
    EXPECT_EQ(gone.last, MediaRead::Status::end);
    EXPECT_NEAR(double(gone.samples.size()), 20.0 * 16000, 1.0);
}

TEST_F(FFmpegMediaReaderTest, DurationOfLongFilesIsExact)
{
    // A thousand silent samples a second in FLAC: two hours in half a megabyte.
    const struct {
        const char* file;
        const char* duration;
        double seconds;
    } rows[] = { { "7200.flac", "7200", 7200.0 }, { "7199.9.flac", "7199.9", 7199.9 } };
    for (const auto& row : rows) {
        const auto path = maker.make(
            row.file, std::string("-f lavfi -i anullsrc=r=1000:cl=mono -t ") + row.duration + " -c:a flac");
        const auto opened = readers.open(path);
        ASSERT_TRUE(opened.reader);
        // EXPECT_DOUBLE_EQ forgives only the last few bits. 7199.9 s at 1000 samples a second is a
        // whole 7,199,900 samples, so the sample count can give the value exactly; an estimate
        // from size and bit rate would not do.
        EXPECT_DOUBLE_EQ(opened.reader->durationSeconds(), row.seconds) << row.file;
    }
}

TEST_F(FFmpegMediaReaderTest, AnImpossibleSampleRateIsRefusedBeforeTheResamplerIsBuilt)
{
    // Found by the fuzzer: a WAV header claiming 956 MHz made the resampler
    // build a filter bank of gigabytes.
    std::string wav = talqo::test::readFile(maker.make("rate.wav", "-f lavfi -i 'sine=r=8000:d=0.1' -c:a pcm_s16le"));
    ASSERT_GT(wav.size(), 44u);
    const std::uint32_t rate = 956309312;
    // In a plain WAV header the sample rate takes bytes 24 to 27, lowest byte first, so byte 0 of
    // the loop writes rate & 0xff and byte 3 the top eight bits.
    for (int byte = 0; byte < 4; ++byte)
        wav[24 + byte] = static_cast<char>((rate >> (8 * byte)) & 0xff);
    const auto path = maker.text("rate-broken.wav", wav);
    auto opened = readers.open(path);
    ASSERT_TRUE(opened.reader);
    // Opening still succeeds with the false rate; the refusal comes from start(), before any
    // sample is read.
    EXPECT_FALSE(opened.reader->start());
}

TEST_F(FFmpegMediaReaderTest, ZerosNamedAsMediaAreGivenUpWithoutReadingThemWhole)
{
    // Sparse files: hundreds of megabytes that cost no disk. Read whole, one
    // named .mp3 went into the parser's buffer at twice its size.
    for (const char* name :
        { "zeros.mp3", "zeros.m4a", "zeros.aac", "zeros.ogg", "zeros.flac", "zeros.wav", "zeros.mkv", "zeros.mp4" }) {
        SCOPED_TRACE(name);
        const auto path = maker.text(name, "");
        // 300u << 20 is 314,572,800 bytes. Growing a file this way fills it with zeros without
        // writing them.
        std::filesystem::resize_file(path, 300u << 20);
        auto opened = readers.open(path);
        // Three outcomes pass: open() refuses with noAudioTrack, start() refuses, or reading fails
        // without a single sample. The formats need not agree on which.
        if (!opened.reader) {
            EXPECT_EQ(opened.failure, MediaReaders::Failure::noAudioTrack);
            continue;
        }
        // Whatever the header claims, reading yields no sound and ends.
        if (!opened.reader->start())
            continue;
        const Decoded decoded = readAll(*opened.reader);
        EXPECT_EQ(decoded.last, MediaRead::Status::failed);
        EXPECT_TRUE(decoded.samples.empty());
    }
}

TEST_F(FFmpegMediaReaderTest, SoundFollowedByZerosGivesTheSound)
{
    // Raw streams, where the parser would otherwise gather the zeros up.
    const struct {
        const char* file;
        const char* codec;
    } rows[] = {
        { "then-zeros.flac", "-c:a flac" },
        { "then-zeros.mp3", "-c:a libmp3lame -b:a 64k" },
        { "then-zeros.aac", "-c:a aac -b:a 64k -f adts" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const auto path = maker.make(row.file, kTone + row.codec);
        // Grows the finished file, so the zeros begin right after the last encoded byte.
        std::filesystem::resize_file(path, 300u << 20);
        auto opened = readers.open(path);
        ASSERT_TRUE(opened.reader);
        ASSERT_TRUE(opened.reader->start());
        const Decoded decoded = readAll(*opened.reader);
        // Here the status is end, not failed as for a file of zeros alone, because sound came
        // before them.
        EXPECT_EQ(decoded.last, MediaRead::Status::end);
        // The tolerance is 1600 samples, so the zeros must not come out as silence after the tone;
        // such silence would also pull the rms below 0.354.
        EXPECT_NEAR(double(decoded.samples.size()), 3.0 * 16000, 0.1 * 16000);
        EXPECT_NEAR(decoded.rms(), 0.354, 0.02);
    }
}
