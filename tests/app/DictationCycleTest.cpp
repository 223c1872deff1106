/*
 * Drives `DictationCycle` from hotkey press to delivered text, with the platform, microphone,
 * clipboard, input and recognizer faked and time moved by hand. A test starts a take, feeds
 * samples, stops, then answers the queued recognition job; the answer takes effect once the main
 * loop runs. Results are read from the overlay's timed transcript, the clipboard, the log, the
 * history and the audio left on disk. Exact waits, such as 4999 ms and then 1 ms, pin when cards
 * hide and when the model unloads. A second fixture feeds longer takes, which are recognised in
 * stretches while still being recorded.
 */
#include "app/logic/DictationCycle.h"

#include "FakePlatform.h"
#include "FakeTakePorts.h"
#include "audio/Recorder.h"
#include "core/TovraLog.h"
#include "history/KeptTakes.h"
#include "history/TakeHistory.h"
#include "model/ModelStore.h"
#include "platform/StateFolder.h"
#include "platform/fake/RecordingOverlay.h"
#include "words/WordFiles.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

using namespace talqo;
using namespace std::chrono_literals;

namespace {

// These constants stop before the time. The overlay's transcript adds it, as in " @0.0s", so whole
// lines are built as constant plus time. The hotkey label must match the one the fixture's cycle
// is given; tests that build a cycle with the label "D" spell out their own recording card.
const std::string kRecordingCard = "show('Yozilmoqda\u2026 (yana Ctrl+Alt+D)', rec=1)";
const std::string kConverting = "show('Matnga o'girilmoqda\u2026', rec=0)";
const std::string kSilent = "show('\u26A0\uFE0F Mikrofondan ovoz kelmadi', rec=0)";
const std::string kRefused = "show('Mikrofonga ruxsat yo'q', rec=0)";
const std::string kPasteHint = "show('Matn clipboard'da \u2014 Ctrl+V bosing', rec=0)";
const std::string kTooShort = "show('\u26A0\uFE0F Juda qisqa \u2014 kamida 1 soniya gapiring', rec=0)";
const std::string kNotHeard = "show('\u26A0\uFE0F Ovoz aniqlanmadi \u2014 balandroq gapiring', rec=0)";

// A recognizer whose answers the test gives, on the main loop as the real one does.
class FakeRecognizer final : public Recognizer {
public:
    // Holds whole takes and the rests of takes alike, so `answer`, `failWith` and `hearNobody`
    // serve both. What tells them apart is `prompt`: empty for `transcribe`, set for
    // `transcribeRest`, even if the text is "".
    struct Job {
        std::vector<float> samples;
        Handler done;
        NoSpeech noSpeech;
        Handler fail;
        // Set for the rest of a take whose stretches were recognised: their text.
        std::optional<std::string> prompt;
    };
    // Queued apart from `jobs`, so a test can answer a stretch while an earlier take is still
    // waiting, in either order. A stretch has no no-speech handler; having found no pause is
    // reported as an end of 0.
    struct StretchJob {
        std::vector<float> samples;
        std::string prompt;
        StretchDone done;
        Handler fail;
    };

    void transcribe(std::vector<float> samples, Handler done, NoSpeech noSpeech, Handler fail) override
    {
        // The trailing `{}` leaves the prompt without a value, which tests read as a whole take
        // sent without stretch text.
        jobs.push_back(Job { std::move(samples), std::move(done), std::move(noSpeech), std::move(fail), {} });
    }
    void transcribeRest(
        std::vector<float> samples, std::string prompt, Handler done, NoSpeech noSpeech, Handler fail) override
    {
        jobs.push_back(
            Job { std::move(samples), std::move(done), std::move(noSpeech), std::move(fail), std::move(prompt) });
    }
    void transcribeStretch(std::vector<float> samples, std::string prompt, StretchDone done, Handler fail) override
    {
        stretches.push_back(StretchJob { std::move(samples), std::move(prompt), std::move(done), std::move(fail) });
    }
    // Neither handler is called, so a trial started here would get no answer.
    void tryModel(std::string, TrialDone, Handler) override { }
    void unload() override { ++unloads; }
    void prepare() override { ++prepares; }
    // Counts the call and leaves both queues alone. That lets a test cancel a take and still
    // deliver its late answer, to show that the cycle drops it.
    void abandonTakes() override { ++abandons; }
    void transcribeFile(std::vector<float>, Handler, Handler, Progress) override
    {
        ADD_FAILURE() << "the cycle recognises takes, not files";
    }
    // Drops the waiting jobs without calling their handlers. Stretch jobs stay queued.
    void releaseNow() override { jobs.clear(); }

    // Answers the oldest waiting job.
    void answer(const std::string& text) { post(&Job::done, text); }
    void failWith(const std::string& message) { post(&Job::fail, message); }
    // The handler is copied out before the pop because the pop destroys the job that holds it. The
    // call is posted, not made here, so it runs when the test next lets the main loop work. The
    // ASSERT returns from this helper alone; the calling test goes on.
    void hearNobody(float peakProbability)
    {
        ASSERT_FALSE(jobs.empty());
        NoSpeech chosen = jobs.front().noSpeech;
        jobs.pop_front();
        installed<MainLoop>().post([chosen, peakProbability] { chosen(peakProbability); });
    }

    // Answers the oldest stretch job: the stretch ends at end (0: no pause yet).
    void finishStretch(std::size_t end, const std::string& text)
    {
        ASSERT_FALSE(stretches.empty());
        StretchDone chosen = stretches.front().done;
        stretches.pop_front();
        installed<MainLoop>().post([chosen, end, text] { chosen(Stretch { end, text }); });
    }
    void failStretch(const std::string& message)
    {
        ASSERT_FALSE(stretches.empty());
        Handler chosen = stretches.front().fail;
        stretches.pop_front();
        installed<MainLoop>().post([chosen, message] { chosen(message); });
    }

    // Answered from the front, so the oldest job comes first. A job joins within the cycle's own
    // call, which is why tests can check the queue right after a stop without running the loop.
    std::deque<Job> jobs;
    std::deque<StretchJob> stretches;
    // Plain call counters. Tests compare them to show when the model is released, when its loading
    // is asked for and when running recognitions are given up.
    int unloads = 0;
    int prepares = 0;
    int abandons = 0;

private:
    // The member pointer picks which handler of the front job gets the text: `&Job::done` for an
    // answer, `&Job::fail` for a failure. The other handlers go away with the popped job.
    void post(Handler Job::*handler, const std::string& text)
    {
        ASSERT_FALSE(jobs.empty());
        Handler chosen = jobs.front().*handler;
        jobs.pop_front();
        installed<MainLoop>().post([chosen, text] { chosen(text); });
    }
};

// Presses the hotkey to start, and lets the recorder's answer, which its
// worker posts, arrive on the main loop.
void pressToStart(DictationCycle& cycle, test::FakePlatform& platform)
{
    // Matches the line up to "ok=", so a refused start counts as an answer too.
    const auto answers = [&platform] {
        const auto& lines = platform.systemLog.lines();
        return std::count_if(lines.begin(), lines.end(),
            [](const std::string& line) { return line.rfind("[tovra] record start ok=", 0) == 0; });
    };
    // Counted before the press because one test may start several takes on the same log. Merely
    // looking for a start line would be satisfied by an earlier take, and the wait would end too
    // soon.
    const auto before = answers();
    cycle.press();
    ASSERT_TRUE(platform.mainLoop.waitUntil([&] { return answers() > before; }));
}

std::vector<float> constant(std::size_t count, float value)
{
    // Parentheses ask for `count` copies of `value`; braces would select the constructor that
    // takes a list of elements.
    return std::vector<float>(count, value);
}

// Every port the cycle reaches, faked; a model file in the download folder.
// The take's ports come first, so they outlive everything that uses them.
class DictationCycleTest : public ::testing::Test, protected test::FakeTakePorts {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(platform.home());
        // At 16000 mono samples a second, sample counts turn into times directly: 16000 is 1.0 s,
        // 8000 is 0.5 s. The tests also rely on the recognizer getting as many samples as were
        // delivered.
        capture.format = AudioFormat { 16000.0, 1 };
        putModel();
    }

    // Tests that build a new platform for each row call this again after making its home
    // directory. The content does not matter, since the recognizer is faked; the tests turn on the
    // file being there or gone.
    void putModel()
    {
        std::filesystem::create_directories(ModelStore::downloadedPath().parent_path());
        std::ofstream(ModelStore::downloadedPath()) << "model";
    }

    // Press, the microphone hears samples, press again.
    void dictate(const std::vector<float>& samples)
    {
        // On return the take is stopped but not answered. A take with sound has its job in the
        // recognizer's queue, while a silent one has none. The caller then answers the job and
        // calls `settle()`. A failed ASSERT in here leaves this helper, not the test.
        pressToStart(*cycle, platform);
        ASSERT_TRUE(recorder.isRecording());
        // An empty vector stands for a microphone that delivers nothing at all, which is a
        // different case from delivering zeros.
        if (!samples.empty()) {
            ASSERT_TRUE(capture.deliver(samples));
        }
        cycle->toggle();
    }

    // Runs the main loop's due work, such as answers and insertion steps.
    void settle() { platform.mainLoop.runPending(); }

    // The cycle's own lines in the private log file; the inserter's are left out.
    std::vector<std::string> cycleLog() const
    {
        std::vector<std::string> lines;
        std::istringstream file(test::readFile(TovraLog::filePath()));
        // The timestamp takes 20 characters and the space one more, hence 21. `substr` throws if a
        // line is shorter than that, so this relies on every line in the file carrying the
        // timestamp.
        for (std::string line; std::getline(file, line);) {
            // After the timestamp, 2025-03-01T08:15:42Z and a space.
            const std::string message = line.substr(21);
            // Tests index into the result. A take that is started and stopped gives "toggle
            // fired", "record start", "toggle fired", "stopped" at 0 to 3, with the outcome after
            // them. Adding a prefix here would shift those positions.
            for (const char* prefix :
                { "toggle fired", "record start", "stopped", "XATO", "transcription XATO", "natija" }) {
                // `rfind` with position 0 can match at the start alone, so this is a starts-with
                // test. That is why "transcription XATO" needs its own entry beside "XATO".
                if (message.rfind(prefix, 0) == 0) {
                    lines.push_back(message);
                    break;
                }
            }
        }
        return lines;
    }

    // The order of these members matters. The overlay is built on the platform's main loop, and
    // the cycle is given the recorder, the overlay and the recognizer. Members are destroyed in
    // reverse, so the cycle goes first, while what it uses still exists.
    test::FakePlatform platform;
    RecordingOverlay overlay { platform.mainLoop };
    FakeRecognizer recognizer;
    int downloadWindowShown = 0;
    Recorder recorder;
    // Held by pointer so that a test can destroy the cycle early and see what its timers and
    // pending answers do afterwards.
    std::unique_ptr<DictationCycle> cycle = std::make_unique<DictationCycle>(
        recorder, overlay, [] { return std::string("Ctrl+Alt+D"); }, [this] { ++downloadWindowShown; }, recognizer);
};

using Lines = std::vector<std::string>;

// The takes whose audio is still kept on disk.
std::size_t keptFiles()
{
    // With an error code given, a folder that does not exist yields an empty range instead of an
    // exception, so the count is 0 before anything was kept. Files with another extension are not
    // counted.
    std::error_code error;
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(StateFolder::path(), error))
        count += entry.path().extension() == ".wav";
    return count;
}

} // namespace

// The press is logged before the model is looked for, so one log line appears. Nothing after that
// check may happen: the capture port sees no event and no card is shown.
TEST_F(DictationCycleTest, MissingModelOpensTheDownloadWindowAndStartsNothing)
{
    std::filesystem::remove(ModelStore::downloadedPath());
    cycle->toggle();
    EXPECT_EQ(downloadWindowShown, 1);
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(capture.events(), "");
    EXPECT_EQ(overlay.transcript(), "");
    EXPECT_EQ(cycleLog(), Lines { "toggle fired, isRecording=false" });
}

// The model check comes before the stop, so a press that would end the take opens the download
// window instead and leaves the microphone running. Once the file is back, the next press stops
// the same take. The overlay shows two cards, not three: the press in between changed nothing.
TEST_F(DictationCycleTest, ModelRemovedDuringARecordingOpensTheDownloadWindowAndTheTakeGoesOn)
{
    pressToStart(*cycle, platform);
    std::filesystem::remove(ModelStore::downloadedPath());
    cycle->toggle();
    EXPECT_EQ(downloadWindowShown, 1);
    EXPECT_TRUE(recorder.isRecording());
    EXPECT_TRUE(recognizer.jobs.empty());

    putModel();
    ASSERT_TRUE(capture.deliver(constant(16000, 0.2f)));
    cycle->toggle();
    EXPECT_FALSE(recorder.isRecording());
    ASSERT_EQ(recognizer.jobs.size(), 1u);
    EXPECT_EQ(recognizer.jobs.front().samples.size(), 16000u);
    EXPECT_EQ(overlay.transcript(), kRecordingCard + " @0.0s\n" + kConverting + " @0.0s\n");
}

TEST_F(DictationCycleTest, CaptureThatBeginsShowsTheRecordingCardUntilTheStop)
{
    pressToStart(*cycle, platform);
    EXPECT_TRUE(recorder.isRecording());
    // A minute is far longer than any card with a hide timer stays up, so a transcript without
    // "hide" shows that the recording card has no timer.
    platform.mainLoop.advance(60s);
    EXPECT_EQ(overlay.transcript(), kRecordingCard + " @0.0s\n");
    EXPECT_EQ(cycleLog(), (Lines { "toggle fired, isRecording=false", "record start ok=true" }));

    ASSERT_TRUE(capture.deliver(constant(1600, 0.1f)));
    cycle->toggle();
    EXPECT_EQ(overlay.calls().back(), kConverting + " @60.0s");
    EXPECT_EQ(cycleLog().at(2), "toggle fired, isRecording=true");
}

// Covers both ways a start can fail: permission is withheld, or the stream does not open although
// permission is there. Both end in the same card, hidden 1.5 s later, and the model is not asked
// to load.
TEST_F(DictationCycleTest, CaptureRefusedOrFailedShowsNoPermissionForOneAndAHalfSeconds)
{
    struct Row {
        const char* label;
        MicrophoneAuthorization status;
        bool startSucceeds;
        bool answer;
    };
    // `answer` matters in the `notDetermined` rows alone, where the question is put.
    // `startSucceeds` is true in the refused rows, so a failure there can come from the permission
    // alone.
    const Row rows[] = {
        { "denied", MicrophoneAuthorization::denied, true, false },
        { "restricted", MicrophoneAuthorization::restricted, true, false },
        { "asked and refused", MicrophoneAuthorization::notDetermined, true, false },
        { "asked, granted, stream fails", MicrophoneAuthorization::notDetermined, false, true },
        { "authorised, stream fails", MicrophoneAuthorization::authorized, false, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // A new platform for each row starts the virtual clock at zero and gives an empty system
        // log, so expected times begin at 0.0 s. The microphone fakes belong to the fixture and
        // are shared, so each row sets their state again.
        test::FakePlatform fresh;
        std::filesystem::create_directories(fresh.home());
        putModel();
        access.setStatus(row.status);
        capture.startSucceeds = row.startSucceeds;
        RecordingOverlay rowOverlay { fresh.mainLoop };
        Recorder rowRecorder;
        DictationCycle rowCycle(
            rowRecorder, rowOverlay, [] { return std::string("D"); }, [] {}, recognizer);

        // `pressToStart` would wait for the start line here, but in the asking rows that line
        // cannot come until the question is answered below.
        rowCycle.toggle();
        if (row.status == MicrophoneAuthorization::notDetermined) {
            ASSERT_TRUE(fresh.mainLoop.waitUntil([&] { return access.asked(); }));
            EXPECT_EQ(rowOverlay.transcript(), "") << "nothing before the answer";
            ASSERT_TRUE(access.answer(row.answer));
        }
        ASSERT_TRUE(
            fresh.mainLoop.waitUntil([&] { return fresh.systemLog.contains("[tovra] record start ok=false"); }));
        // One millisecond short of 1.5 s the card must still be up; the next millisecond takes it
        // away. Together the two steps fix the limit from both sides.
        fresh.mainLoop.advance(1499ms);
        EXPECT_TRUE(rowOverlay.visible());
        fresh.mainLoop.advance(1ms);
        EXPECT_EQ(rowOverlay.transcript(), kRefused + " @0.0s\nhide @1.5s\n");
        EXPECT_FALSE(rowRecorder.isRecording());
        EXPECT_TRUE(fresh.systemLog.contains("[tovra] record start ok=false"));
        // The recognizer is shared by all rows, so a load asked for in an earlier row would show
        // up here too.
        EXPECT_EQ(recognizer.prepares, 0) << "no take, no model";
    }
}

// The answer alone shows no card within its own call's checks; the test runs the main loop until
// the overlay becomes visible. By then the recorder must already be recording, and the card is the
// usual one.
TEST_F(DictationCycleTest, QuestionAnsweredYesShowsTheRecordingCardOnTheMainLoop)
{
    access.setStatus(MicrophoneAuthorization::notDetermined);
    cycle->toggle();
    ASSERT_TRUE(platform.mainLoop.waitUntil([&] { return access.asked(); }));
    EXPECT_EQ(overlay.transcript(), "");
    ASSERT_TRUE(access.answer(true));
    ASSERT_TRUE(platform.mainLoop.waitUntil([&] { return overlay.visible(); }));
    EXPECT_TRUE(recorder.isRecording());
    EXPECT_EQ(overlay.transcript(), kRecordingCard + " @0.0s\n");
}

// A peak under 0.0005 counts as silence, so no job is queued. The warning hides after 5 s. The
// unload is counted from the stop at 2 s: the waits of 5 s and 174 s reach 179 s with no unload,
// and one second more makes 180.
TEST_F(DictationCycleTest, SilentTakeIsNotRecognisedWarnsForFiveSecondsAndArmsTheIdleUnload)
{
    struct Row {
        const char* label;
        std::vector<float> samples;
        const char* stopped;
        const char* peak;
    };
    // The same peak appears in two notations: five fixed decimals in the "stopped" line and a
    // short form in the warning, so 0.00009 is also "9e-05". Seconds are rounded to one decimal:
    // 4000 samples are 0.25 s and print as 0.2. The hum is negative to show that the peak is taken
    // from the absolute value.
    const Row rows[] = {
        { "no samples", {}, "stopped, samples=0 (0.0s) peak=0.00000 rms=0.00000", "0.0" },
        { "digital silence", constant(16000, 0.0f), "stopped, samples=16000 (1.0s) peak=0.00000 rms=0.00000", "0.0" },
        { "faint hum", constant(8000, -0.00031f), "stopped, samples=8000 (0.5s) peak=0.00031 rms=0.00031", "0.00031" },
        { "below 0.0001", constant(4000, 0.00009f), "stopped, samples=4000 (0.2s) peak=0.00009 rms=0.00009", "9e-05" },
        { "just under the limit", constant(100, 0.00049f), "stopped, samples=100 (0.0s) peak=0.00049 rms=0.00049",
            "0.00049" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        test::FakePlatform fresh;
        std::filesystem::create_directories(fresh.home());
        putModel();
        RecordingOverlay rowOverlay { fresh.mainLoop };
        FakeRecognizer rowRecognizer;
        Recorder rowRecorder;
        DictationCycle rowCycle(
            rowRecorder, rowOverlay, [] { return std::string("D"); }, [] {}, rowRecognizer);

        pressToStart(rowCycle, fresh);
        if (!row.samples.empty()) {
            ASSERT_TRUE(capture.deliver(row.samples));
        }
        fresh.mainLoop.advance(2s);
        rowCycle.toggle();
        fresh.mainLoop.advance(4999ms);
        EXPECT_TRUE(rowOverlay.visible());
        fresh.mainLoop.advance(1ms);
        EXPECT_EQ(rowOverlay.transcript(),
            "show('Yozilmoqda\u2026 (yana D)', rec=1) @0.0s\n" + kSilent + " @2.0s\nhide @7.0s\n");
        EXPECT_TRUE(rowRecognizer.jobs.empty());
        EXPECT_TRUE(fresh.systemLog.contains(std::string("[tovra] ") + row.stopped));
        EXPECT_TRUE(fresh.systemLog.contains("[tovra] XATO: mikrofondan ovoz kelmadi (peak=" + std::string(row.peak)
            + ") \u2014 transkripsiya o'tkazib yuborildi"));

        fresh.mainLoop.advance(174s);
        EXPECT_EQ(rowRecognizer.unloads, 0);
        fresh.mainLoop.advance(1s);
        EXPECT_EQ(rowRecognizer.unloads, 1) << "180 s after the stop";
    }
}

TEST_F(DictationCycleTest, StopLogsTheTakeAndSendsNormalisedSamplesToTheRecognizer)
{
    std::vector<float> samples = constant(24000, 0.25f);
    samples[100] = -0.5f;
    dictate(samples);

    ASSERT_EQ(recognizer.jobs.size(), 1u);
    const std::vector<float>& sent = recognizer.jobs.front().samples;
    ASSERT_EQ(sent.size(), 24000u);
    EXPECT_FLOAT_EQ(sent[100], -0.95f);
    EXPECT_FLOAT_EQ(sent[0], 0.475f);
    EXPECT_EQ(cycleLog().at(3), "stopped, samples=24000 (1.5s) peak=0.50000 rms=0.25002");
    EXPECT_EQ(overlay.transcript(), kRecordingCard + " @0.0s\n" + kConverting + " @0.0s\n");
}

// Counterpart of the 0.00049 row among the silent takes: the comparison is strict, so a peak of
// exactly 0.0005 goes to the recognizer.
TEST_F(DictationCycleTest, PeakAtTheLimitIsNotSilence)
{
    dictate(constant(100, 0.0005f));
    EXPECT_EQ(recognizer.jobs.size(), 1u);
}

// Follows a recognised take to each of its endings. Text goes to the clipboard whether or not it
// could be typed. An empty result leaves the old clipboard text alone and shows one of two
// warnings, chosen by the length of the take.
TEST_F(DictationCycleTest, ResultOutcomes)
{
    struct Row {
        const char* label;
        std::size_t samples;
        const char* text;
        bool trusted;
        // What follows the converting card, with the virtual time.
        std::string overlay;
        std::optional<std::string> clipboard;
        int prompts;
    };
    // The split lies at 0.5 s, or 8000 samples: 7999 gives "too short" and 8000 gives "not heard".
    // In the row that is not inserted, the converting card is hidden first, then the paste hint
    // comes up and stays for 4 s.
    const Row rows[] = {
        { "inserted", 16000, "salom dunyo", true, "hide @0.0s\n", "salom dunyo", 0 },
        { "not inserted", 16000, "salom dunyo", false, "hide @0.0s\n" + kPasteHint + " @0.0s\nhide @4.0s\n",
            "salom dunyo", 1 },
        { "empty, 0.4 s", 6400, "", true, kTooShort + " @0.0s\nhide @3.5s\n", "eski", 0 },
        { "empty, one sample short of 0.5 s", 7999, "", true, kTooShort + " @0.0s\nhide @3.5s\n", "eski", 0 },
        { "empty, 0.5 s", 8000, "", true, kNotHeard + " @0.0s\nhide @3.5s\n", "eski", 0 },
        { "empty, 0.6 s", 9600, "", true, kNotHeard + " @0.0s\nhide @3.5s\n", "eski", 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        test::FakePlatform fresh;
        std::filesystem::create_directories(fresh.home());
        putModel();
        clipboard.setText("eski");
        // The permission flag and the prompt count live in the fixture, so a row would otherwise
        // start with what the row before left behind.
        trust.trusted = row.trusted;
        trust.prompts = 0;
        RecordingOverlay rowOverlay { fresh.mainLoop };
        FakeRecognizer rowRecognizer;
        Recorder rowRecorder;
        DictationCycle rowCycle(
            rowRecorder, rowOverlay, [] { return std::string("D"); }, [] {}, rowRecognizer);

        pressToStart(rowCycle, fresh);
        ASSERT_TRUE(capture.deliver(constant(row.samples, 0.3f)));
        rowCycle.toggle();
        rowRecognizer.answer(row.text);
        // Runs the posted answer without moving the clock, which is why the expected lines carry
        // 0.0 s and why the clipboard can be checked before any card has timed out.
        fresh.mainLoop.runPending();
        EXPECT_EQ(clipboard.text(), row.clipboard);
        fresh.mainLoop.advance(10s);
        EXPECT_EQ(rowOverlay.transcript(),
            "show('Yozilmoqda\u2026 (yana D)', rec=1) @0.0s\n" + kConverting + " @0.0s\n" + row.overlay);
        EXPECT_FALSE(rowOverlay.visible());
        EXPECT_EQ(trust.prompts, row.prompts);

        // The 10 s above and these 169 s make 179 since the result, so the unload must still be
        // pending.
        fresh.mainLoop.advance(169s);
        EXPECT_EQ(rowRecognizer.unloads, 0);
        fresh.mainLoop.advance(1s);
        EXPECT_EQ(rowRecognizer.unloads, 1) << "idle unload 180 s after the result";
    }
}

// The system log is kept by the journal and readable by others: it gets the
// outcome of a take, never its words, which stay in the private log file.
TEST_F(DictationCycleTest, TheTextOfATakeReachesTheLogFileButNeverTheSystemLog)
{
    const std::string secret = "maxfiy gap";
    // Both deliveries are tried, because the text takes a different way when it cannot be typed
    // and either could log it.
    for (const bool trusted : { true, false }) {
        SCOPED_TRACE(trusted ? "typed" : "left on the clipboard");
        trust.trusted = trusted;
        dictate(constant(16000, 0.3f));
        recognizer.answer(secret);
        settle();
        platform.mainLoop.advance(5s);
        EXPECT_EQ(clipboard.text(), secret);
    }
    // Copying a text from the history handles the words as well, so it is held to the same rule
    // before the system log is searched.
    cycle->copy(secret);
    for (const std::string& line : platform.systemLog.lines())
        EXPECT_EQ(line.find("maxfiy"), std::string::npos) << line;
    // The system log gets an ellipsis in place of the words, but keeps the length, here 10
    // characters, and the seconds.
    EXPECT_TRUE(platform.systemLog.contains("[tovra] natija: '\u2026' len=10 audio=1.0s"));
    const Lines inFile = cycleLog();
    // Two takes give two lines. The copy must not add a third.
    EXPECT_EQ(std::count(inFile.begin(), inFile.end(), "natija: 'maxfiy gap' len=10 audio=1.0s"), 2);
}

// The script is applied before the text is delivered, so clipboard and log agree. The logged
// length is that of the converted text: "o'" becomes one Cyrillic letter, which makes it 22
// characters and not 23.
TEST_F(DictationCycleTest, TheChosenScriptReachesTheClipboardTheInsertionAndTheLog)
{
    platform.settings.rawSet("text.script", std::string("cyrillic"));
    dictate(constant(16000, 0.3f));
    recognizer.answer("salom dunyo, o'zbek tili");
    settle();
    EXPECT_EQ(clipboard.text(), "салом дунё, ўзбек тили");
    EXPECT_EQ(cycleLog().back(), "natija: 'салом дунё, ўзбек тили' len=22 audio=1.0s");

    // Latin is normalised unless the setting says otherwise.
    platform.settings.rawSet("text.script", std::string("lotin"));
    for (const bool normalize : { true, false }) {
        platform.settings.rawSet("text.normalize", normalize);
        dictate(constant(16000, 0.3f));
        recognizer.answer("o'zbek tili");
        settle();
        // With the setting on, the plain apostrophe becomes U+02BB. With it off, the text stays as
        // the recognizer gave it.
        EXPECT_EQ(clipboard.text(), normalize ? "o\u02BBzbek tili" : "o'zbek tili");
    }
}

TEST_F(DictationCycleTest, ResultLineCountsUserPerceivedCharactersAndTheTakesSeconds)
{
    struct Row {
        const char* label;
        std::size_t samples;
        std::string text;
        std::string line;
    };
    const Row rows[] = {
        { "plain", 16000, "salom", "natija: 'salom' len=5 audio=1.0s" },
        { "modifier letter and emoji with skin tone", 40800, "g\u02BBalaba \U0001F44D\U0001F3FD",
            "natija: 'g\u02BBalaba \U0001F44D\U0001F3FD' len=9 audio=2.5s" },
        { "combining mark", 1000, "e\u0301", "natija: 'e\u0301' len=1 audio=0.1s" },
        { "empty", 12345, "", "natija: '' len=0 audio=0.8s" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        dictate(constant(row.samples, 0.3f));
        recognizer.answer(row.text);
        settle();
        EXPECT_EQ(cycleLog().back(), row.line);
    }
}

// The failure comes at 1 s, so the warning hides at 4.5 s. No unload is pending from an earlier
// take here, so the failure has to arm one, or the loaded model would stay in memory.
TEST_F(DictationCycleTest, RecognitionFailureWarnsForThreeAndAHalfSecondsAndArmsTheIdleUnload)
{
    dictate(constant(16000, 0.3f));
    platform.mainLoop.advance(1s);
    recognizer.failWith("Model fayli topilmadi");
    settle();
    platform.mainLoop.advance(3499ms);
    EXPECT_TRUE(overlay.visible());
    platform.mainLoop.advance(1ms);
    EXPECT_EQ(overlay.transcript(),
        kRecordingCard + " @0.0s\n" + kConverting
            + " @0.0s\nshow('\u26A0\uFE0F Model fayli topilmadi \u2014 menyuda \u00ABQayta tanish\u00BB', rec=0) "
              "@1.0s\nhide @4.5s\n");
    EXPECT_EQ(cycleLog().back(), "transcription XATO: Model fayli topilmadi");
    EXPECT_EQ(clipboard.text(), std::nullopt);

    // These 175 s and the 3.5 s before make 178.5 s since the failure, still under 180. The next 5
    // s pass the limit.
    platform.mainLoop.advance(175s);
    EXPECT_EQ(recognizer.unloads, 0);
    platform.mainLoop.advance(5s);
    EXPECT_EQ(recognizer.unloads, 1) << "the model loaded for the take is released 180 s after the failure";
    platform.mainLoop.advance(600s);
    EXPECT_EQ(recognizer.unloads, 1);
    EXPECT_EQ(platform.mainLoop.activeTimers(), 0u);
}

// Loading is asked for at the start, so it can run while the user speaks. The stop must not ask a
// second time.
TEST_F(DictationCycleTest, TheModelStartsLoadingWhenTheRecordingBegins)
{
    pressToStart(*cycle, platform);
    EXPECT_EQ(recognizer.prepares, 1) << "asked as the recording card shows, before any stop press";
    EXPECT_TRUE(recognizer.jobs.empty());
    ASSERT_TRUE(capture.deliver(constant(16000, 0.3f)));
    cycle->toggle();
    EXPECT_EQ(recognizer.prepares, 1);
    EXPECT_EQ(recognizer.jobs.size(), 1u);
}

// The first take arms an unload for 180 s. The second is answered at 101 s with no speech, which
// has to move the unload to 281 s: nothing at 280 s, one unload a second later. The probability is
// logged with two decimals, 0.123 as 0.12.
TEST_F(DictationCycleTest, TakeWithoutSpeechInsertsNothingWarnsForFiveSecondsAndReArmsTheIdleUnload)
{
    dictate(constant(16000, 0.3f));
    recognizer.answer("bir");
    settle();
    platform.mainLoop.advance(100s);
    clipboard.clear();
    // Taken after the first take, which did type. Comparing with this record shows whether the
    // second take added any keys.
    const std::string typedBefore = input.actions();

    dictate(constant(32000, 0.2f));
    platform.mainLoop.advance(1s);
    recognizer.hearNobody(0.123f);
    settle();
    EXPECT_EQ(cycleLog().back(), "XATO: nutq eshitilmadi (vad peak=0.12) \u2014 transkripsiya o'tkazib yuborildi");
    EXPECT_EQ(clipboard.text(), std::nullopt);
    EXPECT_EQ(input.actions(), typedBefore) << "nothing typed or pasted";
    platform.mainLoop.advance(4999ms);
    EXPECT_TRUE(overlay.visible());
    platform.mainLoop.advance(1ms);
    EXPECT_FALSE(overlay.visible());
    EXPECT_NE(overlay.transcript().find("show('\u26A0\uFE0F Nutq eshitilmadi', rec=0) @101.0s\nhide @106.0s\n"),
        std::string::npos)
        << overlay.transcript();

    platform.mainLoop.advance(174s);
    EXPECT_EQ(recognizer.unloads, 0) << "the take without speech moved the unload";
    platform.mainLoop.advance(1s);
    EXPECT_EQ(recognizer.unloads, 1) << "180 s after the answer";
}

// A failure does not push back an unload that is already armed. The first result set it for 180 s;
// the failure at 100 s leaves it there, so 80 s later it fires. A result or a silent take would
// have moved it.
TEST_F(DictationCycleTest, FailureKeepsAnIdleUnloadArmedByAnEarlierDictation)
{
    dictate(constant(16000, 0.3f));
    recognizer.answer("bir");
    settle();
    platform.mainLoop.advance(100s);
    dictate(constant(16000, 0.3f));
    recognizer.failWith("Model yuklanmadi (kod 3)");
    settle();
    platform.mainLoop.advance(80s);
    EXPECT_EQ(recognizer.unloads, 1) << "the first result's timer still fires at 180 s";
}

// The silent take at 100 s moves the unload from 180 s to 280 s. After it has fired, 600 idle
// seconds bring no second one; it takes another result to arm it again.
TEST_F(DictationCycleTest, EachResultReArmsTheIdleUnload)
{
    dictate(constant(16000, 0.3f));
    recognizer.answer("bir");
    settle();
    platform.mainLoop.advance(100s);
    dictate({});
    platform.mainLoop.advance(179s);
    EXPECT_EQ(recognizer.unloads, 0) << "the silent take moved the unload";
    platform.mainLoop.advance(1s);
    EXPECT_EQ(recognizer.unloads, 1);
    platform.mainLoop.advance(600s);
    EXPECT_EQ(recognizer.unloads, 1) << "one-shot";

    dictate(constant(16000, 0.3f));
    recognizer.answer("ikki");
    settle();
    platform.mainLoop.advance(180s);
    EXPECT_EQ(recognizer.unloads, 2) << "armed again after the unload";
}

// The unload set by the first result falls due at 180 s, in the middle of a recording that runs
// from 170 s to 190 s, and must not happen then. The second result, at 190 s, starts a full 180 s
// anew.
TEST_F(DictationCycleTest, TheIdleUnloadWaitsWhileATakeIsRecorded)
{
    dictate(constant(16000, 0.3f));
    recognizer.answer("bir");
    settle();
    platform.mainLoop.advance(170s);
    pressToStart(*cycle, platform);
    ASSERT_TRUE(recorder.isRecording());
    platform.mainLoop.advance(20s);
    EXPECT_EQ(recognizer.unloads, 0) << "not under a take being recorded";
    ASSERT_TRUE(capture.deliver(constant(16000, 0.3f)));
    cycle->toggle();
    recognizer.answer("ikki");
    settle();
    platform.mainLoop.advance(179s);
    EXPECT_EQ(recognizer.unloads, 0);
    platform.mainLoop.advance(1s);
    EXPECT_EQ(recognizer.unloads, 1) << "180 s after the take's result";
}

// A take can be recorded while the one before is still being recognised. The first result is
// inserted at once and hides whatever card is up, here the second take's recording card, while the
// recorder keeps running. The second take is then stopped and delivered as usual.
TEST_F(DictationCycleTest, PressDuringARecognitionStartsANewTakeAndTheResultTakesTheCardAway)
{
    dictate(constant(16000, 0.3f));
    platform.mainLoop.advance(1s);
    pressToStart(*cycle, platform);
    EXPECT_TRUE(recorder.isRecording());
    recognizer.answer("birinchi");
    settle();
    EXPECT_TRUE(recorder.isRecording()) << "the second take goes on";
    EXPECT_EQ(clipboard.text(), "birinchi");
    EXPECT_NE(input.actions().find("down(ctrl+v)"), std::string::npos);
    EXPECT_EQ(overlay.transcript(),
        kRecordingCard + " @0.0s\n" + kConverting + " @0.0s\n" + kRecordingCard + " @1.0s\nhide @1.0s\n");

    ASSERT_TRUE(capture.deliver(constant(16000, 0.3f)));
    cycle->toggle();
    recognizer.answer("ikkinchi");
    settle();
    EXPECT_EQ(clipboard.text(), "ikkinchi");
}

// A compositor that gives every window it maps the keyboard has given it to
// the panel: the keys would land there unless the panel has gone first.
TEST_F(DictationCycleTest, ThePanelIsOffTheScreenBeforeThePasteKeysAreSent)
{
    class PanelAtPaste final : public SyntheticInput {
    public:
        explicit PanelAtPaste(const RecordingOverlay& overlay)
            : m_overlay(overlay)
        {
        }
        bool modifiersHeld() override { return false; }
        // Notes whether the panel is visible at the very moment the keys would go out, then
        // reports success at once. Looking at the overlay after the take could not tell which came
        // first.
        void paste(PasteKeys, PasteDone done) override
        {
            shownAtPaste.push_back(m_overlay.visible());
            done(PasteChord { true, true });
        }
        std::unique_ptr<TypingSession> beginTyping() override { return nullptr; }
        void focusedWindowClass(WindowFound found) override { found(std::nullopt); }

        std::vector<bool> shownAtPaste;

    private:
        const RecordingOverlay& m_overlay;
    };
    PanelAtPaste panelWatch(overlay);
    // Installed before the take, so the paste reaches this watcher and not the fixture's own input
    // fake.
    Install<SyntheticInput> installWatch { panelWatch };

    dictate(constant(16000, 0.3f));
    recognizer.answer("salom");
    settle();
    // One entry means one paste, and `false` means the card was already hidden when it was made.
    EXPECT_EQ(panelWatch.shownAtPaste, std::vector<bool> { false });
    EXPECT_EQ(overlay.transcript(), kRecordingCard + " @0.0s\n" + kConverting + " @0.0s\nhide @0.0s\n");
}

// What the window got: the clipboard's text at each paste chord.
class PasteWatch final : public SyntheticInput {
public:
    explicit PasteWatch(const FakeClipboard& clipboard)
        : m_clipboard(clipboard)
    {
    }
    bool modifiersHeld() override { return false; }
    void paste(PasteKeys, PasteDone done) override
    {
        // The text is read inside the call because the clipboard can hold something else a moment
        // later. A paste may carry an added space or lack a line break, while the clipboard ends
        // up with the take as dictated.
        pasted.push_back(m_clipboard.text().value_or("(none)"));
        done(PasteChord { true, true });
    }
    std::unique_ptr<TypingSession> beginTyping() override { return nullptr; }
    void focusedWindowClass(WindowFound found) override { found(window); }

    // What the cycle is told about the focused window. Without a value the window is unknown.
    std::optional<WindowClass> window;
    std::vector<std::string> pasted;

private:
    const FakeClipboard& m_clipboard;
};

// The user's replacement turns "TATU" into the full name, and the spoken "vergul" and "nuqta"
// become a comma and a full stop without a space before them. The finished text, 62 characters
// long, must be the same in the paste, the clipboard, the log and the history.
TEST_F(DictationCycleTest, TheUsersWordsReachTheClipboardTheWindowTheHistoryAndTheLog)
{
    PasteWatch watch(clipboard);
    Install<SyntheticInput> installWatch { watch };
    ASSERT_EQ(WordFiles::saveReplacements({ { "TATU", "Toshkent axborot texnologiyalari universiteti" } }), "");
    platform.settings.setBoolean("text.spokenCommands", true);
    const std::string expected = "Toshkent axborot texnologiyalari universiteti talabasi, salom.";

    dictate(constant(16000, 0.3f));
    recognizer.answer("TATU talabasi vergul salom nuqta");
    settle();
    EXPECT_EQ(watch.pasted, std::vector<std::string> { expected });
    EXPECT_EQ(clipboard.text(), expected);
    EXPECT_EQ(cycleLog().back(), "natija: '" + expected + "' len=62 audio=1.0s");
    const std::vector<HistoryEntry> history = TakeHistory::load();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].text, expected);

    // A retried take is dictation too: its commands are marks on the clipboard.
    dictate(constant(16000, 0.3f));
    recognizer.failWith("Model yuklanmadi (kod 3)");
    settle();
    // The retried audio gets a new answer, and that answer goes through the same replacements and
    // spoken commands as a first attempt.
    cycle->retry();
    recognizer.answer("qayta vergul TATU");
    settle();
    EXPECT_EQ(clipboard.text(), "qayta, Toshkent axborot texnologiyalari universiteti");
}

// What is pasted may differ from what is kept. The window and the space setting shape the pasted
// text alone; the clipboard and the history hold the take as dictated.
TEST_F(DictationCycleTest, TheTakesEndingFollowsTheWindow)
{
    struct Row {
        const char* label;
        std::optional<WindowClass> window;
        bool spaceAfter;
        const char* recognised;
        std::string pasted;
        std::string kept;
        bool leftOutCard;
    };
    const WindowClass editor { "gedit", "Gedit" };
    const WindowClass terminal { "gnome-terminal-server", "Gnome-terminal" };
    // A space is added if the setting is on, the window is not a terminal and the text does not
    // end in a line break; an unknown window gets it too. In a terminal a line break is pasted as
    // a space, so "bir\nikki" arrives as "bir ikki", and a card says so. The last row has no break
    // to leave out, so no card is due.
    const Row rows[] = {
        { "exactly as recognised unless asked", editor, false, "salom", "salom", "salom", false },
        { "a space after the take", editor, true, "salom nuqta", "salom. ", "salom.", false },
        { "a space after in an unknown window", std::nullopt, true, "salom", "salom ", "salom", false },
        { "no space after a line break", editor, true, "salom yangi qator", "salom\n", "salom\n", false },
        { "line breaks reach an editor", editor, false, "bir yangi qator ikki", "bir\nikki", "bir\nikki", false },
        { "none reach a terminal, and the card says so", terminal, true, "bir yangi qator ikki", "bir ikki",
            "bir\nikki", true },
        { "no space after a take in a terminal", terminal, true, "ls", "ls", "ls", false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        PasteWatch watch(clipboard);
        watch.window = row.window;
        Install<SyntheticInput> installWatch { watch };
        platform.settings.setBoolean("text.spokenCommands", true);
        platform.settings.setBoolean("insert.spaceAfterText", row.spaceAfter);
        // The overlay is shared by all rows, so the search below starts at this row's first call.
        // Otherwise the terminal card of one row would be found again in the next.
        const std::size_t cardsBefore = overlay.calls().size();

        dictate(constant(16000, 0.3f));
        recognizer.answer(row.recognised);
        settle();
        EXPECT_EQ(watch.pasted, std::vector<std::string> { row.pasted });
        // The paste carried the text fitted to the window. By the end of this second the clipboard
        // must hold the kept text.
        platform.mainLoop.advance(1s);
        EXPECT_EQ(clipboard.text(), row.kept) << "the clipboard keeps the take as dictated";
        EXPECT_EQ(TakeHistory::load().back().text, row.kept);
        const std::vector<std::string> calls = overlay.calls();
        const bool carded = std::any_of(
            calls.begin() + static_cast<std::ptrdiff_t>(cardsBefore), calls.end(), [](const std::string& call) {
                return call.find("Terminalga yangi qator yuborilmadi") != std::string::npos;
            });
        EXPECT_EQ(carded, row.leftOutCard);
        platform.mainLoop.advance(10s);
    }
}

// A warning or a result hides itself seconds later; a take started before
// then keeps its recording card until it stops.
TEST_F(DictationCycleTest, ANewRecordingCardCancelsTheHideOfTheCardBefore)
{
    struct Row {
        const char* label;
        std::function<void()> showCardThatHidesLater;
    };
    // Each entry leaves a card on the screen with its hide still to come, by a different way
    // through the cycle. A new kind of card that hides itself belongs in this list.
    const Row rows[] = {
        { "recognition failed",
            [this] {
                dictate(constant(16000, 0.3f));
                recognizer.failWith("Model fayli topilmadi");
                settle();
            } },
        { "silent microphone", [this] { dictate({}); } },
        { "no speech heard",
            [this] {
                dictate(constant(16000, 0.3f));
                recognizer.hearNobody(0.1f);
                settle();
            } },
        { "empty result",
            [this] {
                dictate(constant(16000, 0.3f));
                recognizer.answer("");
                settle();
            } },
        { "text left on the clipboard",
            [this] {
                trust.trusted = false;
                dictate(constant(16000, 0.3f));
                recognizer.answer("salom");
                settle();
                // Set back after `settle()`, because the insertion that looks at the flag happens
                // in there.
                trust.trusted = true;
            } },
        { "take cancelled",
            [this] {
                pressToStart(*cycle, platform);
                cycle->cancel();
            } },
        { "text copied from the history", [this] { cycle->copy("salom"); } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        row.showCardThatHidesLater();
        ASSERT_TRUE(overlay.visible());
        // One second is shorter than the shortest hide, 1.5 s for a cancelled or copied text, so
        // the old timer is still running when the new take starts.
        platform.mainLoop.advance(1s);
        pressToStart(*cycle, platform);
        ASSERT_TRUE(recorder.isRecording());
        // Outlasts the longest of the old hide timers, 5 s, so a timer that was not cancelled
        // would have taken the recording card away.
        platform.mainLoop.advance(10s);
        EXPECT_TRUE(overlay.visible()) << "the card is gone in the middle of the take";
        EXPECT_EQ(overlay.calls().back().substr(0, kRecordingCard.size()), kRecordingCard);

        cycle->cancel();
        platform.mainLoop.advance(10s);
        EXPECT_FALSE(overlay.visible()) << "the last card still hides itself";
    }
}

// Leaves one recognition waiting and a silent take with its hide and unload timers armed, then
// destroys the cycle. The recognizer still holds the handlers, so a late answer does call into
// them; they must do nothing once the cycle is gone.
TEST_F(DictationCycleTest, AnswersAndTimersAfterTheCycleIsGoneDoNothing)
{
    dictate(constant(16000, 0.3f));
    dictate({});
    ASSERT_EQ(recognizer.jobs.size(), 1u);
    const std::string before = overlay.transcript();
    cycle.reset();
    EXPECT_EQ(platform.mainLoop.activeTimers(), 0u) << "the silent take's hide and the idle unload go with it";
    recognizer.answer("kech");
    settle();
    platform.mainLoop.advance(600s);
    EXPECT_EQ(overlay.transcript(), before);
    EXPECT_EQ(clipboard.text(), std::nullopt);
    EXPECT_EQ(recognizer.unloads, 0);
}

// The audio is written to disk before recognition and removed once the text is in the history. The
// entry stores the text in the chosen script, the length in milliseconds (24000 samples are 1500)
// and whether the text was inserted.
TEST_F(DictationCycleTest, DeliveredTakesGoToTheHistoryAndTheirAudioIsKeptOnlyUntilThen)
{
    struct Row {
        const char* label;
        bool trusted;
        const char* text;
        Script script;
        bool inserted;
    };
    const Row rows[] = {
        { "inserted", true, "salom dunyo", Script::latin, true },
        { "only on the clipboard", false, "salom dunyo", Script::latin, false },
        { "in Cyrillic", true, "салом дунё", Script::cyrillic, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_EQ(TakeHistory::clear(), "");
        trust.trusted = row.trusted;
        platform.settings.rawSet("text.script", std::string(scriptName(row.script)));
        const auto before = std::chrono::system_clock::now();
        dictate(constant(24000, 0.3f));
        EXPECT_EQ(keptFiles(), 1u) << "on disk before the recognizer answers";
        recognizer.answer("salom dunyo");
        settle();
        platform.mainLoop.advance(5s);
        const std::vector<HistoryEntry> history = TakeHistory::load();
        ASSERT_EQ(history.size(), 1u);
        EXPECT_EQ(history[0].text, row.text);
        EXPECT_EQ(history[0].durationMs, 1500);
        EXPECT_EQ(history[0].script, row.script);
        EXPECT_EQ(history[0].inserted, row.inserted);
        // History times are whole seconds, so the start time is cut to seconds as well. Otherwise
        // an entry made in the same second would look older than the take.
        EXPECT_GE(history[0].time, std::chrono::duration_cast<std::chrono::seconds>(before.time_since_epoch()).count());
        EXPECT_EQ(keptFiles(), 0u);
    }
}

// Covers the three ways a take ends without text: an empty answer, no speech found and a silent
// microphone. Here there is nothing worth a retry, so the audio goes, unlike after a failure.
TEST_F(DictationCycleTest, TakesWithoutTextLeaveNoHistoryAndNoAudio)
{
    dictate(constant(16000, 0.3f));
    recognizer.answer("");
    settle();
    dictate(constant(16000, 0.3f));
    recognizer.hearNobody(0.1f);
    settle();
    dictate({});
    settle();
    EXPECT_TRUE(TakeHistory::load().empty());
    EXPECT_EQ(keptFiles(), 0u);
}

// Turning the history off also keeps a delivered take's audio from staying on disk; the text still
// reaches the clipboard.
TEST_F(DictationCycleTest, WithTheHistoryOffTheTextIsDeliveredAndNothingIsKept)
{
    TakeHistory::setEnabled(false);
    dictate(constant(16000, 0.3f));
    recognizer.answer("salom");
    settle();
    EXPECT_EQ(clipboard.text(), "salom");
    EXPECT_FALSE(std::filesystem::exists(TakeHistory::filePath()));
    EXPECT_EQ(keptFiles(), 0u);
}

// A failed take moves to the waiting list with its audio on disk. A retry takes it off the list
// and makes the cycle busy; another failure puts it back. When it succeeds, the text goes to the
// clipboard and the history, marked as not inserted, and the audio file is removed.
TEST_F(DictationCycleTest, AFailedTakeIsKeptAndARetryPutsItsTextOnTheClipboardAndInTheHistoryUntyped)
{
    int changes = 0;
    cycle->setOnChange([&] { ++changes; });
    dictate(constant(16000, 0.3f));
    recognizer.failWith("Model yuklanmadi (kod 3)");
    settle();
    EXPECT_EQ(cycle->waitingTakes(), 1u);
    EXPECT_FALSE(cycle->isBusy());
    EXPECT_GT(changes, 0);
    EXPECT_EQ(keptFiles(), 1u);

    // A second failure keeps it waiting.
    platform.mainLoop.advance(10s);
    cycle->retry();
    EXPECT_EQ(cycle->waitingTakes(), 0u);
    EXPECT_TRUE(cycle->isBusy());
    ASSERT_EQ(recognizer.jobs.size(), 1u);
    EXPECT_EQ(recognizer.jobs.front().samples.size(), 16000u);
    recognizer.failWith("Model yuklanmadi (kod 3)");
    settle();
    EXPECT_EQ(cycle->waitingTakes(), 1u);
    EXPECT_EQ(keptFiles(), 1u);

    platform.mainLoop.advance(10s);
    const std::string typedBefore = input.actions();
    cycle->retry();
    recognizer.answer("qayta salom");
    settle();
    EXPECT_EQ(clipboard.text(), "qayta salom");
    EXPECT_EQ(input.actions(), typedBefore) << "the focus is anybody's by now: nothing typed";
    const std::vector<HistoryEntry> history = TakeHistory::load();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].text, "qayta salom");
    EXPECT_FALSE(history[0].inserted);
    EXPECT_EQ(keptFiles(), 0u);
    EXPECT_EQ(cycle->waitingTakes(), 0u);
    // The clock stands at 20 s after two waits of 10 s. The hint is the same one shown when text
    // cannot be typed, and it also lasts 4 s.
    EXPECT_EQ(overlay.calls().back(), kPasteHint + " @20.0s");
    platform.mainLoop.advance(4s);
    EXPECT_FALSE(overlay.visible());
}

// The model is checked before the take leaves the waiting list, so a retry without one costs
// nothing: the take still waits and no job is queued.
TEST_F(DictationCycleTest, RetryWithoutAModelOpensTheDownloadWindowAndKeepsTheTake)
{
    dictate(constant(16000, 0.3f));
    recognizer.failWith("Model fayli topilmadi");
    settle();
    std::filesystem::remove(ModelStore::downloadedPath());
    cycle->retry();
    EXPECT_EQ(downloadWindowShown, 1);
    EXPECT_EQ(cycle->waitingTakes(), 1u);
    EXPECT_TRUE(recognizer.jobs.empty());
}

// A second cycle on the same folder stands for the next run of the program. It offers the two
// readable takes, deletes the damaged file and counts what it found. Retrying sends both at once,
// the older first, so the clipboard ends with the later text while the history has both.
TEST_F(DictationCycleTest, TakesKeptByAnEarlierRunAreOfferedOnceAndRecognisedOntoTheClipboard)
{
    ASSERT_TRUE(KeptTakes::keep(constant(32000, 0.2f)));
    ASSERT_TRUE(KeptTakes::keep(constant(8000, 0.2f)));
    const std::string damaged = (StateFolder::path() / "take-1-1-1.wav").string();
    // Four bytes are too few for a WAV header, so the file cannot be read as a take.
    std::ofstream(damaged) << "RIFF";
    auto fresh = std::make_unique<DictationCycle>(
        recorder, overlay, [] { return std::string("D"); }, [] {}, recognizer);
    fresh->recoverKeptTakes();
    EXPECT_EQ(fresh->waitingTakes(), 2u);
    EXPECT_FALSE(std::filesystem::exists(damaged));
    EXPECT_TRUE(platform.systemLog.contains("[tovra] 2 ta tanilmagan yozuv topildi"));
    EXPECT_EQ(overlay.calls().back(),
        "show('2 ta tanilmagan yozuv bor \u2014 menyuda \u00ABQayta tanish\u00BB', rec=0) @0.0s");
    platform.mainLoop.advance(6s);
    EXPECT_FALSE(overlay.visible());

    fresh->retry();
    ASSERT_EQ(recognizer.jobs.size(), 2u);
    EXPECT_EQ(recognizer.jobs[0].samples.size(), 32000u) << "oldest first";
    recognizer.answer("birinchi");
    recognizer.answer("ikkinchi");
    settle();
    EXPECT_EQ(clipboard.text(), "ikkinchi");
    EXPECT_EQ(input.actions(), "");
    const std::vector<HistoryEntry> history = TakeHistory::load();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].text, "birinchi");
    EXPECT_EQ(history[0].durationMs, 2000);
    EXPECT_EQ(keptFiles(), 0u);
}

// A history entry remembers the name of the audio file it came from. If the program ends between
// writing the entry and deleting the file, the next run finds that name in the history and removes
// the audio, so the text is not recognised and stored twice.
TEST_F(DictationCycleTest, AKillAfterTheHistoryTookTheTextLeavesItThereOnce)
{
    dictate(constant(16000, 0.3f));
    const std::vector<std::filesystem::path> kept = KeptTakes::sweep();
    ASSERT_EQ(kept.size(), 1u);
    // Read while the take is still waiting, because delivery deletes the file. The bytes are put
    // back later to recreate the leftover.
    const std::string audio = test::readFile(kept[0]);
    recognizer.answer("bir marta");
    settle();
    platform.mainLoop.advance(5s);
    ASSERT_EQ(TakeHistory::load().size(), 1u);
    EXPECT_EQ(TakeHistory::load()[0].keptAs, kept[0].filename().string());
    // What a kill after the history was written and before the audio went leaves.
    std::ofstream(kept[0], std::ios::binary) << audio;
    // A second take with no history entry. It shows that recovery drops the known file alone and
    // still offers the rest.
    ASSERT_TRUE(KeptTakes::keep(constant(8000, 0.2f)));

    auto fresh = std::make_unique<DictationCycle>(
        recorder, overlay, [] { return std::string("D"); }, [] {}, recognizer);
    fresh->recoverKeptTakes();
    EXPECT_EQ(fresh->waitingTakes(), 1u) << "only the take the history lacks";
    EXPECT_FALSE(std::filesystem::exists(kept[0]));
    EXPECT_TRUE(
        platform.systemLog.contains("[tovra] yozuv matni tarixda bor, o'chirildi: " + kept[0].filename().string()));
    fresh->retry();
    recognizer.answer("ikkinchi");
    settle();
    const std::vector<HistoryEntry> history = TakeHistory::load();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].text, "bir marta");
    EXPECT_EQ(history[1].text, "ikkinchi");
    EXPECT_EQ(keptFiles(), 0u);
}

// Recovery with an empty folder must stay quiet: a card saying that no takes were found would
// greet the user at each start.
TEST_F(DictationCycleTest, NothingKeptNothingOffered)
{
    cycle->recoverKeptTakes();
    EXPECT_EQ(cycle->waitingTakes(), 0u);
    EXPECT_EQ(overlay.transcript(), "");
}

// The logged length, 1.0 s, comes from the 16000 samples heard and not from the clock, which has
// moved 2 s. Nothing is sent or kept, and since nothing was being recognised the recognizer is not
// told to abandon anything.
TEST_F(DictationCycleTest, CancelWhileRecordingDiscardsTheTake)
{
    pressToStart(*cycle, platform);
    EXPECT_TRUE(cycle->isBusy());
    ASSERT_TRUE(capture.deliver(constant(16000, 0.3f)));
    platform.mainLoop.advance(2s);
    cycle->cancel();
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_FALSE(cycle->isBusy());
    EXPECT_TRUE(recognizer.jobs.empty());
    EXPECT_EQ(recognizer.abandons, 0) << "nothing was being recognised";
    EXPECT_EQ(keptFiles(), 0u);
    EXPECT_TRUE(platform.systemLog.contains("[tovra] bekor qilindi: yozuv tashlandi (1.0s)"));
    platform.mainLoop.advance(1500ms);
    EXPECT_EQ(overlay.transcript(), kRecordingCard + " @0.0s\nshow('Bekor qilindi', rec=0) @2.0s\nhide @3.5s\n");

    pressToStart(*cycle, platform);
    EXPECT_TRUE(recorder.isRecording()) << "the next press starts afresh";
}

// The fake still holds the job after the cancel, so its answer does arrive. The cycle must notice
// that the take was cancelled and log the answer as dropped, leaving clipboard, input and history
// alone.
TEST_F(DictationCycleTest, CancelWhileRecognisingDropsTheAnswerAndInsertsNothing)
{
    clipboard.setText("eski");
    dictate(constant(16000, 0.3f));
    EXPECT_TRUE(cycle->isBusy());
    cycle->cancel();
    EXPECT_FALSE(cycle->isBusy());
    EXPECT_EQ(recognizer.abandons, 1);
    EXPECT_EQ(keptFiles(), 0u) << "the user abandoned the take";
    EXPECT_EQ(overlay.calls().back(), "show('Bekor qilindi', rec=0) @0.0s");
    recognizer.answer("kech javob");
    settle();
    platform.mainLoop.advance(5s);
    EXPECT_EQ(clipboard.text(), "eski");
    EXPECT_EQ(input.actions(), "");
    EXPECT_TRUE(TakeHistory::load().empty());
    EXPECT_TRUE(platform.systemLog.contains("[tovra] bekor qilingan tanish javobi tashlandi"));
    EXPECT_FALSE(overlay.visible());
}

// Cancelling a fresh take deletes its audio, but a retried take had already been kept for the
// user, so it returns to the waiting list with its file. A cancel with nothing going on shows no
// card.
TEST_F(DictationCycleTest, CancelledRetryGoesBackToWaitingAndIdleCancelDoesNothing)
{
    cycle->cancel();
    EXPECT_EQ(overlay.transcript(), "");

    dictate(constant(16000, 0.3f));
    recognizer.failWith("Model fayli topilmadi");
    settle();
    cycle->retry();
    cycle->cancel();
    EXPECT_EQ(cycle->waitingTakes(), 1u) << "a kept take is never lost by a cancel";
    EXPECT_EQ(keptFiles(), 1u);
}

// With one take recording and an earlier one being recognised, a cancel applies to the recording.
// The earlier take stays busy and is delivered as usual.
TEST_F(DictationCycleTest, ACancelWhileRecordingLeavesAnEarlierRecognitionAlone)
{
    dictate(constant(16000, 0.3f));
    pressToStart(*cycle, platform);
    cycle->cancel();
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_TRUE(cycle->isBusy()) << "the first take is still being recognised";
    recognizer.answer("birinchi");
    settle();
    EXPECT_EQ(clipboard.text(), "birinchi");
}

TEST_F(DictationCycleTest, CopyPutsAKeptTextBackOnTheClipboardWithAShortConfirmation)
{
    clipboard.setText("eski");
    cycle->copy("tarixdagi matn");
    EXPECT_EQ(clipboard.text(), "tarixdagi matn");
    platform.mainLoop.advance(1500ms);
    EXPECT_EQ(overlay.transcript(), "show('Nusxalandi', rec=0) @0.0s\nhide @1.5s\n");
}

// A hold of 2 s is longer than `kShortHold`, so the release ends the take just as a second press
// would. Releasing again finds no recording and must not queue another job.
TEST_F(DictationCycleTest, PushToTalkRecordsForAsLongAsTheHotkeyIsHeld)
{
    platform.settings.rawSet("dictation.pushToTalk", true);
    cycle->press();
    ASSERT_TRUE(
        platform.mainLoop.waitUntil([&] { return platform.systemLog.contains("[tovra] record start ok=true"); }));
    ASSERT_TRUE(capture.deliver(constant(16000, 0.3f)));
    platform.mainLoop.advance(2s);
    cycle->release();
    EXPECT_FALSE(recorder.isRecording());
    ASSERT_EQ(recognizer.jobs.size(), 1u);
    cycle->release();
    EXPECT_EQ(recognizer.jobs.size(), 1u) << "a second release has no take to stop";
}

// A release before `kShortHold` leaves the take running, to be stopped by the next press; from
// exactly that limit on, the release stops it. So someone who taps the key out of habit does not
// end up with a take of a fraction of a second.
TEST_F(DictationCycleTest, APushToTalkTapShorterThanTheShortHoldActsAsAToggle)
{
    struct Row {
        const char* label;
        std::chrono::milliseconds held;
        bool stillRecording;
    };
    const Row rows[] = {
        { "tap", 100ms, true },
        { "just under", DictationCycle::kShortHold - 1ms, true },
        { "at the limit", DictationCycle::kShortHold, false },
    };
    platform.settings.rawSet("dictation.pushToTalk", true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        pressToStart(*cycle, platform);
        ASSERT_TRUE(capture.deliver(constant(16000, 0.3f)));
        platform.mainLoop.advance(row.held);
        cycle->release();
        EXPECT_EQ(recorder.isRecording(), row.stillRecording);
        if (row.stillRecording) {
            cycle->press();
            EXPECT_FALSE(recorder.isRecording()) << "the next press stops the tapped take";
            // The release that belongs to the stopping press. It finds nothing recording and must
            // not start or stop anything.
            cycle->release();
        }
        recognizer.answer("matn");
        settle();
    }
    EXPECT_EQ(TakeHistory::load().size(), 3u) << "every take delivered";
}

// Without the setting the take is bounded by presses alone, even after a hold of 2 s.
TEST_F(DictationCycleTest, WithPushToTalkOffAReleaseDoesNothing)
{
    cycle->press();
    ASSERT_TRUE(
        platform.mainLoop.waitUntil([&] { return platform.systemLog.contains("[tovra] record start ok=true"); }));
    platform.mainLoop.advance(2s);
    cycle->release();
    EXPECT_TRUE(recorder.isRecording());
    cycle->press();
    EXPECT_FALSE(recorder.isRecording());
}

namespace {

// Takes long enough to be recognised stretch by stretch while recording.
class DictationStretchTest : public DictationCycleTest {
protected:
    // Starts a take; the microphone hears seconds of audio while the
    // virtual clock runs on to the next look for a pause.
    void startTake() { pressToStart(*cycle, platform); }
    // The audio and the clock are not tied together: however many seconds are heard, the clock
    // moves by one `kPauseCheck`, which gives the cycle one look for a pause. `hear(2.0)` thus
    // makes two seconds of speech available at a single look.
    void hear(double seconds)
    {
        ASSERT_TRUE(capture.deliver(constant(static_cast<std::size_t>(seconds * 16000), 0.3f)));
        platform.mainLoop.advance(DictationCycle::kPauseCheck);
    }
    // The stop may deliver or fail the take without a further recognizer answer, so posted work is
    // run here as well.
    void stop()
    {
        cycle->toggle();
        settle();
    }
    // The overlay's last call without its time.
    std::string lastCard() const
    {
        // Searches from the end, so what is cut off is the time and not something in the card's
        // text. A closing "hide @7.0s" becomes "hide". The overlay must have had at least one
        // call.
        const std::string call = overlay.calls().back();
        return call.substr(0, call.rfind(" @"));
    }
};

} // namespace

// Follows one take through three looks at its audio. Each stretch starts where the last one ended,
// with the text so far as its prompt. An end of 0 leaves the start where it was, so the next look
// sends the same audio and more. The stop sends what remains, and the joined text is delivered as
// a single take.
TEST_F(DictationStretchTest, StretchesFinishedByPausesAreRecognisedWhileRecordingAndTheTakeDeliveredOnce)
{
    startTake();
    hear(1.0);
    EXPECT_TRUE(recognizer.stretches.empty()) << "too little audio to hold a finished stretch";
    hear(1.0);
    ASSERT_EQ(recognizer.stretches.size(), 1u);
    EXPECT_EQ(recognizer.stretches.front().samples.size(), 32000u);
    EXPECT_EQ(recognizer.stretches.front().prompt, "");
    hear(1.0);
    EXPECT_EQ(recognizer.stretches.size(), 1u) << "one stretch at a time";
    recognizer.finishStretch(20000, " salom dunyo, ");
    settle();

    hear(1.0);
    // Four seconds are 64000 samples, of which 20000 are done, so 44000 are sent. The prompt is
    // the earlier text without its outer spaces.
    ASSERT_EQ(recognizer.stretches.size(), 1u);
    EXPECT_EQ(recognizer.stretches.front().samples.size(), 64000u - 20000u) << "from the end of the last stretch";
    EXPECT_EQ(recognizer.stretches.front().prompt, "salom dunyo,");
    recognizer.finishStretch(0, "");
    settle();
    hear(1.0);
    ASSERT_EQ(recognizer.stretches.size(), 1u) << "no pause yet: looked at again";
    EXPECT_EQ(recognizer.stretches.front().samples.size(), 80000u - 20000u);
    // This end counts from sample 20000, so 60000 samples of the take are now finished.
    recognizer.finishStretch(40000, "bugun havo");
    settle();
    EXPECT_TRUE(recognizer.jobs.empty()) << "nothing is delivered before the stop";
    EXPECT_EQ(clipboard.text(), std::nullopt);

    // Delivered without moving the clock, so the cycle gets no look at this half second and it
    // stays part of the rest: 88000 minus 60000, or 28000 samples.
    capture.deliver(constant(8000, 0.3f));
    stop();
    EXPECT_EQ(keptFiles(), 1u) << "the whole take, for a retry or a kill";
    ASSERT_EQ(recognizer.jobs.size(), 1u);
    EXPECT_EQ(recognizer.jobs.front().samples.size(), 88000u - 60000u) << "only the rest";
    EXPECT_EQ(recognizer.jobs.front().prompt, "salom dunyo, bugun havo");
    recognizer.answer(", juda yaxshi.");
    settle();
    // The parts are joined with a space, except before the comma that opens the last one.
    EXPECT_EQ(clipboard.text(), "salom dunyo, bugun havo, juda yaxshi.");
    const std::vector<HistoryEntry> history = TakeHistory::load();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].durationMs, 5500) << "the whole take";
    EXPECT_EQ(keptFiles(), 0u);
    EXPECT_FALSE(cycle->isBusy());
}

// If recognising takes longer than the speech lasted, stretches would fall ever further behind, so
// the cycle gives them up and leaves the rest to the stop. The first stretch is not judged: it
// took 3 s for one second of speech, but the model was still loading.
TEST_F(DictationStretchTest, AMachineSlowerThanSpeechStopsLookingForPauses)
{
    startTake();
    hear(1.0);
    hear(1.0);
    ASSERT_EQ(recognizer.stretches.size(), 1u);
    platform.mainLoop.advance(3s);
    recognizer.finishStretch(16000, "bir");
    settle();
    hear(1.0);
    ASSERT_EQ(recognizer.stretches.size(), 1u) << "the first stretch shares its time with the model's loading";
    // Four looks pass while the second stretch is being recognised. They add up to two seconds on
    // the clock for the one second of speech in the answer below.
    for (int i = 0; i < 4; ++i)
        hear(0.5);
    recognizer.finishStretch(16000, "ikki");
    settle();
    for (int i = 0; i < 6; ++i)
        hear(1.0);
    EXPECT_TRUE(recognizer.stretches.empty()) << "a second of speech took two to recognise: no more stretches";
    stop();
    ASSERT_EQ(recognizer.jobs.size(), 1u);
    // The take holds 1 + 1 + 1 + 2 + 6 = 11 s, or 176000 samples. The two stretches that were
    // accepted cover 32000 of them.
    EXPECT_EQ(recognizer.jobs.front().samples.size(), 176000u - 32000u) << "the rest, at the stop";
    recognizer.answer("uch");
    settle();
    EXPECT_EQ(clipboard.text(), "bir ikki uch");
}

// The stretch ends at sample 32000, exactly where the take ends, so there is no rest to recognise.
// The stop delivers the stretch's text without a job, and the script is applied on that way too.
TEST_F(DictationStretchTest, TheChosenScriptIsAppliedToTheJoinedText)
{
    platform.settings.rawSet("text.script", std::string(scriptName(Script::cyrillic)));
    startTake();
    hear(2.0);
    recognizer.finishStretch(32000, "salom");
    settle();
    stop();
    ASSERT_EQ(recognizer.jobs.size(), 0u) << "the stretch ended with the take";
    EXPECT_EQ(clipboard.text(), "салом");
}

// A stop during a stretch cannot send the rest yet, since where it begins depends on the answer.
// The converting card is shown at once and the cycle stays busy until the stretch has been
// answered.
TEST_F(DictationStretchTest, AStretchStillBeingRecognisedAtTheStopIsWaitedFor)
{
    struct Row {
        const char* label;
        std::size_t end;
        std::size_t restSamples;
        std::optional<std::string> prompt;
        const char* text;
    };
    // The take has 48000 samples. An end of 20000 leaves 28000, sent with the prompt "salom". With
    // an end of 0 the stretch's text is ignored, and all 48000 go out as a whole take without a
    // prompt, so the result is "dunyo" alone.
    const Row rows[] = {
        { "it ends a stretch", 20000, 48000 - 20000, "salom", "salom dunyo" },
        { "no pause after all: the whole take as usual", 0, 48000, std::nullopt, "dunyo" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        startTake();
        hear(2.0);
        ASSERT_EQ(recognizer.stretches.size(), 1u);
        capture.deliver(constant(16000, 0.3f));
        stop();
        EXPECT_TRUE(cycle->isBusy());
        EXPECT_TRUE(recognizer.jobs.empty()) << "the rest waits for the stretch";
        EXPECT_EQ(lastCard(), kConverting);
        recognizer.finishStretch(row.end, "salom");
        settle();
        ASSERT_EQ(recognizer.jobs.size(), 1u);
        EXPECT_EQ(recognizer.jobs.front().samples.size(), row.restSamples);
        EXPECT_EQ(recognizer.jobs.front().prompt, row.prompt);
        recognizer.answer("dunyo");
        settle();
        EXPECT_EQ(clipboard.text(), row.text);
        platform.mainLoop.advance(5s);
    }
}

// A stretch in progress counts as recognition, so the recognizer is told to abandon it once,
// whether the take was still recording or already stopped. The late answer must not start a rest
// job, set off another look or reach the clipboard.
TEST_F(DictationStretchTest, ACancelDuringAStretchAbandonsItAndItsLateAnswerDoesNothing)
{
    struct Row {
        const char* label;
        bool stopFirst;
    };
    for (const Row& row : { Row { "while recording", false }, Row { "after the stop", true } }) {
        SCOPED_TRACE(row.label);
        recognizer.abandons = 0;
        startTake();
        hear(2.0);
        ASSERT_EQ(recognizer.stretches.size(), 1u);
        if (row.stopFirst)
            stop();
        cycle->cancel();
        EXPECT_FALSE(cycle->isBusy());
        EXPECT_EQ(recognizer.abandons, 1);
        recognizer.finishStretch(20000, "kech");
        settle();
        platform.mainLoop.advance(5s);
        EXPECT_TRUE(recognizer.jobs.empty());
        EXPECT_TRUE(recognizer.stretches.empty()) << "no more looks at a cancelled take";
        EXPECT_EQ(clipboard.text(), std::nullopt);
        EXPECT_EQ(keptFiles(), 0u);
    }
    EXPECT_TRUE(TakeHistory::load().empty());
}

// `abandonTakes` takes no argument and so cannot single out one take. While an earlier take is
// being recognised it must not be called; the cancelled take's stretch is left to finish and its
// answer is ignored.
TEST_F(DictationStretchTest, ACancelledTakeLeavesTheRecognitionOfAnEarlierOneAlone)
{
    dictate(constant(16000, 0.3f));
    startTake();
    hear(2.0);
    ASSERT_EQ(recognizer.stretches.size(), 1u);
    cycle->cancel();
    EXPECT_EQ(recognizer.abandons, 0) << "that would stop the earlier take too";
    recognizer.finishStretch(20000, "kech");
    recognizer.answer("birinchi");
    settle();
    EXPECT_EQ(clipboard.text(), "birinchi");
}

// A failure in the middle of a take does not end the recording. The looks for pauses stop, and the
// warning appears at the stop, at 1.0 s, with the take put on the waiting list. Nothing from the
// stretches is reused: the retry sends all 64000 samples without a prompt.
TEST_F(DictationStretchTest, AFailedStretchFailsTheWholeTakeWhichIsKeptForRetry)
{
    startTake();
    hear(2.0);
    recognizer.failStretch("Model yuklanmadi (kod 1)");
    settle();
    hear(2.0);
    EXPECT_TRUE(recognizer.stretches.empty()) << "no more stretches after a failure";
    stop();
    EXPECT_TRUE(recognizer.jobs.empty());
    EXPECT_EQ(cycle->waitingTakes(), 1u);
    EXPECT_EQ(keptFiles(), 1u);
    EXPECT_EQ(overlay.calls().back(),
        "show('\u26A0\uFE0F Model yuklanmadi (kod 1) \u2014 menyuda \u00ABQayta tanish\u00BB', rec=0) @1.0s");

    cycle->retry();
    ASSERT_EQ(recognizer.jobs.size(), 1u);
    EXPECT_EQ(recognizer.jobs.front().samples.size(), 64000u) << "the whole take again";
    EXPECT_EQ(recognizer.jobs.front().prompt, std::nullopt);
    recognizer.answer("qayta");
    settle();
    EXPECT_EQ(clipboard.text(), "qayta");
    EXPECT_EQ(keptFiles(), 0u);
}

// No speech after the last pause is normal if the user falls silent before stopping. If the
// stretches gave text, that text is delivered as the take. If they were empty too, the take counts
// as one without speech and gets that warning.
TEST_F(DictationStretchTest, ARestWithoutSpeechEndsTheTakeOnItsStretches)
{
    struct Row {
        const char* label;
        const char* stretch;
        std::optional<std::string> clipboard;
        std::string card;
    };
    const Row rows[] = {
        { "the stretches said something", "salom", "salom", "hide" },
        { "they did not", "", std::nullopt, "show('\u26A0\uFE0F Nutq eshitilmadi', rec=0)" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // The clipboard lasts across the rows, and the second one expects nothing there.
        clipboard.clear();
        startTake();
        hear(2.0);
        recognizer.finishStretch(20000, row.stretch);
        settle();
        stop();
        recognizer.hearNobody(0.1f);
        settle();
        EXPECT_EQ(clipboard.text(), row.clipboard);
        EXPECT_EQ(lastCard(), row.card);
        EXPECT_EQ(keptFiles(), 0u);
        platform.mainLoop.advance(10s);
    }
}

// While recording, the card gets a second line with the text so far. An empty stretch adds none.
// The stop replaces the card with the converting one, so the words do not linger.
TEST_F(DictationStretchTest, TheRecordingCardShowsTheLatestWordsRecognisedSoFar)
{
    platform.settings.rawSet("text.script", std::string(scriptName(Script::cyrillic)));
    // Must outlive `steps`, whose last entry points into this string.
    const std::string longer = "bugun havo juda yaxshi, ertaga ham shunday bo'ladi deb aytishdi va biz sayrga chiqamiz";
    struct Step {
        const char* text;
        std::string card;
    };
    // The 60 characters are counted after the change to Cyrillic, where "sh" and "o'" are one
    // letter each. They run from the comma after "yaxshi" to the end, and the ellipsis in front
    // comes on top of them.
    const Step steps[] = {
        { "", kRecordingCard },
        { "salom", "show('Yozilmoqda\u2026 (yana Ctrl+Alt+D)\nсалом', rec=1)" },
        // The latest 60 characters, in the chosen script.
        { longer.c_str(),
            "show('Yozilmoqda\u2026 (yana Ctrl+Alt+D)\n\u2026, эртага ҳам шундай бўлади деб айтишди ва биз "
            "сайрга чиқамиз', rec=1)" },
    };
    startTake();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        hear(2.0);
        ASSERT_EQ(recognizer.stretches.size(), 1u);
        recognizer.finishStretch(16000, step.text);
        settle();
        EXPECT_EQ(lastCard(), step.card);
    }
    stop();
    EXPECT_EQ(lastCard(), kConverting) << "the card changes at the stop press";
}
