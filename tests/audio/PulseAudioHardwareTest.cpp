/*
 * Runs PulseAudioHardware and PulseMicrophoneAccess against a live PulseAudio server, which must
 * already hold the talqo_ sinks and sources with talqo_mic as default. Most tests read through
 * AudioDevices, while pactl changes the server from outside to show that the next call notices.
 * The last test points the same classes at an address without a server.
 */
#include "platform/linux/pulse/PulseAudioHardware.h"

#include "SoundTools.h"
#include "audio/AudioDevices.h"
#include "platform/Installed.h"
#include "platform/linux/pulse/PulseMicrophoneAccess.h"

#include <gtest/gtest.h>

using namespace talqo;
using talqo::test::output;
using talqo::test::run;
using Kind = MicDevice::Kind;

namespace {

// A socket path that is not there, so connecting fails.
const char* const kNoServer = "unix:/nonexistent/talqo/native";

class PulseCatalogueTest : public ::testing::Test {
protected:
    // The default source belongs to the server and outlives the test object, so it is put back
    // after each test, even one that stopped at a failed ASSERT.
    void TearDown() override { run("pactl set-default-source talqo_mic"); }

    PulseAudioHardware hardware;
    Install<AudioHardware> installHardware { hardware };
};

} // namespace

TEST_F(PulseCatalogueTest, ListsSourcesWithTheirKindsAndMarksTheDefault)
{
    // The whole list is compared, order included, so an extra source on the server fails this
    // test. The monitors of sinks count as virtual devices, as does talqo_mic.
    const std::vector<MicDevice> expected = {
        { "talqo_speaker.monitor", "Monitor of Karnay", Kind::virtual_, false },
        { "talqo_quiet.monitor", "Monitor of Jimlik", Kind::virtual_, false },
        { "talqo_mic", "Mikrofon", Kind::virtual_, true },
        { "talqo_stereo_mic", "Stereo", Kind::virtual_, false },
        { "talqo_usb_mic", "USB", Kind::usb, false },
        { "talqo_bt_mic", "Bluetooth", Kind::bluetooth, false },
        { "talqo_internal_mic", "Ichki", Kind::builtIn, false },
        { "talqo_silent_mic", "Jim", Kind::virtual_, false },
    };
    EXPECT_EQ(AudioDevices::inputDevices(), expected);
    EXPECT_EQ(AudioDevices::defaultInput(), expected[2]);
    EXPECT_EQ(AudioDevices::defaultInput()->listLabel(), "Mikrofon   [mikrofon emas!]   (standart)");
}

TEST_F(PulseCatalogueTest, FindsSinksAndSourcesByUidWithDistinctIds)
{
    const auto sink = AudioDevices::deviceID("talqo_speaker");
    const auto monitor = AudioDevices::deviceID("talqo_speaker.monitor");
    const auto mic = AudioDevices::deviceID("talqo_mic");
    // Stops here if any lookup failed, since the ids are dereferenced below.
    ASSERT_TRUE(sink && monitor && mic);
    EXPECT_NE(*sink, *monitor);
    EXPECT_NE(*monitor, *mic);
    // Zero stands for no device, so a real source must get another id, even the one PulseAudio
    // numbers 0.
    EXPECT_NE(*monitor, 0u);
    EXPECT_EQ(hardware.uid(*sink), "talqo_speaker");
    // A sink is found by its UID but reports an empty channel list, and that keeps it out of
    // inputDevices.
    EXPECT_EQ(hardware.inputStreamChannels(*sink), std::vector<std::uint32_t> {});
    EXPECT_EQ(hardware.inputStreamChannels(*mic), std::vector<std::uint32_t> { 1 });
    EXPECT_EQ(AudioDevices::deviceID("talqo_no_such_mic"), std::nullopt);
}

TEST_F(PulseCatalogueTest, FirstSourceCanBeTheDefault)
{
    // The speaker's monitor is PulseAudio's source number 0.
    ASSERT_EQ(run("pactl set-default-source talqo_speaker.monitor"), 0);
    // Number 0 is a valid source, so it must not be mistaken for a missing default.
    const auto found = AudioDevices::defaultInput();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->uid, "talqo_speaker.monitor");
}

TEST_F(PulseCatalogueTest, SourcesAddedAndRemovedShowAtTheNextCall)
{
    // pactl prints the number of the loaded module, which is needed below to unload exactly this
    // one.
    const std::string module = output("pactl load-module module-remap-source master=talqo_speaker.monitor "
                                      "source_name=talqo_plugged_mic channels=1");
    ASSERT_FALSE(module.empty());
    ASSERT_TRUE(test::waitForSource("talqo_plugged_mic", true));
    // Queries the devices anew on each call, so the same check serves before and after the
    // removal.
    const auto listed = [] {
        for (const MicDevice& device : AudioDevices::inputDevices()) {
            if (device.uid == "talqo_plugged_mic")
                return true;
        }
        return false;
    };
    EXPECT_TRUE(listed());
    EXPECT_TRUE(AudioDevices::deviceID("talqo_plugged_mic"));

    ASSERT_EQ(run("pactl unload-module " + module), 0);
    // Waits until the source is really gone before asserting that it is no longer listed.
    ASSERT_TRUE(test::waitForSource("talqo_plugged_mic", false));
    EXPECT_FALSE(listed());
    EXPECT_EQ(AudioDevices::deviceID("talqo_plugged_mic"), std::nullopt);
}

// A plain TEST without the fixture, so the only hardware installed here is the one that cannot
// connect.
TEST(PulseUnreachable, NoServerMeansNoDevicesAndNoMicrophone)
{
    PulseAudioHardware hardware(kNoServer);
    Install<AudioHardware> installHardware(hardware);
    EXPECT_TRUE(hardware.devices().empty());
    EXPECT_EQ(hardware.defaultInputDevice(), std::nullopt);
    EXPECT_EQ(hardware.uid(1), std::nullopt);
    EXPECT_TRUE(AudioDevices::inputDevices().empty());
    EXPECT_EQ(AudioDevices::defaultInput(), std::nullopt);

    EXPECT_EQ(PulseMicrophoneAccess(kNoServer).status(), MicrophoneAuthorization::denied);
    // The default address reaches the running server, which shows that the denial above comes from
    // the failed connection.
    EXPECT_EQ(PulseMicrophoneAccess().status(), MicrophoneAuthorization::authorized);
    bool granted = false;
    PulseMicrophoneAccess(kNoServer).requestAccess([&](bool answer) { granted = answer; });
    EXPECT_FALSE(granted);
}
