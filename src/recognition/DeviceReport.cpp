/*
 * Turns a finished DeviceChoice into text, listing the verdicts in the order chooseDevice() left
 * them and judging nothing itself. The closing line is written even when no device was found.
 */
#include "recognition/DeviceReport.h"

#include "core/Translate.h"

namespace talqo {

std::string preferenceLabel(const DevicePreference& preference)
{
    switch (preference.mode) {
    case DevicePreference::Mode::Automatic:
        return translate("DeviceReport", "Avtomatik");
    case DevicePreference::Mode::ProcessorOnly:
        return translate("DeviceReport", "Faqat CPU");
    case DevicePreference::Mode::Named:
        return preference.name;
    }
    // Reached only if mode holds a value outside its enumerators.
    return translate("DeviceReport", "Avtomatik");
}

// The device and the setting in the last line can differ: a named device remembered as broken
// still shows as the setting, beside the device or "CPU" chosen in its place.
std::string deviceReport(const DeviceChoice& choice, const DevicePreference& preference)
{
    std::string report;
    if (choice.verdicts.empty()) {
        report += translate("DeviceReport", "GPU topilmadi (Vulkan drayveri o'rnatilmagan yoki GPU yo'q).") + "\n";
    } else {
        report += translate("DeviceReport", "Talqo ko'rgan GPU'lar:") + "\n";
        for (const DeviceVerdict& verdict : choice.verdicts) {
            report += "  " + verdict.name;
            if (!verdict.driver.empty())
                report += " [" + verdict.driver + "]";
            report += " — " + verdict.note + "\n";
        }
    }
    //: %1 is the device recognition runs on, %2 the setting.
    report += withValues(
                  translate("DeviceReport", "Tanish: %1 (sozlama: %2)"), { choice.label, preferenceLabel(preference) })
        + "\n";
    return report;
}

} // namespace talqo
