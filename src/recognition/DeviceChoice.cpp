/*
 * Joins the system's device list with the recognition library's and picks the device to recognise
 * on. chooseDevice() builds the joined list, tries a named preference, falls back to the
 * best-ranked usable device and ends on the processor when none is usable. It then walks the same
 * list again to give every device its verdict, so the choice and its explanation rest on the same
 * tests. Nothing is kept between calls.
 */
#include "recognition/DeviceChoice.h"

#include "core/Translate.h"

#include <algorithm>

namespace talqo {
namespace {

constexpr const char* kProcessorLabel = "CPU";

struct Candidate {
    std::string name;
    GpuKind kind = GpuKind::Other;
    std::string driver;
    // Its index in the library; none when the library does not offer it.
    std::optional<int> engineIndex;
};

// The system's devices joined with the library's by name, in order; the
// library's own come last when the system did not list them.
std::vector<Candidate> candidates(const std::vector<GpuDevice>& system, const std::vector<EngineDevice>& engine)
{
    std::vector<Candidate> all;
    for (const GpuDevice& device : system)
        all.push_back({ device.name, device.kind, device.driver, std::nullopt });
    for (int index = 0; index < static_cast<int>(engine.size()); ++index) {
        const EngineDevice& device = engine[static_cast<std::size_t>(index)];
        // Candidates that already have an index are skipped, so identical cards pair off one to
        // one: with two devices "A" in both lists, library index 0 goes to the first and index 1
        // to the second.
        const auto match = std::find_if(all.begin(), all.end(),
            [&](const Candidate& candidate) { return !candidate.engineIndex && candidate.name == device.name; });
        if (match != all.end())
            match->engineIndex = index;
        else
            all.push_back({ device.name, device.integrated ? GpuKind::Integrated : GpuKind::Discrete, "", index });
    }
    return all;
}

// Lower is better; chooseDevice() compares these numbers only with each other.
int rank(GpuKind kind)
{
    switch (kind) {
    case GpuKind::Discrete:
        return 0;
    case GpuKind::Integrated:
        return 1;
    case GpuKind::Virtual:
    case GpuKind::Other:
        return 2;
    case GpuKind::Software:
        return 3;
    }
    return 3;
}

} // namespace

std::string deviceKey(const std::string& name, const std::string& driver)
{
    // A device only the library listed has no driver, so its key is the bare name.
    return driver.empty() ? name : name + " / " + driver;
}

DeviceChoice chooseDevice(const std::vector<GpuDevice>& system, const std::vector<EngineDevice>& engine,
    const DevicePreference& preference, const std::vector<std::string>& brokenKeys, bool allowSoftware)
{
    const std::vector<Candidate> all = candidates(system, engine);
    const auto broken = [&](const Candidate& candidate) {
        return std::find(brokenKeys.begin(), brokenKeys.end(), deviceKey(candidate.name, candidate.driver))
            != brokenKeys.end();
    };
    const auto usable = [&](const Candidate& candidate) {
        return candidate.engineIndex && !broken(candidate) && (allowSoftware || candidate.kind != GpuKind::Software);
    };

    // Points into the joined list, which must not change afterwards: the verdict loop recognises
    // the chosen device by its address, since names can repeat.
    const Candidate* chosen = nullptr;
    if (preference.mode == DevicePreference::Mode::Named) {
        for (const Candidate& candidate : all) {
            if (candidate.name == preference.name && usable(candidate)) {
                chosen = &candidate;
                break;
            }
        }
    }
    // A named device that is absent or unusable also ends up here and is replaced as under
    // Automatic.
    if (!chosen && preference.mode != DevicePreference::Mode::ProcessorOnly) {
        for (const Candidate& candidate : all) {
            // The strict comparison keeps the earliest of equals: kinds Integrated, Discrete,
            // Discrete rank 1, 0, 0, and the second device wins.
            if (usable(candidate) && (!chosen || rank(candidate.kind) < rank(chosen->kind)))
                chosen = &candidate;
        }
    }

    DeviceChoice choice;
    choice.label = chosen ? chosen->name : kProcessorLabel;
    if (chosen) {
        choice.engineIndex = chosen->engineIndex;
        choice.key = deviceKey(chosen->name, chosen->driver);
    }
    for (const Candidate& candidate : all) {
        // The preference plays no part here, so devices stay selectable under ProcessorOnly too.
        if (usable(candidate))
            choice.selectable.push_back(candidate.name);
        std::string note;
        // The first reason that fits is the one shown, so the order matters. The last branch is
        // reached only by a usable device that lost to the chosen one, which means the label there
        // is a device's name and not "CPU".
        if (&candidate == chosen)
            note = translate("DeviceChoice", "ishlatiladi");
        else if (candidate.kind == GpuKind::Software && !allowSoftware)
            note = translate("DeviceChoice", "dasturiy, ishlatilmaydi");
        else if (broken(candidate))
            note = translate("DeviceChoice", "bu drayver bilan xato berdi, ishlatilmaydi");
        else if (preference.mode == DevicePreference::Mode::ProcessorOnly)
            note = translate("DeviceChoice", "\"Faqat CPU\" tanlangan, ishlatilmaydi");
        else if (!candidate.engineIndex)
            note = translate("DeviceChoice", "Vulkan moduli uni qo'llamaydi, ishlatilmaydi");
        else
            //: %1 is the device recognition runs on.
            note = withValues(translate("DeviceChoice", "ishlatilmaydi: %1 afzal"), { choice.label });
        choice.verdicts.push_back({ candidate.name, candidate.driver, note });
    }
    return choice;
}

} // namespace talqo
