#include "recognition/DeviceReport.h"

namespace talqo {

std::string preferenceLabel(const DevicePreference& preference)
{
    switch (preference.mode) {
    case DevicePreference::Mode::Automatic:
        return "Avtomatik";
    case DevicePreference::Mode::ProcessorOnly:
        return "Faqat CPU";
    case DevicePreference::Mode::Named:
        return preference.name;
    }
    return "Avtomatik";
}

std::string deviceReport(const DeviceChoice& choice, const DevicePreference& preference)
{
    std::string report;
    if (choice.verdicts.empty()) {
        report += "GPU topilmadi (Vulkan drayveri o'rnatilmagan yoki GPU yo'q).\n";
    } else {
        report += "Talqo ko'rgan GPU'lar:\n";
        for (const DeviceVerdict& verdict : choice.verdicts) {
            report += "  " + verdict.name;
            if (!verdict.driver.empty())
                report += " [" + verdict.driver + "]";
            report += " — " + verdict.note + "\n";
        }
    }
    report += "Tanish: " + choice.label + " (sozlama: " + preferenceLabel(preference) + ")\n";
    return report;
}

} // namespace talqo
