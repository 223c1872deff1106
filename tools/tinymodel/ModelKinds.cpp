#include "ModelKinds.h"

#include <array>

namespace talqo::tools {
namespace {

struct Kind {
    std::string_view name;
    ScriptedModel (*make)();
};

const std::vector<std::string> kSalomDunyo { " salom", " dunyo" };

constexpr std::array kKinds {
    Kind { "scripted",
        [] {
            return ScriptedModel { smallShape(), kSalomDunyo };
        } },
    // A dictated sentence with a term to replace and punctuation said aloud.
    Kind { "words",
        [] {
            return ScriptedModel { smallShape(), { " TATU", " talabasi", " vergul", " salom", " nuqta" } };
        } },
    Kind { "empty",
        [] {
            return ScriptedModel { smallShape(), { "" } };
        } },
    Kind { "no-blank",
        [] {
            return ScriptedModel { smallShape(), kSalomDunyo, false };
        } },
    Kind { "quantized",
        [] {
            return ScriptedModel { quantizableShape(), kSalomDunyo, true, Matrices::q8_0 };
        } },
    Kind { "scripted-tiny-width",
        [] {
            return ScriptedModel { tinyWidthShape(), kSalomDunyo };
        } },
    Kind { "scripted-full-window",
        [] {
            return ScriptedModel { fullWindowShape(), kSalomDunyo };
        } },
    // The decoder looping, as a window too small for the audio makes it.
    Kind { "looping-full-window",
        [] {
            return ScriptedModel { fullWindowShape(), { " bir", " ikki", " bir", " ikki", " bir", " ikki" } };
        } },
};

} // namespace

std::optional<ScriptedModel> scriptedModelOfKind(std::string_view kind)
{
    for (const Kind& k : kKinds) {
        if (k.name == kind)
            return k.make();
    }
    return std::nullopt;
}

std::string scriptedModelKinds()
{
    std::string names;
    for (const Kind& k : kKinds)
        names += (names.empty() ? "" : "|") + std::string(k.name);
    return names;
}

} // namespace talqo::tools
