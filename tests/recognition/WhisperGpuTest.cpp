// Recognition on a Vulkan device: Mesa's software renderer, forced by the
// environment CTest sets (its driver alone, whisper.cpp told to show it and
// Talqo to accept it), stands in for a GPU.
#include "recognition/Whisper.h"

#include "FakePlatform.h"
#include "ModelFiles.h"
#include "platform/linux/vulkan/VulkanGpuDevices.h"
#include "recognition/PrefsDevice.h"
#include "recognition/PrefsSpeechDetection.h"
#include "recognition/RecognitionDevices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace talqo {
namespace {

using Mode = DevicePreference::Mode;

// Each test gets its own platform and Vulkan device list, while the recognition service is shared
// by the whole process. The member order matters: gpus must exist before installGpus refers to it,
// and reverse destruction ends the installation before the list goes.
class WhisperGpuTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::setSpeechDetection(false); }
    // TearDown runs before the fixture's members are destroyed, so the service is released while
    // the platform and the device list still exist.
    void TearDown() override { Whisper::shared().releaseNow(); }

    void ship(const std::string& kind)
    {
        const std::filesystem::path shipped = platform.root / "resources/ggml-tovrastt.bin";
        std::filesystem::create_directories(shipped.parent_path());
        std::filesystem::copy_file(
            test::generatedModel(kind), shipped, std::filesystem::copy_options::overwrite_existing);
    }

    // The text of one recognition on the device the preference gives.
    std::string recognise(const DevicePreference& preference)
    {
        // The preference is set before the request, so that the device is chosen by it. An empty
        // initialiser, as in recognise({}), passes the default preference.
        Prefs::setRecognitionDevice(preference);
        std::optional<std::string> text;
        // Both outcomes end in the same string. A failure carries the prefix "failed: ", so a
        // comparison with the expected words fails and prints the message.
        Whisper::shared().transcribe(
            std::vector<float>(32000, 0.01f), [&](std::string done) { text = std::move(done); },
            [&](std::string message) { text = "failed: " + message; });
        EXPECT_TRUE(platform.mainLoop.waitUntil([&] { return text.has_value(); }, std::chrono::minutes(5)));
        return text.value_or("");
    }

    bool logged(const std::string& part) const
    {
        const auto lines = platform.systemLog.lines();
        return std::any_of(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    test::FakePlatform platform;
    VulkanGpuDevices gpus;
    Install<GpuDevices> installGpus { gpus };
};

TEST_F(WhisperGpuTest, TheSoftwareRendererIsSeenAndChosenOnlyBecauseTheTestAllowsIt)
{
    const DeviceChoice choice = currentDeviceChoice();
    ASSERT_TRUE(choice.engineIndex.has_value()) << "no Vulkan device: is Mesa's lavapipe driver installed?";
    EXPECT_NE(choice.label.find("llvmpipe"), std::string::npos) << choice.label;
    ASSERT_FALSE(gpus.list().empty());
    EXPECT_EQ(gpus.list().front().kind, GpuKind::Software);
}

TEST_F(WhisperGpuTest, ModelsGiveTheSameTextOnTheGpuAsOnTheProcessor)
{
    for (const std::string kind : { "scripted", "quantized" }) {
        SCOPED_TRACE(kind);
        ship(kind);
        const std::string onProcessor = recognise({ Mode::ProcessorOnly, "" });
        // Read right after its own recognition, because the GPU run below changes the last device.
        EXPECT_EQ(Whisper::shared().lastDevice(), "CPU");
        const std::string onGpu = recognise({});
        EXPECT_NE(Whisper::shared().lastDevice().find("llvmpipe"), std::string::npos);
        EXPECT_EQ(onGpu, onProcessor);
        EXPECT_EQ(onGpu, "salom dunyo");
        // Both kinds are shipped to the same path, so the loaded model is dropped before the next
        // file replaces it.
        Whisper::shared().releaseNow();
    }
    // Equal texts alone could hide a fallback to the processor; an empty list shows that no device
    // was marked broken on the way.
    EXPECT_TRUE(Prefs::brokenDevices().empty());
}

// Run with TALQO_TEST_GPU_FAULT set to init, take or garbage.
TEST_F(WhisperGpuTest, FaultyGpuFallsBackToTheProcessorAndIsRemembered)
{
    // Without a fault the GPU would answer correctly, and nothing below would exercise the
    // fallback.
    ASSERT_NE(std::getenv("TALQO_TEST_GPU_FAULT"), nullptr);
    ship("scripted");
    EXPECT_EQ(recognise({}), "salom dunyo");
    EXPECT_EQ(Whisper::shared().lastDevice(), "CPU");
    const std::vector<std::string> broken = Prefs::brokenDevices();
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_NE(broken.front().find("llvmpipe"), std::string::npos);
    EXPECT_TRUE(logged("[tovra] tovra_load(")) << "the load is logged";

    // Remembered: the next load goes to the processor without trying the GPU.
    Whisper::shared().releaseNow();
    EXPECT_EQ(currentDeviceChoice().label, "CPU");
    EXPECT_EQ(recognise({}), "salom dunyo");
    // Still one entry: the second load neither added a device nor repeated the first.
    EXPECT_EQ(Prefs::brokenDevices().size(), 1u);
}

} // namespace
} // namespace talqo
