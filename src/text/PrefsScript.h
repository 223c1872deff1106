#pragma once

#include "text/Script.h"

#include <string>
#include <string_view>

namespace talqo::Prefs {

// "text.script" in the settings store: "latin", "cyrillic" or "latin2027";
// anything else (missing, hand-edited) is latin. Read afresh on every call.
Script script();
void setScript(Script script);
// "text.normalize": whether Latin output gets its oʻ, gʻ and tutuq belgisi
// written uniformly; on when missing.
bool normalizeLatin();
void setNormalizeLatin(bool on);

// Recognised text as it is delivered: in the chosen script.
std::string inChosenScript(std::string_view text);

} // namespace talqo::Prefs
