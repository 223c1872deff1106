/*
 * Judges the code points left after trimming: garbled when none is a word character, or when four
 * or more are all the same.
 */
#include "recognition/GarbledText.h"

#include "text/Unicode.h"

#include <algorithm>

namespace talqo {
namespace {

// A repeat this long is no word of any language.
constexpr std::size_t kRepeatedRun = 4;

} // namespace

bool isGarbledText(std::string_view text)
{
    std::vector<char32_t> characters = Unicode::codePoints(Unicode::trimmedWhitespaceAndNewlines(text));
    // Without this, "a a a a" would not count as one repeated character.
    std::erase_if(characters, [](char32_t c) { return c == U' '; });
    // none_of holds for an empty range, so an empty text would otherwise count as garbled.
    if (characters.empty())
        return false;
    const bool noWord = std::none_of(characters.begin(), characters.end(), Unicode::isWordCharacter);
    const bool oneRepeated = characters.size() >= kRepeatedRun
        && std::all_of(characters.begin(), characters.end(), [&](char32_t c) { return c == characters.front(); });
    return noWord || oneRepeated;
}

} // namespace talqo
