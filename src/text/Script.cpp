/*
 * Maps each Script to its stored name and back; parseScript compares with scriptName, so both
 * directions share one spelling, and case matters.
 */
#include "text/Script.h"

namespace talqo {

std::optional<Script> parseScript(std::string_view name)
{
    // A new enumerator must join this list, or its name would not be read back.
    for (const Script script : { Script::latin, Script::cyrillic, Script::latin2027 }) {
        if (name == scriptName(script))
            return script;
    }
    return std::nullopt;
}

std::string_view scriptName(Script script)
{
    switch (script) {
    case Script::latin:
        return "latin";
    case Script::cyrillic:
        return "cyrillic";
    case Script::latin2027:
        return "latin2027";
    }
    return "latin";
}

} // namespace talqo
