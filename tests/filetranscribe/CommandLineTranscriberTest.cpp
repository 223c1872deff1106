/*
 * Runs transcribeFromCommandLine end to end: files made by MediaMaker pass through the FFmpeg
 * readers and the shared WhisperRecognizer, and the tests compare exit status, standard output and
 * standard error. The fixture's run() builds one request, catches both streams in string buffers
 * and returns them as an Outcome. Several tests call it more than once, so later runs meet the
 * files and folders left by earlier ones.
 */
#include "filetranscribe/CommandLineTranscriber.h"

#include "model/ModelStore.h"
#include "platform/linux/ffmpeg/FFmpegMediaReaders.h"
#include "recognition/WhisperRecognizer.h"

#include "FakePlatform.h"
#include "MediaMaker.h"
#include "ModelFiles.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace talqo;
using talqo::test::FakePlatform;
using talqo::test::generatedModel;
using talqo::test::MediaMaker;
using talqo::test::readFile;

namespace {

struct Outcome {
    // Starts at a value that neither expected status, 0 or 1, equals, so an outcome nobody filled
    // in cannot pass for a finished run.
    int status = -1;
    std::string out;
    std::string err;
};

class CommandLineTranscriberTest : public ::testing::Test {
protected:
    // The recognizer and the chosen model outlive each test: leave neither behind.
    void TearDown() override
    {
        WhisperRecognizer::shared().releaseNow();
        ModelStore::useFileForThisRun({});
    }

    Outcome run(std::vector<std::filesystem::path> files, std::optional<std::filesystem::path> outputDir = {},
        std::optional<std::filesystem::path> model = {}, bool progressLine = false)
    {
        TranscribeRequest request;
        request.files = std::move(files);
        request.outputDir = std::move(outputDir);
        // Without a model argument the run gets the "scripted" generated model, for which the
        // tests expect "salom dunyo" per file.
        request.model = model ? *model : generatedModel("scripted");
        std::ostringstream out;
        std::ostringstream err;
        Outcome result;
        result.status = transcribeFromCommandLine(request, media, WhisperRecognizer::shared(), out, err, progressLine);
        result.out = out.str();
        result.err = err.str();
        return result;
    }

    std::filesystem::path speech(const std::string& name)
    {
        return maker.make(name, "-i '" + maker.speech().string() + "' -c:a libmp3lame -b:a 24k");
    }

    FakePlatform platform;
    FFmpegMediaReaders media;
    // Reads platform.root while it is built, so platform has to stay declared above it: members
    // are initialised in declaration order.
    MediaMaker maker { platform.root / "media" };
};

} // namespace

TEST_F(CommandLineTranscriberTest, TextsGoToStandardOutputAndFailuresToStandardError)
{
    const auto first = speech("birinchi.mp3");
    const auto notSound = maker.text("matn.mp3", "ovoz emas\n");
    const auto second = maker.make("ikkinchi.m4a", "-i '" + maker.speech().string() + "' -c:a aac");

    // Two good files surround the two bad ones: a failure gives its own line on err and status 1,
    // yet the run goes on and second still reaches out.
    const Outcome mixed = run({ first, notSound, platform.root / "yo'q.wav", second });
    EXPECT_EQ(mixed.status, 1);
    EXPECT_EQ(mixed.out, "salom dunyo\nsalom dunyo\n");
    EXPECT_EQ(mixed.err, "⚠️ matn.mp3: audio track topilmadi\n⚠️ yo'q.wav: fayl ochilmadi\n");

    const Outcome good = run({ first });
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out, "salom dunyo\n");
    EXPECT_EQ(good.err, "");
}

TEST_F(CommandLineTranscriberTest, OutputFolderGetsOneTextFilePerSource)
{
    const auto first = speech("dars.final.mp3");
    std::filesystem::create_directories(platform.root / "boshqa");
    // maker works in platform.root/media, so this lands in platform.root/boshqa, which had to be
    // created first. Only the folder differs from first, so both sources lead to the same output
    // name.
    const auto twin = maker.make("../boshqa/dars.final.mp3", "-i '" + maker.speech().string() + "' -c:a libmp3lame");
    const auto folder = platform.root / "natija/ichki";

    const Outcome written = run({ first }, folder);
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(written.out, "");
    // Only the last extension goes: dars.final.mp3 becomes dars.final_tovra.txt.
    EXPECT_EQ(readFile(folder / "dars.final_tovra.txt"), "salom dunyo\n");

    // A second source of the same name in one run would overwrite the first one's text.
    const Outcome clash = run({ first, twin }, folder);
    EXPECT_EQ(clash.status, 1);
    EXPECT_NE(clash.err.find("shu buyruqda allaqachon yozilgan"), std::string::npos) << clash.err;
    // A default directory_iterator is the end, so the distance counts the folder's entries: one
    // text after both runs.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);

    talqo::test::writeFile(platform.root / "fayl", "");
    // fayl is a regular file, so no folder can be created below it, whatever the user's
    // permissions.
    const Outcome unusable = run({ first }, platform.root / "fayl/ichki");
    EXPECT_EQ(unusable.status, 1);
    EXPECT_NE(unusable.err.find(": saqlanmadi"), std::string::npos) << unusable.err;
}

TEST_F(CommandLineTranscriberTest, ProgressLineOnATerminalIsErasedBeforeMessages)
{
    const auto file = speech("jarayon.mp3");
    const Outcome shown = run({ file, maker.text("bo'sh.mp3", "") }, {}, {}, true);
    EXPECT_EQ(shown.out, "salom dunyo\n");
    // The carriage return goes back to the start of the line and \033[K clears what a longer
    // earlier text left to the right.
    EXPECT_NE(shown.err.find("\rjarayon.mp3: Audio ajratilmoqda… 0%\033[K"), std::string::npos);
    EXPECT_NE(shown.err.find("\rjarayon.mp3: Transkripsiya qilinmoqda… 0%\033[K"), std::string::npos);
    EXPECT_NE(shown.err.find("\r\033[K⚠️ bo'sh.mp3: audio track topilmadi\n"), std::string::npos);
}

TEST_F(CommandLineTranscriberTest, RecognizerFailuresAndEmptyTextsFailTheirFile)
{
    const auto file = speech("xato.mp3");
    const Outcome missing = run({ file }, {}, platform.root / "yo'q.bin");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "⚠️ xato.mp3: Model fayli topilmadi\n");

    // A recognition that succeeds without words still fails the file, instead of printing an empty
    // line.
    const Outcome empty = run({ file }, {}, generatedModel("empty"));
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.out, "");
    EXPECT_EQ(empty.err, "⚠️ xato.mp3: matn aniqlanmadi\n");
}
