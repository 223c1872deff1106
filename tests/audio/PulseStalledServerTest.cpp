// A sound server that accepts the connection and then never answers (a hung
// or stopped server): every call returns within the bound, counts the server
// as unreachable and says so in the system log.
#include "audio/Recorder.h"

#include "FakePlatform.h"
#include "audio/MicPreference.h"
#include "platform/linux/ffmpeg/SwrAudioConverters.h"
#include "platform/linux/pulse/PulseAudioCapture.h"
#include "platform/linux/pulse/PulseAudioHardware.h"
#include "platform/linux/pulse/PulseCaptureStream.h"
#include "platform/linux/pulse/PulseMicrophoneAccess.h"

#include <gtest/gtest.h>
#include <pulse/error.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace talqo;

namespace {

// Compared as a whole line, so a change to the wording or to the 1000 ms bound has to be made here
// too.
constexpr const char* kStalledLine
    = "[tovra] pulse: the sound server did not answer within 1000 ms, counted as unreachable";

// Listens on a socket and never accepts: the kernel completes the
// connection, and nothing ever answers on it.
class StalledServer {
public:
    explicit StalledServer(const std::filesystem::path& path)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        // Zero-filled, and the copy below stops one byte short of the array, so the path always
        // ends in a null byte.
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        path.string().copy(address.sun_path, sizeof(address.sun_path) - 1);
        // Each call runs only if the one before it succeeded. A failure is kept in m_listening for
        // SetUp to assert. The queue of 16 has to hold the connections a test makes, since none is
        // ever accepted and taken off it.
        m_listening = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
            && ::listen(m_fd, 16) == 0;
    }
    ~StalledServer()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // The object owns the descriptor; a copy would close it a second time.
    StalledServer(const StalledServer&) = delete;
    StalledServer& operator=(const StalledServer&) = delete;

    bool listening() const { return m_listening; }

private:
    int m_fd;
    bool m_listening = false;
};

class PulseStalledServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(platform.home());
        ASSERT_TRUE(stalled.listening());
    }

    std::size_t stalledLines() const
    {
        const auto& lines = platform.systemLog.lines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), kStalledLine));
    }

    test::FakePlatform platform;
    // The order of these members matters: the path needs platform, and the server binds to the
    // path while the fixture is being built. That is before SetUp, so platform.root must exist by
    // then.
    std::filesystem::path socket = platform.root / "native";
    StalledServer stalled { socket };
    std::string server = "unix:" + socket.string();
};

} // namespace

TEST_F(PulseStalledServerTest, EveryServiceGivesUpAndLogsIt)
{
    EXPECT_EQ(PulseMicrophoneAccess(server).status(), MicrophoneAuthorization::denied);
    EXPECT_EQ(stalledLines(), 1u);

    PulseAudioHardware hardware(server);
    EXPECT_EQ(hardware.defaultInputDevice(), std::nullopt);
    EXPECT_EQ(hardware.devices(), std::vector<AudioDeviceId> {});
    // Each of the two questions waits and logs by itself, so the count goes from 1 to 3.
    EXPECT_EQ(stalledLines(), 3u);

    PulseCaptureStream stream(server);
    EXPECT_EQ(stream.selectDevice(0), PA_ERR_NOENTITY);
    EXPECT_EQ(stream.inputFormat().sampleRate, 0.0);
    EXPECT_FALSE(stream.start(4096, [](const float*, std::size_t) {}));
    // Three calls on the stream add only two lines, so one of them fails without waiting for the
    // server.
    EXPECT_EQ(stalledLines(), 5u);
}

TEST_F(PulseStalledServerTest, AHotkeyPressDoesNotRecordAndReturns)
{
    PulseMicrophoneAccess access(server);
    PulseAudioHardware hardware(server);
    PulseAudioCapture capture(server);
    SwrAudioConverters converters;
    Install<MicrophoneAccess> installAccess { access };
    Install<AudioHardware> installHardware { hardware };
    Install<AudioCapture> installCapture { capture };
    Install<AudioConverters> installConverters { converters };
    // With a microphone saved, a start that got past the permission would have a device to look
    // up, and that would show as further stalled lines.
    Prefs::setMicUID("talqo_mic");
    Recorder recorder;

    std::optional<bool> started;
    recorder.start([&](bool ok) { started = ok; });
    EXPECT_EQ(started, std::nullopt) << "the server is asked away from the main thread";
    ASSERT_TRUE(platform.mainLoop.waitUntil([&] { return started.has_value(); }));
    EXPECT_EQ(started, false);
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(stalledLines(), 1u) << "the press stops at the first unanswered question";
}
