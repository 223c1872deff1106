/*
 * Drives AudioDevices through a FakeAudioHardware whose device list and default id each test sets
 * by hand, then compares the resulting MicDevice list, default input and UID lookup. The fixture
 * installs the fake, and AudioDevices reaches it through static calls, so the tests pass no
 * hardware along. The last test leaves devices aside and checks how the microphone preference is
 * stored, using a FakePlatform's settings.
 */
#include "audio/AudioDevices.h"
#include "audio/MicPreference.h"

#include "FakePlatform.h"
#include "platform/fake/FakeAudioHardware.h"

#include <gtest/gtest.h>

using namespace talqo;
using Kind = MicDevice::Kind;

namespace {

// Streams holds one channel count per input stream, so { 2, 6 } is a device with two input streams
// and {} is one that only plays sound. The defaults describe a built-in mono microphone.
FakeAudioDevice device(AudioDeviceId id, std::string uid, std::string name,
    std::optional<AudioDeviceKind> kind = AudioDeviceKind::builtIn, std::vector<std::uint32_t> streams = { 1 })
{
    return FakeAudioDevice { id, std::move(streams), std::move(uid), std::move(name), kind };
}

class AudioDevicesTest : public ::testing::Test {
protected:
    FakeAudioHardware hardware;
    // Declared after hardware, so it is built from a live object and destroyed before it.
    Install<AudioHardware> installHardware { hardware };
};

} // namespace

TEST_F(AudioDevicesTest, ListsInputDevicesInSystemOrderAndMarksTheDefault)
{
    // The speaker has no input streams and must drop out, while the other three keep their
    // relative order.
    hardware.devicesInOrder = {
        device(40, "speaker", "Speakers", AudioDeviceKind::builtIn, {}),
        device(41, "mic", "MacBook Microphone"),
        device(42, "headset", "AirPods", AudioDeviceKind::bluetooth),
        device(43, "interface", "Studio", AudioDeviceKind::usb, { 2, 6 }),
    };
    hardware.defaultInput = 41;

    const std::vector<MicDevice> expected = {
        { "mic", "MacBook Microphone", Kind::builtIn, true },
        { "headset", "AirPods", Kind::bluetooth, false },
        { "interface", "Studio", Kind::usb, false },
    };
    EXPECT_EQ(AudioDevices::inputDevices(), expected);
    EXPECT_EQ(AudioDevices::defaultInput(), expected[0]);
}

TEST_F(AudioDevicesTest, FailedQueriesDegradePerDevice)
{
    // Each device here has one query that fails or yields nothing usable. Without a stream layout,
    // a UID or a single input channel the device is left out; without a name the UID stands in for
    // it, and without a kind it becomes other. One bad device must not cost the list its good
    // ones.
    FakeAudioDevice unreadableLayout = device(1, "layout", "Layout");
    unreadableLayout.inputStreams = std::nullopt;
    FakeAudioDevice noUid = device(2, "", "No UID");
    noUid.uid = std::nullopt;
    FakeAudioDevice noName = device(3, "nameless-uid", "");
    noName.name = std::nullopt;
    FakeAudioDevice noTransport = device(4, "transportless", "Odd");
    noTransport.kind = std::nullopt;
    FakeAudioDevice zeroChannels = device(5, "zero", "Zero", AudioDeviceKind::usb, { 0, 0 });
    hardware.devicesInOrder = { unreadableLayout, noUid, noName, noTransport, zeroChannels };

    const std::vector<MicDevice> expected = {
        { "nameless-uid", "nameless-uid", Kind::builtIn, false },
        { "transportless", "Odd", Kind::other, false },
    };
    EXPECT_EQ(AudioDevices::inputDevices(), expected);
}

// The kind the hardware reports is the device's, and one it cannot read is other.
TEST_F(AudioDevicesTest, EachKindReachesTheList)
{
    const std::optional<AudioDeviceKind> kinds[]
        = { AudioDeviceKind::builtIn, AudioDeviceKind::usb, AudioDeviceKind::bluetooth, AudioDeviceKind::virtual_,
              AudioDeviceKind::aggregate, AudioDeviceKind::other, std::nullopt };
    for (const std::optional<AudioDeviceKind>& kind : kinds) {
        hardware.devicesInOrder = { device(1, "mic", "Mic", kind) };
        const std::vector<MicDevice> devices = AudioDevices::inputDevices();
        ASSERT_EQ(devices.size(), 1u);
        // For the last entry, nullopt, the expected value is other, the same as for the entry
        // before it.
        EXPECT_EQ(devices[0].kind, kind.value_or(AudioDeviceKind::other));
    }
}

TEST_F(AudioDevicesTest, DefaultThatIsMissingOrNotAnInput)
{
    struct Row {
        const char* label;
        std::optional<AudioDeviceId> defaultInput;
    };
    // Every row must give the same outcome: the one usable microphone is listed but not marked,
    // and there is no default input. Id 7 exists but has no input streams, id 8 exists but has no
    // UID, and id 99 matches no device at all.
    const Row rows[] = {
        { "query fails", std::nullopt },
        { "no default device (0)", AudioDeviceId { 0 } },
        { "default is output only", AudioDeviceId { 7 } },
        { "default has no readable UID", AudioDeviceId { 8 } },
        { "default was unplugged", AudioDeviceId { 99 } },
    };
    FakeAudioDevice noUid = device(8, "", "Ghost");
    noUid.uid = std::nullopt;
    hardware.devicesInOrder
        = { device(6, "mic", "Mic"), device(7, "speaker", "Speaker", AudioDeviceKind::usb, {}), noUid };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        hardware.defaultInput = row.defaultInput;
        const auto devices = AudioDevices::inputDevices();
        // Of the three devices only id 6 qualifies, as 7 is output only and 8 lacks a UID.
        ASSERT_EQ(devices.size(), 1u);
        EXPECT_FALSE(devices[0].isDefault);
        // A bare name shows that neither a badge nor the default mark was added.
        EXPECT_EQ(devices[0].listLabel(), "Mic");
        EXPECT_EQ(AudioDevices::defaultInput(), std::nullopt);
    }
}

TEST_F(AudioDevicesTest, NoDevicesAtAll)
{
    // The default id points at a device that is not in the empty list, so the id alone must not
    // produce a default input.
    hardware.defaultInput = 3;
    EXPECT_TRUE(AudioDevices::inputDevices().empty());
    EXPECT_EQ(AudioDevices::defaultInput(), std::nullopt);
    EXPECT_EQ(AudioDevices::deviceID("mic"), std::nullopt);
}

TEST_F(AudioDevicesTest, DeviceIdLooksAtEveryDeviceByExactUid)
{
    // Placed first so that the search has to carry on past a device whose UID cannot be read.
    FakeAudioDevice noUid = device(9, "", "Broken");
    noUid.uid = std::nullopt;
    hardware.devicesInOrder = {
        noUid,
        device(10, "speaker", "Speaker", AudioDeviceKind::builtIn, {}),
        device(11, "mic", "Mic"),
        device(12, "mic", "Same UID later"),
    };
    // Unlike inputDevices, the lookup also finds devices without input streams.
    EXPECT_EQ(AudioDevices::deviceID("speaker"), AudioDeviceId { 10 });
    // Ids 11 and 12 share the UID "mic", and the earlier one in system order wins.
    EXPECT_EQ(AudioDevices::deviceID("mic"), AudioDeviceId { 11 });
    EXPECT_EQ(AudioDevices::deviceID("MIC"), std::nullopt);
    EXPECT_EQ(AudioDevices::deviceID("unplugged"), std::nullopt);
    // An empty UID must not match the device whose UID is unreadable.
    EXPECT_EQ(AudioDevices::deviceID(""), std::nullopt);
}

TEST_F(AudioDevicesTest, EveryCallSeesTheDevicesOfThatMoment)
{
    // The list is changed between calls on the same installed hardware, so a result remembered
    // from an earlier call would fail the checks that follow.
    hardware.devicesInOrder = { device(1, "mic", "Mic") };
    ASSERT_EQ(AudioDevices::inputDevices().size(), 1u);

    hardware.devicesInOrder.push_back(device(2, "usb", "USB", AudioDeviceKind::usb));
    EXPECT_EQ(AudioDevices::inputDevices().size(), 2u);
    EXPECT_EQ(AudioDevices::deviceID("usb"), AudioDeviceId { 2 });

    hardware.devicesInOrder.erase(hardware.devicesInOrder.begin());
    EXPECT_EQ(AudioDevices::deviceID("mic"), std::nullopt);
}

TEST(MicPreference, AbsentRemovesTheKeyInsteadOfStoringEmpty)
{
    test::FakePlatform platform;
    EXPECT_EQ(Prefs::micUID(), std::nullopt);

    Prefs::setMicUID("alsa_input.usb-Blue_Yeti");
    // The raw setting is checked as well as the getter, which pins the key name and the string
    // type that end up in storage.
    EXPECT_EQ(platform.settings.raw("mic.uid"), SettingsValue { std::string("alsa_input.usb-Blue_Yeti") });
    EXPECT_EQ(Prefs::micUID(), "alsa_input.usb-Blue_Yeti");

    Prefs::setMicUID(std::nullopt);
    // micUID returning nullopt could not by itself show whether an empty value was left behind, so
    // the key is looked up directly.
    EXPECT_FALSE(platform.settings.objectExists("mic.uid"));
    EXPECT_EQ(Prefs::micUID(), std::nullopt);
}
