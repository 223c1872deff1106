/*
 * Drives the recorder against fakes of the permission, device list, capture stream and converters,
 * and checks its answers, its takes and the exact order of calls on the stream. A start asks for
 * the permission on a worker, and the answer comes back through the fake main loop, so a test has
 * to run that loop before it sees a result. Buffers are then pushed in with deliver, and stop
 * returns the converted samples. The capture fake's event text keeps growing over its lifetime,
 * which decides the order of rows in several tests.
 */
#include "audio/Recorder.h"

#include "FakePlatform.h"
#include "audio/MicPreference.h"
#include "platform/fake/FakeAudioCapture.h"
#include "platform/fake/FakeAudioConverters.h"
#include "platform/fake/FakeAudioHardware.h"
#include "platform/fake/FakeMicrophoneAccess.h"

#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <thread>

using namespace talqo;

namespace {

// A permission that the sound server answers only when the test lets it,
// as a slow or hung server would.
class HeldAccess final : public MicrophoneAccess {
public:
    // Blocks the calling thread until release. The question is counted and announced before the
    // wait, so waitUntilAsked can tell that the worker is now held here. m_released stays true, so
    // later calls return at once.
    MicrophoneAuthorization status() override
    {
        std::unique_lock lock(m_mutex);
        ++m_asked;
        m_changed.notify_all();
        // The wait gives up the mutex while it sleeps; without that, neither waitUntilAsked nor
        // release could get in.
        m_changed.wait(lock, [this] { return m_released; });
        return MicrophoneAuthorization::authorized;
    }
    void requestAccess(std::function<void(bool)> answer) override { answer(true); }

    bool waitUntilAsked()
    {
        std::unique_lock lock(m_mutex);
        // Bounded, so a recorder that never asks fails the test instead of hanging it.
        return m_changed.wait_for(lock, std::chrono::seconds(30), [this] { return m_asked > 0; });
    }
    void release()
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    // Serves both directions, asked and released, which is why each change wakes all waiters.
    std::condition_variable m_changed;
    int m_asked = 0;
    bool m_released = false;
};

const std::string kUnplugged = "[tovra] tanlangan mikrofon ulanmagan (uid=usb-mic) \xE2\x80\x94 tizim standarti";

// Every port the recorder uses, faked; the recorder is made last.
class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(platform.home()); }

    // Counts the calls as well as keeping the answer, so a completion that runs twice or not at
    // all is noticed. started means nothing while calls is 0.
    struct Completion {
        int calls = 0;
        bool started = false;
    };
    // The callback holds a reference, so the Completion has to outlive every moment at which the
    // recorder could still call it.
    std::function<void(bool)> recordInto(Completion& completion)
    {
        return [&completion](bool started) {
            ++completion.calls;
            completion.started = started;
        };
    }

    // Starts and lets the worker's answer arrive on the main loop.
    bool startNow(Recorder& starting, FakeMainLoop& loop)
    {
        Completion completion;
        starting.start(recordInto(completion));
        // Holds for a permission that is already decided too: callers can rely on start returning
        // first.
        EXPECT_EQ(completion.calls, 0) << "the answer never comes before start returns";
        EXPECT_TRUE(loop.waitUntil([&] { return completion.calls > 0; }));
        EXPECT_EQ(completion.calls, 1);
        return completion.started;
    }
    bool startNow() { return startNow(recorder, platform.mainLoop); }

    // frames stereo-or-mono frames where every sample of frame i is first + i.
    std::vector<float> ramp(std::size_t frames, float first, std::uint32_t channels = 1)
    {
        // For example, 3 frames from 10 with 2 channels give 10 10 11 11 12 12. A sample's value
        // thus tells which frame it came from.
        std::vector<float> samples;
        for (std::size_t i = 0; i < frames; ++i)
            samples.insert(samples.end(), channels, first + static_cast<float>(i));
        return samples;
    }

    test::FakePlatform platform;
    FakeAudioHardware hardware;
    FakeAudioCapture capture;
    FakeAudioConverters converters;
    FakeMicrophoneAccess access;
    Install<AudioHardware> installHardware { hardware };
    Install<AudioCapture> installCapture { capture };
    Install<AudioConverters> installConverters { converters };
    Install<MicrophoneAccess> installAccess { access };
    Recorder recorder;
};

} // namespace

TEST_F(RecorderTest, DecidedPermissionAnswersOnTheMainLoop)
{
    struct Row {
        const char* label;
        MicrophoneAuthorization status;
        bool started;
        const char* events;
    };
    // The refused rows come first because the event text is not cleared between rows; the
    // authorised row then shows exactly one start.
    const Row rows[] = {
        { "restricted", MicrophoneAuthorization::restricted, false, "" },
        { "denied", MicrophoneAuthorization::denied, false, "" },
        { "authorised", MicrophoneAuthorization::authorized, true, "create format start(4096)" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        access.setStatus(row.status);
        EXPECT_EQ(startNow(), row.started);
        EXPECT_EQ(recorder.isRecording(), row.started);
        EXPECT_EQ(capture.events(), row.events);
        EXPECT_FALSE(access.asked());
    }
}

TEST_F(RecorderTest, UndecidedPermissionAnswersOnTheMainLoopAfterTheQuestion)
{
    // Refused comes first, so the event text is still empty when the granted round begins.
    for (const bool granted : { false, true }) {
        SCOPED_TRACE(granted ? "granted" : "refused");
        access.setStatus(MicrophoneAuthorization::notDetermined);
        Completion completion;
        recorder.start(recordInto(completion));
        ASSERT_TRUE(platform.mainLoop.waitUntil([&] { return access.asked(); }));
        EXPECT_EQ(completion.calls, 0);

        // The answer comes from a foreign thread, and the join guarantees it has been given in
        // full. The count still being 0 afterwards shows that the recorder passes it on to the
        // main loop instead of acting on that thread.
        std::thread([&] { access.answer(granted); }).join();
        EXPECT_EQ(completion.calls, 0) << "the answer must wait for the main loop";
        EXPECT_EQ(capture.events(), "");

        ASSERT_TRUE(platform.mainLoop.waitUntil([&] { return completion.calls > 0; }));
        EXPECT_EQ(completion.calls, 1);
        EXPECT_EQ(completion.started, granted);
        EXPECT_EQ(recorder.isRecording(), granted);
        EXPECT_EQ(capture.events(), granted ? "create format start(4096)" : "");
    }
}

TEST_F(RecorderTest, AnswerAfterTheRecorderIsGoneIsIgnored)
{
    access.setStatus(MicrophoneAuthorization::notDetermined);
    Completion completion;
    {
        Recorder shortLived;
        shortLived.start(recordInto(completion));
        ASSERT_TRUE(platform.mainLoop.waitUntil([&] { return access.asked(); }));
    }
    // The question was still open when the recorder was destroyed. Running the loop gives anything
    // the late answer posted a chance to act; neither the completion nor the stream may be
    // touched.
    access.answer(true);
    platform.mainLoop.runPending();
    EXPECT_EQ(completion.calls, 0);
    EXPECT_EQ(capture.events(), "");
}

TEST_F(RecorderTest, SavedMicrophoneChoosesTheDeviceOrFallsBackWithALogLine)
{
    struct Row {
        const char* label;
        std::optional<std::string> savedUid;
        int selectStatus;
        const char* events;
        std::vector<std::string> log;
    };
    // In the last row the failed selection is only logged, and the start goes on with format and
    // start on the default device.
    const Row rows[] = {
        { "no saved UID", std::nullopt, 0, "create format start(4096)", {} },
        { "saved UID present", "usb-mic-2", 0, "create select(77) format start(4096)", {} },
        { "saved UID unplugged", "usb-mic", 0, "create format start(4096)", { kUnplugged } },
        { "selecting fails", "usb-mic-2", -10851, "create select(77) format start(4096)",
            { "[tovra] mikrofon o'rnatilmadi (kod -10851) \xE2\x80\x94 tizim standarti" } },
    };
    // The unplugged UID usb-mic is the beginning of this one, so a lookup that compared only a
    // prefix would wrongly pick device 77.
    hardware.devicesInOrder = { FakeAudioDevice { 77, std::vector<std::uint32_t> { 1 }, "usb-mic-2", "USB 2", AudioDeviceKind::usb } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // A new platform for each row gives each its own log, so lines from an earlier row cannot
        // be counted here.
        test::FakePlatform fresh;
        std::filesystem::create_directories(fresh.home());
        Prefs::setMicUID(row.savedUid);
        capture.selectStatus = row.selectStatus;
        Recorder perRow;

        EXPECT_TRUE(startNow(perRow, fresh.mainLoop));
        EXPECT_EQ(fresh.systemLog.lines(), row.log);
        perRow.stop();
        const std::string events = capture.events();
        // The fixture's capture has collected the events of all rows so far; cutting at the last
        // create leaves this row's take. The second row reads: create select(77) format
        // start(4096) stop destroy.
        EXPECT_EQ(events.substr(events.rfind("create")), std::string(row.events) + " stop destroy")
            << "the stream is not kept after the take";
    }
}

TEST_F(RecorderTest, FailuresBeforeCaptureLeaveTheRecorderIdle)
{
    // A rate of 0 ends the start right after the format is read, before a converter is built or
    // the stream started.
    capture.format = AudioFormat { 0, 1 };
    EXPECT_FALSE(startNow());
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_TRUE(converters.created().empty());

    capture.format = AudioFormat { 48000, 1 };
    capture.startSucceeds = false;
    EXPECT_FALSE(startNow());
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_TRUE(recorder.stop().empty());
    // Both failed starts destroy their stream, and neither calls stop, because the stream never
    // ran.
    EXPECT_EQ(capture.events(), "create format destroy create format start(4096) destroy");
}

TEST_F(RecorderTest, ConverterThatCannotBeBuiltGivesAnEmptyTake)
{
    converters.fails = true;
    // A converter that cannot be built does not fail the start: the stream runs and accepts
    // buffers, and only the take is empty.
    ASSERT_TRUE(startNow());
    EXPECT_TRUE(capture.deliver(ramp(4096, 1)));
    EXPECT_TRUE(recorder.stop().empty());
}

TEST_F(RecorderTest, TakeIsEveryBufferConvertedByOneConverter)
{
    capture.format = AudioFormat { 48000, 2 };
    ASSERT_TRUE(startNow());
    for (int buffer = 0; buffer < 3; ++buffer)
        ASSERT_TRUE(capture.deliver(ramp(4096, 0.5f, 2)));

    const std::vector<float> take = recorder.stop();
    ASSERT_EQ(converters.created().size(), 1u);
    EXPECT_EQ(converters.created()[0].first, (AudioFormat { 48000, 2 }));
    EXPECT_EQ(converters.created()[0].second, (AudioFormat { 16000, 1 }));
    // 48 kHz to 16 kHz keeps every third frame: 3 × 4096 / 3.
    ASSERT_EQ(take.size(), 4096u);
    EXPECT_EQ(take[0], 0.5f);
    EXPECT_EQ(take[1], 3.5f);
    // Shows that the converter keeps its position between buffers. The first 4096 frames give 1366
    // samples, from frames 0, 3 and so on to 4095. The next one due is 4098, frame 2 of the second
    // buffer, with the value 2.5. A new converter per buffer would give 0.5 here and 4098 samples
    // in all.
    EXPECT_EQ(take[1366], 0.5f + 2.0f);
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_FALSE(capture.deliver(ramp(16, 1))) << "the stream must be stopped";
}

TEST_F(RecorderTest, StopWithoutATakeReturnsEmptyAndTouchesNothing)
{
    EXPECT_TRUE(recorder.stop().empty());
    EXPECT_EQ(capture.events(), "");
}

TEST_F(RecorderTest, SecondTakeHoldsOnlyItsOwnSamples)
{
    capture.format = AudioFormat { 16000, 1 };
    ASSERT_TRUE(startNow());
    // Values from 1000 up cannot be mistaken for the second take's 1 to 30.
    ASSERT_TRUE(capture.deliver(ramp(100, 1000)));
    ASSERT_EQ(recorder.stop().size(), 100u);

    ASSERT_TRUE(startNow());
    ASSERT_TRUE(capture.deliver(ramp(30, 1)));
    const std::vector<float> second = recorder.stop();
    ASSERT_EQ(second.size(), 30u);
    EXPECT_EQ(second.front(), 1.0f);
    EXPECT_EQ(second.back(), 30.0f);
    EXPECT_EQ(converters.created().size(), 2u);
}

TEST_F(RecorderTest, TheSamplesSoFarAreReadFromAnOffsetWithoutEndingTheTake)
{
    capture.format = AudioFormat { 16000, 1 };
    EXPECT_TRUE(recorder.samplesFrom(0).empty()) << "not recording";
    ASSERT_TRUE(startNow());
    EXPECT_TRUE(recorder.samplesFrom(0).empty());
    ASSERT_TRUE(capture.deliver(ramp(50, 1)));
    EXPECT_EQ(recorder.samplesFrom(0), ramp(50, 1));
    // Offset 40 of 50 skips the values 1 to 40 and leaves 41 to 50. An offset at or past the end
    // gives an empty result, not an error.
    EXPECT_EQ(recorder.samplesFrom(40), ramp(10, 41));
    EXPECT_TRUE(recorder.samplesFrom(50).empty());
    EXPECT_TRUE(recorder.samplesFrom(500).empty());
    ASSERT_TRUE(capture.deliver(ramp(5, 51)));
    // The offset counts from the start of the take, not from the last read: 48 of 55 samples
    // leaves the values 49 to 55.
    EXPECT_EQ(recorder.samplesFrom(48), ramp(7, 49));
    EXPECT_EQ(recorder.stop(), ramp(55, 1)) << "reading takes nothing away";
    EXPECT_TRUE(recorder.samplesFrom(0).empty());
}

TEST_F(RecorderTest, BufferArrivingDuringStopIsWhollyInTheTakeOrNotAtAll)
{
    capture.format = AudioFormat { 16000, 1 };
    ASSERT_TRUE(startNow());
    std::atomic<std::size_t> delivered { 0 };
    std::thread audio([&] {
        const std::vector<float> buffer = ramp(256, 1);
        // deliver turns false once the stream is stopped, which ends the thread, so delivered
        // counts only accepted buffers.
        while (capture.deliver(buffer))
            ++delivered;
    });
    // Makes sure the audio thread is in full swing when stop is called, so that the two really
    // overlap.
    while (delivered < 50)
        std::this_thread::yield();

    const std::vector<float> take = recorder.stop();
    // The counter goes up after deliver returns, so it may lag behind the take until the thread
    // has ended; it must not be read before this join.
    audio.join();
    EXPECT_EQ(take.size(), delivered * 256);
}

TEST_F(RecorderTest, AServerThatHoldsTheStartLeavesTheMainLoopFree)
{
    struct Row {
        const char* label;
        bool stopFirst;
        const char* events;
    };
    const Row rows[] = {
        { "answered", false, "create format start(4096)" },
        { "stopped before the answer", true, "create format start(4096) stop destroy" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        test::FakePlatform fresh;
        FakeAudioCapture rowCapture;
        HeldAccess held;
        // These stand in for the fixture's capture and access during the row. They are declared
        // before the recorder so that they outlive it.
        Install<AudioCapture> installRowCapture { rowCapture };
        Install<MicrophoneAccess> installHeld { held };
        Recorder rowRecorder;
        Completion first;
        Completion second;

        rowRecorder.start(recordInto(first));
        ASSERT_TRUE(held.waitUntilAsked());
        // The server holds the worker; the main loop goes on with its work.
        bool ran = false;
        fresh.mainLoop.post([&] { ran = true; });
        fresh.mainLoop.runPending();
        EXPECT_TRUE(ran);
        EXPECT_TRUE(rowRecorder.isRecording()) << "a press now stops the take";
        // A start while another is pending takes over the answer but opens no second stream: the
        // expected events hold a single create.
        rowRecorder.start(recordInto(second));

        if (row.stopFirst) {
            EXPECT_TRUE(rowRecorder.stop().empty());
        }
        held.release();
        if (row.stopFirst) {
            // The stop dropped the completion, so there is no answer to wait for. The stream is
            // still opened once the server answers, and then stopped and destroyed; its last event
            // marks the end.
            ASSERT_TRUE(fresh.mainLoop.waitUntil([&] { return rowCapture.events().ends_with("destroy"); }));
            EXPECT_FALSE(rowRecorder.isRecording());
        } else {
            ASSERT_TRUE(fresh.mainLoop.waitUntil([&] { return second.calls > 0; }));
            EXPECT_TRUE(second.started);
            EXPECT_TRUE(rowRecorder.isRecording());
        }
        // Runs whatever is still queued, so a surplus answer would show in the counts below.
        fresh.mainLoop.runPending();
        EXPECT_EQ(first.calls, 0) << "the second start took its place";
        EXPECT_EQ(second.calls, row.stopFirst ? 0 : 1);
        EXPECT_EQ(rowCapture.events(), row.events);
        EXPECT_EQ(rowCapture.deliver(ramp(16, 1)), !row.stopFirst);
    }
}
