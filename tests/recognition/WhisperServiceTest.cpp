/*
 * Drives the shared recognition service through whole requests on small generated models and
 * checks the answers, their order and the log. A test puts a model where the service looks for it,
 * submits samples, then runs the fake main loop until the handlers have filled the fixture's
 * answers. Log lines serve as evidence of what the answers cannot show, such as how often a model
 * was loaded or which window was used. Two derived fixtures reuse this path, one for window sizes
 * and one for speech detection. The service outlives the tests, so each one ends by releasing it.
 */
#include "recognition/Whisper.h"

#include "FakePlatform.h"
#include "ModelFiles.h"
#include "SpeechClips.h"
#include "TempDir.h"
#include "model/ModelCatalogue.h"
#include "model/ModelStore.h"
#include "recognition/PrefsSpeechDetection.h"
#include "words/PromptFit.h"
#include "words/WordFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using talqo::Whisper;
using talqo::test::FakePlatform;
using talqo::test::generatedModel;
using talqo::test::writeFile;

namespace {

// What the handlers received, and on which thread.
struct Answers {
    std::vector<std::string> done;
    std::vector<std::string> failed;
    // Filled only by the handlers of submit, one entry for each answer; the handlers written out
    // in single tests leave it alone.
    std::vector<std::thread::id> threads;

    // A request counts as answered whether it succeeded or failed, so a wait on this number also
    // ends when something goes wrong, and the comparison after it shows the message.
    std::size_t count() const { return done.size() + failed.size(); }
};

class WhisperServiceTest : public ::testing::Test {
protected:
    // Constant samples hold no speech: these tests are about recognition itself.
    void SetUp() override { talqo::Prefs::setSpeechDetection(false); }
    // The shared service outlives each test: leave it idle and unloaded.
    void TearDown() override { Whisper::shared().releaseNow(); }

    std::filesystem::path shipped() const { return platform.root / "resources/ggml-tovrastt.bin"; }

    // Replaces whatever model is there, so a test can ship over a damaged file and check that the
    // next request picks up the new one.
    void ship(const std::string& kind)
    {
        std::filesystem::create_directories(shipped().parent_path());
        std::filesystem::copy_file(generatedModel(kind), shipped(), std::filesystem::copy_options::overwrite_existing);
    }

    // The default is 32000 samples, two seconds at 16 kHz. The handlers capture the fixture, so a
    // test has to wait for its answers or let TearDown release the service before the fixture
    // goes.
    void submit(std::vector<float> samples = std::vector<float>(32000, 0.01f))
    {
        Whisper::shared().transcribe(
            std::move(samples),
            [this](std::string text) {
                answers.done.push_back(std::move(text));
                answers.threads.push_back(std::this_thread::get_id());
            },
            [this](std::string message) {
                answers.failed.push_back(std::move(message));
                answers.threads.push_back(std::this_thread::get_id());
            });
    }

    // The count is the total since the test began, not the number of new answers: after two
    // requests were answered, a third is awaited with 3.
    void waitForAnswers(std::size_t count)
    {
        ASSERT_TRUE(platform.mainLoop.waitUntil([&] { return answers.count() >= count; }, std::chrono::minutes(5)));
    }

    // Counts lines equal to the whole text, not lines containing it, so a changed path, code or
    // device name gives 0.
    std::size_t logged(const std::string& line) const
    {
        const auto lines = platform.systemLog.lines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }

    // The line expected for one load of the shipped model on the processor. The tests use code 0
    // for a good load and 1 for a file that is no model.
    std::string loadLine(int code) const
    {
        return "[tovra] tovra_load(" + shipped().string() + ") = " + std::to_string(code) + ", qurilma: CPU";
    }

    FakePlatform platform;
    Answers answers;
    // Taken while the fixture is built, on the thread that runs the test, so a handler can compare
    // its own thread with it.
    const std::thread::id mainThread = std::this_thread::get_id();
};

} // namespace

TEST_F(WhisperServiceTest, MissingModelFailsOnTheMainLoopAndIsLookedForAgain)
{
    // Nothing has been shipped, so the request fails before any load; the exact log comparison
    // below would show a load line.
    submit();
    waitForAnswers(1);
    EXPECT_EQ(answers.failed, std::vector<std::string> { "Model fayli topilmadi" });
    EXPECT_TRUE(answers.done.empty());
    EXPECT_EQ(answers.threads, std::vector<std::thread::id> { std::this_thread::get_id() });
    EXPECT_EQ(
        platform.systemLog.lines(), std::vector<std::string> { "[tovra] XATO: model fayli topilmadi (bundle/uy)" });

    // The same service, with no release between, finds the model now: the earlier failure is not
    // remembered.
    ship("scripted");
    submit();
    waitForAnswers(2);
    EXPECT_EQ(answers.done, std::vector<std::string> { "salom dunyo" });
}

TEST_F(WhisperServiceTest, RecognisedTextIsTrimmedAndTheLoadLogged)
{
    ship("scripted");
    submit();
    waitForAnswers(1);
    EXPECT_EQ(answers.done, std::vector<std::string> { "salom dunyo" });
    EXPECT_TRUE(answers.failed.empty());
    EXPECT_EQ(answers.threads, std::vector<std::thread::id> { std::this_thread::get_id() });
    // Comparing the whole log also proves that a plain recognition writes nothing besides the
    // load.
    EXPECT_EQ(platform.systemLog.lines(), std::vector<std::string> { loadLine(0) });
}

// The scripted model knows only " " and " salom" of these: "a salom" is one
// token, ", b salom" after it two. Its text context of 32 takes a prompt of
// 15 tokens: the last 8 entries.
TEST_F(WhisperServiceTest, ATakeGivesTheMostRecentDictionaryEntriesThatFitAsItsPrompt)
{
    ship("scripted");
    std::vector<std::string> entries;
    // Makes 20 entries, "a salom" to "t salom". Eight of them cost 1 + 7 × 2 = 15 tokens, just the
    // limit; a ninth would make 17.
    for (char letter = 'a'; letter < 'a' + 20; ++letter)
        entries.push_back(std::string(1, letter) + " salom");
    // saveDictionary returns an error text, so an empty string means that the entries were stored.
    ASSERT_EQ(talqo::WordFiles::saveDictionary(entries), "");
    // The third argument is the handler for a take without speech. It may ignore its value here
    // because the fixture turned detection off.
    Whisper::shared().transcribeTake(
        std::vector<float>(32000, 0.01f), [this](std::string text) { answers.done.push_back(std::move(text)); },
        [](float) {}, [this](std::string message) { answers.failed.push_back(std::move(message)); });
    waitForAnswers(1);
    EXPECT_EQ(answers.done, std::vector<std::string> { "salom dunyo" });
    EXPECT_EQ(logged("[tovra] lug'at: 20 ta yozuvdan oxirgi 8 tasi modelga berildi (so'rov 15 tokendan oshmaydi)"), 1u);

    const std::optional<talqo::PromptFit::Fit> fit = talqo::PromptFit::last();
    ASSERT_TRUE(fit);
    EXPECT_EQ(fit->kept, 8u);
    EXPECT_EQ(fit->total, 20u);

    // Files get no prompt.
    submit();
    waitForAnswers(2);
    // The count is still 1 although a second recognition has run, so the file request did not fit
    // the dictionary again.
    EXPECT_EQ(logged("[tovra] lug'at: 20 ta yozuvdan oxirgi 8 tasi modelga berildi (so'rov 15 tokendan oshmaydi)"), 1u);
}

TEST_F(WhisperServiceTest, NoSegmentIsAnEmptyText)
{
    ship("empty");
    submit();
    waitForAnswers(1);
    // An empty text goes to the done handler: hearing nothing is a result, not a failure.
    EXPECT_EQ(answers.done, std::vector<std::string> { "" });
}

TEST_F(WhisperServiceTest, FailedRecognitionIsAnEmptyText)
{
    ship("scripted");
    // No samples at all make the recognition itself fail after a good load. The caller gets an
    // empty text, and the failed handler stays unused.
    submit(std::vector<float> {});
    waitForAnswers(1);
    EXPECT_EQ(answers.done, std::vector<std::string> { "" });
    EXPECT_TRUE(answers.failed.empty());
}

TEST_F(WhisperServiceTest, LoadFailureIsReportedAndRetriedNextTime)
{
    // The file exists, so this is not the missing-model case: the service tries to load 4096 bytes
    // of "x" and gets code 1.
    writeFile(shipped(), std::string(4096, 'x'));
    submit();
    submit();
    waitForAnswers(2);
    EXPECT_EQ(answers.failed, (std::vector<std::string> { "Model yuklanmadi (kod 1)", "Model yuklanmadi (kod 1)" }));
    // Two queued requests give two load lines, so the second tried again instead of reusing the
    // first one's failure.
    EXPECT_EQ(logged(loadLine(1)), 2u);

    ship("scripted");
    submit();
    waitForAnswers(3);
    EXPECT_EQ(answers.done, std::vector<std::string> { "salom dunyo" });
    EXPECT_EQ(logged(loadLine(0)), 1u);
}

TEST_F(WhisperServiceTest, BackToBackRequestsLoadOnce)
{
    ship("scripted");
    submit();
    submit();
    waitForAnswers(2);
    EXPECT_EQ(answers.done, (std::vector<std::string> { "salom dunyo", "salom dunyo" }));
    // One load line for two answers: the second request used the model that the first had loaded.
    EXPECT_EQ(platform.systemLog.lines(), std::vector<std::string> { loadLine(0) });
}

TEST_F(WhisperServiceTest, UnloadWaitsForTheRecognitionAndTheNextRequestReloads)
{
    ship("scripted");
    Whisper::shared().unload(); // nothing loaded yet: nothing to do
    submit();
    // The unload is queued between the two requests. The first still gets its text, and the second
    // has to load again, which makes the two load lines counted below; the unload before any
    // request adds none.
    Whisper::shared().unload();
    submit();
    waitForAnswers(2);
    EXPECT_EQ(answers.done, (std::vector<std::string> { "salom dunyo", "salom dunyo" }));
    EXPECT_EQ(logged(loadLine(0)), 2u);
}

TEST_F(WhisperServiceTest, PrepareLoadsOnceAheadOfTheRecognition)
{
    ship("scripted");
    // The second prepare finds the model loaded, or about to be, and must not load it again;
    // neither call gives an answer to wait for.
    Whisper::shared().prepare();
    Whisper::shared().prepare();
    submit();
    waitForAnswers(1);
    EXPECT_EQ(answers.done, std::vector<std::string> { "salom dunyo" });
    EXPECT_EQ(logged(loadLine(0)), 1u) << "loaded by the first prepare, kept for the recognition";
}

// Two catalogue models that answer differently: a choice made while the first
// recognises is taken up by the next request, never by the running one.
TEST_F(WhisperServiceTest, AChosenModelReplacesTheLoadedOneFromTheNextRequest)
{
    const auto small = talqo::ModelStore::pathOf(*talqo::ModelCatalogue::find("small"));
    const auto base = talqo::ModelStore::pathOf(*talqo::ModelCatalogue::find("base"));
    std::filesystem::create_directories(small.parent_path());
    std::filesystem::copy_file(generatedModel("scripted"), small);
    // The models differ in their answers, "salom dunyo" from small and an empty text from base, so
    // each answer tells which model produced it.
    std::filesystem::copy_file(generatedModel("empty"), base);

    talqo::ModelStore::choose("small");
    submit();
    // Chosen without waiting for the first request. That request must keep the model chosen when
    // it was submitted, so the answers come as small, then base.
    talqo::ModelStore::choose("base");
    submit();
    waitForAnswers(2);
    EXPECT_EQ(answers.done, (std::vector<std::string> { "salom dunyo", "" }));

    talqo::ModelStore::choose("small");
    submit();
    waitForAnswers(3);
    EXPECT_EQ(answers.done.back(), "salom dunyo");
    // The loads run small, base, small. Only one model is kept at a time, so going back to small
    // costs a second load, while base is loaded once.
    EXPECT_EQ(logged("[tovra] tovra_load(" + small.string() + ") = 0, qurilma: CPU"), 2u);
    EXPECT_EQ(logged("[tovra] tovra_load(" + base.string() + ") = 0, qurilma: CPU"), 1u);
    EXPECT_EQ(logged("[tovra] model almashtirildi: " + small.string() + " → " + base.string()), 1u);
}

TEST_F(WhisperServiceTest, ProgressRisesOnTheMainLoopBeforeTheText)
{
    ship("scripted");
    std::vector<double> reports;
    // Holds the number of reports at the moment the text arrived. If it equals the final number,
    // no report came after the text.
    std::size_t answeredAfter = 0;
    // Four 30-second windows, one report at the start of each and one at the end.
    Whisper::shared().transcribe(
        std::vector<float>(16000 * 95, 0.01f),
        [&](std::string text) {
            answers.done.push_back(std::move(text));
            answeredAfter = reports.size();
        },
        [&](std::string message) { answers.failed.push_back(std::move(message)); },
        [&](double fraction) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            reports.push_back(fraction);
        });
    waitForAnswers(1);
    ASSERT_EQ(answers.done.size(), 1u);
    EXPECT_TRUE(answers.done[0].starts_with("salom dunyo salom dunyo"));
    EXPECT_EQ(answeredAfter, reports.size()) << "every report came before the text";
    ASSERT_GE(reports.size(), 4u);
    EXPECT_GE(reports.front(), 0.0);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    // is_sorted accepts equal neighbours, so this second check is what makes the rise strict.
    EXPECT_EQ(std::adjacent_find(reports.begin(), reports.end()), reports.end()) << "no repeated fraction";
    EXPECT_GE(reports.back(), 0.9);
    EXPECT_LE(reports.back(), 1.0);
}

TEST_F(WhisperServiceTest, ReleaseAtQuitAbortsTheRunningRecognitionAndDropsTheQueued)
{
    // Ten windows of real encoder work: far from done when the first report comes.
    ship("scripted-full-window");
    // 300 seconds at 16000 samples a second are 4800000 samples, the figure expected in the log
    // line below.
    const std::vector<float> minutes(16000 * 300, 0.01f);
    bool started = false;
    Whisper::shared().transcribe(
        minutes, [&](std::string text) { answers.done.push_back(std::move(text)); },
        [&](std::string message) { answers.failed.push_back(std::move(message)); }, [&](double) { started = true; });
    submit(minutes);
    // Waiting for the first progress report makes sure the release meets a recognition that is
    // running, with the second request still queued behind it.
    ASSERT_TRUE(platform.mainLoop.waitUntil([&] { return started; }, std::chrono::minutes(5)));

    Whisper::shared().releaseNow();
    // Delivers whatever was already posted to the main loop; without it a late answer could stay
    // unseen and the zero below would prove little.
    platform.mainLoop.runPending();
    EXPECT_EQ(answers.count(), 0u) << "aborted work answers nothing";
    // Two lines, one for the aborted recognition and one for the queued request that never began.
    EXPECT_EQ(logged("[tovra] whisper: aborted at quit, 4800000 samples (300.0s)"), 2u);

    submit();
    waitForAnswers(1);
    EXPECT_EQ(answers.done, std::vector<std::string> { "salom dunyo" }) << "work after the release runs as usual";
    EXPECT_EQ(logged(loadLine(0)), 2u) << "released, so loaded again";
}

TEST_F(WhisperServiceTest, AbandonedTakesAnswerNothingWhileFilesGoOnAndLaterTakesRunAsUsual)
{
    ship("scripted-full-window");
    std::vector<std::string> takes;
    // Each of the three handlers leaves a differently marked entry, so an empty list proves
    // silence from all of them and not only from the successful one.
    const auto submitTake = [&](std::vector<float> samples) {
        Whisper::shared().transcribeTake(
            std::move(samples), [&](std::string text) { takes.push_back("done " + text); },
            [&](float) { takes.push_back("no speech"); },
            [&](std::string message) { takes.push_back("failed " + message); });
    };
    submitTake(std::vector<float>(16000 * 300, 0.01f));
    submitTake(std::vector<float>(32000, 0.01f));
    submit();
    // Called while a long take, a short take and a file are outstanding. Only the takes may be
    // dropped: the file behind them must still answer.
    Whisper::shared().abandonTakes();
    waitForAnswers(1);
    platform.mainLoop.runPending();
    EXPECT_EQ(answers.done, std::vector<std::string> { "salom dunyo" }) << "the file behind them is recognised";
    EXPECT_TRUE(takes.empty()) << "neither the running nor the queued take answers";
    // The stop is logged once for the call, not once for each of the two takes.
    EXPECT_EQ(logged("[tovra] whisper: yozuvlarni tanish to'xtatildi"), 1u);

    // Abandoning affects only the takes submitted before it, so this one must be answered.
    submitTake(std::vector<float>(32000, 0.01f));
    ASSERT_TRUE(platform.mainLoop.waitUntil([&] { return !takes.empty(); }, std::chrono::minutes(5)));
    EXPECT_EQ(takes, std::vector<std::string> { "done salom dunyo" });
}

namespace {

// Takes on a model with whisper's whole window, speech detection off.
class WhisperWindowTest : public WhisperServiceTest {
protected:
    // The length is given in samples, 16000 to the second. The handler for missing speech reports
    // a test failure, since it must not be reached with detection off.
    void submitTake(std::size_t samples)
    {
        Whisper::shared().transcribeTake(
            std::vector<float>(samples, 0.01f), [this](std::string text) { answers.done.push_back(std::move(text)); },
            [](float) { ADD_FAILURE() << "detection is off"; },
            [this](std::string message) { answers.failed.push_back(std::move(message)); });
    }

    // Returns only the service's window messages, in log order and without their prefix, so load
    // lines do not disturb the comparison.
    std::vector<std::string> windowLines() const
    {
        std::vector<std::string> lines;
        for (const auto& line : platform.systemLog.lines()) {
            // rfind with position 0 matches only at the start of the line. The prefix "[tovra]
            // whisper: " has 17 characters, which is what substr then skips.
            if (line.rfind("[tovra] whisper: ", 0) == 0)
                lines.push_back(line.substr(17));
        }
        return lines;
    }
};

} // namespace

TEST_F(WhisperWindowTest, ShortTakesGetASizedWindowLongTakesAndFilesTheWhole)
{
    ship("scripted-full-window");
    submitTake(5 * 16000);
    submitTake(10 * 16000);
    // Takes of 5 and 10 seconds get 500 and 600 positions. At 12 seconds the take gets the whole
    // window, and so does the file of 5 seconds; neither writes a window line.
    submitTake(12 * 16000);
    submit(std::vector<float>(5 * 16000, 0.01f));
    waitForAnswers(4);
    EXPECT_EQ(answers.done, std::vector<std::string>(4, "salom dunyo"));
    EXPECT_EQ(windowLines(), (std::vector<std::string> { "oyna 500 pozitsiya (5.0s)", "oyna 600 pozitsiya (10.0s)" }));
}

TEST_F(WhisperWindowTest, ALoopingAnswerIsRecognisedAgainWithTheWholeWindow)
{
    ship("looping-full-window");
    submitTake(3 * 16000);
    // The file gives the same looping text but starts with the whole window, so there is nothing
    // larger to try and it adds no line to the log.
    submit(std::vector<float>(3 * 16000, 0.01f));
    waitForAnswers(2);
    // The generated model loops whatever its window; the log shows the second pass.
    EXPECT_EQ(answers.done, std::vector<std::string>(2, "bir ikki bir ikki bir ikki"));
    EXPECT_EQ(windowLines(),
        (std::vector<std::string> { "oyna 500 pozitsiya (3.0s)",
            "500-pozitsiyali oyna javobi shubhali (6 token, 3.0s) — butun oyna bilan qayta tanilmoqda" }));
}

namespace {

// The service with the speech model shipped beside the recognition model.
class WhisperSpeechGateTest : public WhisperServiceTest {
protected:
    // Replaces the base SetUp without calling it, since that one turns detection off. The release
    // in the base TearDown still applies.
    void SetUp() override
    {
        talqo::Prefs::setSpeechDetection(true);
        ship("scripted");
        std::filesystem::copy_file(TALQO_VAD_MODEL, platform.root / "resources/ggml-silero-v6.2.0.bin");
    }

    void submitTake(std::vector<float> samples)
    {
        Whisper::shared().transcribeTake(
            std::move(samples), [this](std::string text) { answers.done.push_back(std::move(text)); },
            [this](float peak) { noSpeech.push_back(peak); },
            [this](std::string message) { answers.failed.push_back(std::move(message)); });
    }

    // Waits for the first answer of the test, of whichever kind. It returns at once when one is
    // already there, so a second take needs a wait of its own.
    void waitForTakeAnswer()
    {
        ASSERT_TRUE(platform.mainLoop.waitUntil(
            [&] { return answers.count() + noSpeech.size() >= 1; }, std::chrono::minutes(5)));
    }

    // The seed is fixed, so repeated calls ask for the same three seconds of pink noise.
    std::vector<float> noise()
    {
        return clips.generated("noise", "-f lavfi -i anoisesrc=color=pink:amplitude=0.2:seed=3:duration=3");
    }

    talqo::test::TempDir dir;
    // Built from dir, so it has to be declared after it.
    talqo::test::SpeechClips clips { dir / "clips" };
    std::vector<float> noSpeech;
};

} // namespace

TEST_F(WhisperSpeechGateTest, ATakeOfNoiseIsNotRecognisedAndTheModelStaysUnloaded)
{
    submitTake(noise());
    waitForTakeAnswer();
    ASSERT_EQ(noSpeech.size(), 1u);
    // The handler receives the detector's highest value for the take, which for this noise must
    // stay at or below 0.35.
    EXPECT_LE(noSpeech.front(), 0.35f);
    EXPECT_TRUE(answers.done.empty());
    EXPECT_EQ(logged(loadLine(0)), 0u) << "nothing to recognise, no model loaded";
}

TEST_F(WhisperSpeechGateTest, ATakeWithSpeechIsRecognised)
{
    const auto speech = clips.spoken("uz", "salom dunyo, bugun havo juda yaxshi");
    // The noise comes first, so the take is accepted for the speech later in it and not for how it
    // begins.
    submitTake(talqo::test::joined({ noise(), speech }));
    waitForTakeAnswer();
    EXPECT_TRUE(noSpeech.empty());
    EXPECT_EQ(answers.done, std::vector<std::string> { "salom dunyo" });
}

TEST_F(WhisperSpeechGateTest, AFileWithoutSpeechIsAnEmptyText)
{
    submit(noise());
    waitForAnswers(1);
    // A file request has no handler for missing speech; the same noise that a take reports
    // separately arrives here as an empty text.
    EXPECT_EQ(answers.done, std::vector<std::string> { "" });
    EXPECT_EQ(logged(loadLine(0)), 0u);
}

TEST_F(WhisperSpeechGateTest, WithDetectionOffNoiseReachesTheModel)
{
    talqo::Prefs::setSpeechDetection(false);
    submitTake(noise());
    waitForTakeAnswer();
    EXPECT_TRUE(noSpeech.empty());
    // The same noise is refused with detection on, so this answer shows what the detector keeps
    // away from the user.
    EXPECT_EQ(answers.done, std::vector<std::string> { "salom dunyo" }) << "the model makes words of noise";
}

TEST_F(WhisperSpeechGateTest, AMissingSpeechModelIsLoggedOnceAndTheWholeTakeIsRecognised)
{
    // SetUp has shipped the speech model, so it is removed before the first take makes the service
    // look for it.
    std::filesystem::remove(platform.root / "resources/ggml-silero-v6.2.0.bin");
    submitTake(noise());
    waitForTakeAnswer();
    submitTake(noise());
    ASSERT_TRUE(platform.mainLoop.waitUntil([&] { return answers.count() >= 2; }, std::chrono::minutes(5)));
    EXPECT_EQ(answers.done, (std::vector<std::string> { "salom dunyo", "salom dunyo" }));
    std::size_t lines = 0;
    // The comparison adds 1 or 0. It looks for part of the line, so the rest of the message may
    // vary, and two takes must still give one line in all.
    for (const auto& line : platform.systemLog.lines())
        lines += line.find("vad XATO: speech model not found") != std::string::npos;
    EXPECT_EQ(lines, 1u);
}

TEST_F(WhisperSpeechGateTest, AStretchEndsInThePauseAfterSpeechAndIsRecognisedAlone)
{
    const auto speech = clips.spoken("uz", "salom dunyo, bugun havo juda yaxshi");
    const auto silence = std::vector<float>(talqo::test::samplesIn(1.0), 0.0f);
    struct Row {
        const char* label;
        std::vector<float> samples;
        bool detection;
        // Where the pause after the first speech begins; 0 when no stretch ends.
        std::size_t pause;
    };
    const Row rows[] = {
        { "speech, a pause, more speech", talqo::test::joined({ speech, silence, speech }), true, speech.size() },
        { "speech closed by silence", talqo::test::joined({ silence, speech, silence }), true,
            silence.size() + speech.size() },
        { "still speaking", speech, true, 0 },
        { "noise", noise(), true, 0 },
        { "detection off", talqo::test::joined({ speech, silence, speech }), false, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Set for each row, because the last one turns detection off and the setting would
        // otherwise carry over.
        talqo::Prefs::setSpeechDetection(row.detection);
        std::optional<Whisper::Stretch> stretch;
        Whisper::shared().transcribeStretch(
            row.samples, "oldingi gap", [&](Whisper::Stretch found) { stretch = std::move(found); },
            [this](std::string message) { answers.failed.push_back(std::move(message)); });
        // A failure ends the wait too, so the assertion after it reports the missing stretch at
        // once instead of after five minutes.
        ASSERT_TRUE(platform.mainLoop.waitUntil(
            [&] { return stretch.has_value() || !answers.failed.empty(); }, std::chrono::minutes(5)));
        ASSERT_TRUE(stretch.has_value());
        if (row.pause > 0) {
            // The speech detector's end of speech is within a few hundredths of a second of the clip's.
            EXPECT_GT(stretch->end, row.pause - talqo::test::samplesIn(0.5)) << stretch->end;
            EXPECT_LE(stretch->end, row.pause + talqo::test::samplesIn(0.3)) << stretch->end;
            EXPECT_EQ(stretch->text, "salom dunyo");
        } else {
            // An end of 0 says that no stretch was closed and the samples are still to be
            // recognised; the empty text goes with it.
            EXPECT_EQ(stretch->end, 0u);
            EXPECT_EQ(stretch->text, "");
        }
    }
    EXPECT_TRUE(answers.failed.empty());
}
