// The file transcriber and the command line around a recognizer the test
// answers: what they show, keep and drop, whatever the recognizer takes.
#include "filetranscribe/CommandLineTranscriber.h"
#include "filetranscribe/FileTranscriber.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeFileDialogs.h"
#include "platform/fake/RecordingOverlay.h"
#include "platform/fake/ScriptedMediaReaders.h"
#include "recognition/Recognizer.h"
#include "words/WordFiles.h"

#include "FakePlatform.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <sstream>
#include <thread>

using namespace talqo;
using namespace std::chrono_literals;
using talqo::test::FakePlatform;

namespace {

// Keeps every request until the test answers it; the answer comes on the
// main loop, as the real recognizer's does. Requests may come from any thread.
class HeldRecognizer final : public Recognizer {
public:
    void transcribe(std::vector<float>, Handler, NoSpeech, Handler) override
    {
        ADD_FAILURE() << "files are recognised whole, not as takes";
    }
    // Keeps only the two handlers; the samples and the progress callback are dropped, so no
    // progress ever comes from this recognizer. The notification wakes a waitForRequest() in
    // another thread.
    void transcribeFile(std::vector<float>, Handler done, Handler fail, Progress) override
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back({ std::move(done), std::move(fail) });
        m_arrived.notify_all();
    }
    void tryModel(std::string, TrialDone, Handler) override { }
    void unload() override { }
    // Drops the held requests without calling either handler, and counts the call for the test.
    void releaseNow() override
    {
        std::lock_guard lock(m_mutex);
        m_requests.clear();
        ++releases;
    }

    std::size_t waiting() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests.size();
    }
    // Waits (in real time) until a request is held; false if none comes.
    bool waitForRequest()
    {
        std::unique_lock lock(m_mutex);
        // The condition is checked under the lock before waiting, so a request that came earlier
        // is seen at once and a spurious wake-up is not taken for one. The minute only keeps a
        // failing test from hanging.
        return m_arrived.wait_for(lock, std::chrono::minutes(1), [this] { return !m_requests.empty(); });
    }
    // Answers the oldest request with a text, or with a failure when failure is set.
    void answer(const std::string& text, const std::string& failure = {})
    {
        std::lock_guard lock(m_mutex);
        ASSERT_FALSE(m_requests.empty());
        // Copied because pop_front() destroys the element. The posted task then carries its own
        // copy and needs nothing of this object when it runs.
        const Request request = m_requests.front();
        m_requests.pop_front();
        // Posted rather than called here: a direct call would run the handler on the answering
        // thread with m_mutex held, and a handler that asked for the next file would block on it
        // in transcribeFile().
        installed<MainLoop>().post([request, text, failure] {
            // An empty failure means success, even with an empty text; that is how a test plays a
            // recognition that found no words.
            if (failure.empty())
                request.done(text);
            else
                request.fail(failure);
        });
    }

    // Read by the test without the lock, once its answering thread has been joined.
    int releases = 0;

private:
    struct Request {
        Handler done;
        Handler fail;
    };
    // Mutable so that waiting(), which is const, can lock it.
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<Request> m_requests;
};

// Every file two seconds of sound.
ScriptedMediaReaders::Script twoSeconds()
{
    // The single chunk starts at 0.0 and holds 32000 samples, which at 16 kHz are the 2.0 seconds
    // given as the duration.
    return { std::nullopt, 2.0, true, { { 0.0, 32000 } }, false };
}

class FileTranscriberLogicTest : public ::testing::Test {
protected:
    FileTranscriberLogicTest()
    {
        auto overlay = std::make_unique<RecordingOverlay>(platform.mainLoop);
        // The transcriber takes ownership of the overlay, so this plain pointer is kept for
        // reading the recorded calls. It dangles once the transcriber is reset.
        this->overlay = overlay.get();
        transcriber = std::make_unique<FileTranscriber>(std::move(overlay), media, dialogs, recognizer);
    }

    // A failed assertion leaves only this helper, not the test; answer() then finds no request and
    // fails as well.
    void waitForRequest() { ASSERT_TRUE(recognizer.waitForRequest()); }

    // Leaves out the progress calls, so the expectations on what was shown last do not depend on
    // how many of them came. rfind with position 0 matches only at the start of the string.
    std::vector<std::string> callsOtherThanProgress() const
    {
        std::vector<std::string> calls;
        for (const std::string& call : overlay->calls())
            if (call.rfind("progress(", 0) != 0)
                calls.push_back(call);
        return calls;
    }

    FakePlatform platform;
    FakeClipboard clipboard;
    Install<Clipboard> installClipboard { clipboard };
    FakeFileDialogs dialogs;
    ScriptedMediaReaders media { twoSeconds() };
    HeldRecognizer recognizer;
    RecordingOverlay* overlay = nullptr;
    // Declared last so that it is destroyed first, while the media, dialogs and recognizer it was
    // given still exist.
    std::unique_ptr<FileTranscriber> transcriber;
};

} // namespace

TEST_F(FileTranscriberLogicTest, RecognizerFailuresAndEmptyTextsAreWarningsThatHide)
{
    const struct {
        const char* label;
        std::string text;
        std::string failure;
        std::string shown;
        std::string hidden;
    } rows[] = {
        { "failure", "", "Model fayli topilmadi", "show('⚠️ a.mp3: Model fayli topilmadi', rec=0) @0.0s",
            "hide @4.0s" },
        { "empty text", "", "", "show('⚠️ a.mp3: matn aniqlanmadi', rec=0) @4.0s", "hide @8.0s" },
    };
    // The rows share one transcriber and one clock. The first moves the time on by 4 s, so the
    // second shows its warning at 4.0 s and hides it at 8.0 s; reordering the rows means changing
    // those times.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        transcriber->transcribeFile("/media/a.mp3");
        waitForRequest();
        recognizer.answer(row.text, row.failure);
        // Runs the posted answer; until then the handlers have not been called.
        platform.mainLoop.runPending();
        EXPECT_FALSE(transcriber->isRunning());
        EXPECT_EQ(callsOtherThanProgress().back(), row.shown);
        platform.mainLoop.advance(4s);
        EXPECT_EQ(overlay->calls().back(), row.hidden);
    }
    EXPECT_FALSE(clipboard.text());
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(FileTranscriberLogicTest, ASecondRequestWhileOneIsRecognisedIsDropped)
{
    // Gives the open dialog an answer, so that a selectAndTranscribe() that wrongly went ahead
    // would have a file to take up.
    dialogs.planOpen("/media/b.mp3");
    transcriber->transcribeFile("/media/a.mp3");
    waitForRequest();
    transcriber->transcribeFile("/media/b.mp3");
    transcriber->selectAndTranscribe();
    EXPECT_TRUE(dialogs.calls().empty()) << "not even the open dialog";
    // Lets anything the two calls may have posted run first, so that a request merely put off
    // would show in the count.
    platform.mainLoop.runPending();
    EXPECT_EQ(recognizer.waiting(), 1u);

    recognizer.answer("salom dunyo");
    platform.mainLoop.runPending();
    EXPECT_EQ(callsOtherThanProgress().back(), "result('a.mp3: \"salom dunyo\"') @0.0s");
    EXPECT_EQ(clipboard.text(), "salom dunyo");
    for (const auto& call : overlay->calls())
        EXPECT_EQ(call.find("b.mp3"), std::string::npos) << call;
}

// A file's text gets the user's replacements; what was said as a command stays a word.
TEST_F(FileTranscriberLogicTest, TheTextGetsTheReplacementsButNoSpokenCommands)
{
    ASSERT_EQ(WordFiles::saveReplacements({ { "TATU", "Toshkent axborot texnologiyalari universiteti" } }), "");
    // Switched on so that the spoken "vergul", which means comma, would become punctuation if file
    // texts obeyed commands. It has to stay a word because of the path taken, not because the
    // setting is off.
    platform.settings.setBoolean("text.spokenCommands", true);
    transcriber->transcribeFile("/media/a.mp3");
    waitForRequest();
    recognizer.answer("TATU talabasi vergul");
    platform.mainLoop.runPending();
    EXPECT_EQ(clipboard.text(), "Toshkent axborot texnologiyalari universiteti talabasi vergul");
}

TEST_F(FileTranscriberLogicTest, AnAnswerAfterTheTranscriberIsGoneFindsNobody)
{
    transcriber->transcribeFile("/media/a.mp3");
    waitForRequest();
    // The recognizer still holds the handlers, which must now do nothing when called instead of
    // reaching into the destroyed object.
    transcriber.reset();
    recognizer.answer("salom dunyo");
    platform.mainLoop.runPending();
    // Longer than the 4 s after which warnings hide, so that a timer left behind would fire within
    // the test.
    platform.mainLoop.advance(10s);
    EXPECT_FALSE(clipboard.text());
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST(CommandLineTranscriberLogicTest, EachFileItsAnswerInOrderAndTheRecognizerReleasedAtTheEnd)
{
    FakePlatform platform;
    ScriptedMediaReaders media { twoSeconds() };
    HeldRecognizer recognizer;
    // The command line waits for each answer on its own loop: answer from another thread.
    const std::vector<std::pair<std::string, std::string>> answers
        = { { "birinchi", "" }, { "", "Model fayli topilmadi" }, { "", "" }, { "oxirgi", "" } };
    // Waits for a request before each answer, so the pairs meet the files in order. If none comes
    // it gives up, which lets join() return.
    std::thread answering([&] {
        for (const auto& [text, failure] : answers) {
            if (!recognizer.waitForRequest())
                return;
            recognizer.answer(text, failure);
        }
    });
    TranscribeRequest request;
    request.files = { "/m/1.mp3", "/m/2.mp3", "/m/3.mp3", "/m/4.mp3" };
    std::ostringstream out;
    std::ostringstream err;
    const int status = transcribeFromCommandLine(request, media, recognizer, out, err, false);
    // Needed before the test ends, since destroying a std::thread that is still joinable
    // terminates the program.
    answering.join();
    // Two of the four files failed, which is enough for status 1 although the last one succeeded.
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out.str(), "birinchi\noxirgi\n");
    EXPECT_EQ(err.str(), "⚠️ 2.mp3: Model fayli topilmadi\n⚠️ 3.mp3: matn aniqlanmadi\n");
    // Once for the whole run, not once per file: the model stays available between files.
    EXPECT_EQ(recognizer.releases, 1);
}

TEST(CommandLineTranscriberLogicTest, TheReplacementsMeetTheTextInTheScriptAsked)
{
    FakePlatform platform;
    ASSERT_EQ(WordFiles::saveReplacements({ { "TATU", "Toshkent axborot texnologiyalari universiteti" } }), "");
    ScriptedMediaReaders media { twoSeconds() };
    HeldRecognizer recognizer;
    std::thread answering([&] {
        if (recognizer.waitForRequest())
            recognizer.answer("TATU talabasi");
    });
    TranscribeRequest request;
    request.files = { "/m/1.mp3" };
    // The recognised text, the word to replace and its replacement are all in Latin script, while
    // the expected output is wholly Cyrillic. So the word has to be found despite the script asked
    // for, and the replacement has to be converted too.
    request.script = Script::cyrillic;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(transcribeFromCommandLine(request, media, recognizer, out, err, false), 0);
    answering.join();
    EXPECT_EQ(out.str(), "Тошкент ахборот технологиялари университети талабаси\n");
}
