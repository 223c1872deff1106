#include "recognition/DeviceChoice.h"

#include "FakePlatform.h"
#include "recognition/DeviceReport.h"
#include "recognition/GarbledText.h"
#include "recognition/PrefsDevice.h"

#include <gtest/gtest.h>

namespace talqo {
namespace {

using Mode = DevicePreference::Mode;
using Strings = std::vector<std::string>;

const GpuDevice kRadeon { "AMD Radeon RX 7600 (RADV NAVI33)", GpuKind::Discrete, "radv Mesa 24.2.8" };
const GpuDevice kIris { "Intel(R) Iris(R) Xe Graphics (RPL-P)", GpuKind::Integrated,
    "Intel open-source Mesa driver Mesa 24.2.8" };
const GpuDevice kLlvmpipe { "llvmpipe (LLVM 19.1.7, 256 bits)", GpuKind::Software, "llvmpipe Mesa 24.2.8" };

EngineDevice engine(const GpuDevice& device)
{
    return { device.name, device.kind == GpuKind::Integrated };
}

struct Row {
    const char* name;
    std::vector<GpuDevice> system;
    std::vector<EngineDevice> engine;
    DevicePreference preference;
    Strings broken;
    bool allowSoftware;
    std::optional<int> chosenIndex;
    std::string label;
};

const Row kRows[] = {
    { "a discrete GPU wins over an integrated one listed before it", { kIris, kRadeon },
        { engine(kIris), engine(kRadeon) }, {}, {}, false, 1, kRadeon.name },
    { "the integrated GPU when there is no other", { kIris }, { engine(kIris) }, {}, {}, false, 0, kIris.name },
    { "no Vulkan at all: the processor", {}, {}, {}, {}, false, std::nullopt, "CPU" },
    { "a software renderer is never chosen by itself", { kLlvmpipe }, { engine(kLlvmpipe) }, {}, {}, false,
        std::nullopt, "CPU" },
    { "a test may force the software renderer", { kLlvmpipe }, { engine(kLlvmpipe) }, {}, {}, true, 0, kLlvmpipe.name },
    { "a device broken with this driver is skipped", { kRadeon, kIris }, { engine(kRadeon), engine(kIris) }, {},
        { deviceKey(kRadeon.name, kRadeon.driver) }, false, 1, kIris.name },
    { "a new driver gets another chance", { kRadeon }, { engine(kRadeon) }, {},
        { deviceKey(kRadeon.name, "radv Mesa 23.0.0") }, false, 0, kRadeon.name },
    { "processor only", { kRadeon }, { engine(kRadeon) }, { Mode::ProcessorOnly, "" }, {}, false, std::nullopt, "CPU" },
    { "a named integrated GPU wins over the discrete one", { kRadeon, kIris }, { engine(kRadeon), engine(kIris) },
        { Mode::Named, kIris.name }, {}, false, 1, kIris.name },
    { "a named GPU that is gone falls back to the automatic choice", { kIris }, { engine(kIris) },
        { Mode::Named, "NVIDIA GeForce RTX 4070" }, {}, false, 0, kIris.name },
    { "a named GPU that broke falls back too", { kRadeon, kIris }, { engine(kRadeon), engine(kIris) },
        { Mode::Named, kRadeon.name }, { deviceKey(kRadeon.name, kRadeon.driver) }, false, 1, kIris.name },
    { "a device the system did not describe is still used", {}, { EngineDevice { "Vulkan GPU", false } }, {}, {}, false,
        0, "Vulkan GPU" },
    { "a device the library does not offer is not used", { kRadeon, kIris }, { engine(kIris) }, {}, {}, false, 0,
        kIris.name },
    { "two identical GPUs map in order", { kRadeon, kRadeon }, { engine(kRadeon), engine(kRadeon) }, {}, {}, false, 0,
        kRadeon.name },
};

TEST(DeviceChoiceTest, ChoosesTheDeviceForEachMachine)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const DeviceChoice choice = chooseDevice(row.system, row.engine, row.preference, row.broken, row.allowSoftware);
        EXPECT_EQ(choice.engineIndex, row.chosenIndex);
        EXPECT_EQ(choice.label, row.label);
    }
}

TEST(DeviceChoiceTest, SaysWhyEachDeviceIsOrIsNotUsed)
{
    const DeviceChoice choice = chooseDevice({ kRadeon, kIris, kLlvmpipe }, { engine(kRadeon), engine(kIris) }, {},
        { deviceKey(kRadeon.name, kRadeon.driver) }, false);
    EXPECT_EQ(choice.verdicts,
        (std::vector<DeviceVerdict> {
            { kRadeon.name, kRadeon.driver, "bu drayver bilan xato berdi, ishlatilmaydi" },
            { kIris.name, kIris.driver, "ishlatiladi" },
            { kLlvmpipe.name, kLlvmpipe.driver, "dasturiy, ishlatilmaydi" },
        }));
    EXPECT_EQ(choice.selectable, Strings { kIris.name });
    EXPECT_EQ(choice.key, deviceKey(kIris.name, kIris.driver));
    EXPECT_EQ(deviceReport(choice, {}),
        "Talqo ko'rgan GPU'lar:\n"
        "  AMD Radeon RX 7600 (RADV NAVI33) [radv Mesa 24.2.8] — bu drayver bilan xato berdi, ishlatilmaydi\n"
        "  Intel(R) Iris(R) Xe Graphics (RPL-P) [Intel open-source Mesa driver Mesa 24.2.8] — ishlatiladi\n"
        "  llvmpipe (LLVM 19.1.7, 256 bits) [llvmpipe Mesa 24.2.8] — dasturiy, ishlatilmaydi\n"
        "Tanish: Intel(R) Iris(R) Xe Graphics (RPL-P) (sozlama: Avtomatik)\n");

    const DeviceChoice processor
        = chooseDevice({ kRadeon }, { engine(kRadeon) }, { Mode::ProcessorOnly, "" }, {}, false);
    EXPECT_EQ(processor.verdicts[0].note, "\"Faqat CPU\" tanlangan, ishlatilmaydi");
    EXPECT_EQ(deviceReport(chooseDevice({}, {}, {}, {}, false), { Mode::ProcessorOnly, "" }),
        "GPU topilmadi (Vulkan drayveri o'rnatilmagan yoki GPU yo'q).\nTanish: CPU (sozlama: Faqat CPU)\n");
}

TEST(DeviceChoiceTest, PreferenceAndBrokenDevicesSurviveTheSettingsFile)
{
    test::FakePlatform platform;
    EXPECT_EQ(Prefs::recognitionDevice(), DevicePreference {});
    for (const DevicePreference& preference : { DevicePreference { Mode::ProcessorOnly, "" },
             DevicePreference { Mode::Named, kIris.name }, DevicePreference {} }) {
        Prefs::setRecognitionDevice(preference);
        EXPECT_EQ(Prefs::recognitionDevice(), preference);
    }
    // Edited by hand: blank lines are no keys; a key is kept once.
    platform.settings.setString("recognition.brokenDevices", "\nA / d1\n\n");
    Prefs::addBrokenDevice("B / d2");
    Prefs::addBrokenDevice("A / d1");
    EXPECT_EQ(Prefs::brokenDevices(), (Strings { "A / d1", "B / d2" }));
}

TEST(GarbledTextTest, TellsDriverGarbageFromWords)
{
    const struct {
        const char* text;
        bool garbled;
    } rows[] = {
        { "!!!!!!!!!!!!", true },
        { " ! ! ! ! ", true },
        { "...", true },
        { "—", true },
        { "aaaaaaaa", true },
        { "ёёёё", true },
        { "", false },
        { "   ", false },
        { "salom dunyo", false },
        { "Oʻzbekiston", false },
        { "Салом!", false },
        { "2025", false },
        { "ha", false },
        { "aaa", false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(isGarbledText(row.text), row.garbled);
    }
}

} // namespace
} // namespace talqo
