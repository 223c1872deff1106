/*
 * Converts whole strings between UTF-8 and code points, replacing whatever is not a valid
 * character with U+FFFD in both directions.
 */
#include "text/Utf32.h"

#include <unicode/utf8.h>

#include <cstdint>

namespace talqo::Utf32 {

std::u32string decoded(std::string_view utf8)
{
    std::u32string text;
    // Each code point takes at least one byte, so this is enough for any input.
    text.reserve(utf8.size());
    const auto length = static_cast<std::int32_t>(utf8.size());
    for (std::int32_t offset = 0; offset < length;) {
        UChar32 c = 0;
        U8_NEXT(utf8.data(), offset, length, c);
        text.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
    }
    return text;
}

std::string encoded(std::u32string_view text)
{
    std::string utf8;
    utf8.reserve(text.size() * 2);
    for (const char32_t c : text) {
        char bytes[U8_MAX_LENGTH];
        std::int32_t length = 0;
        // U8_APPEND_UNSAFE checks nothing itself, so surrogates and values above 0x10FFFF have to
        // be caught before it.
        const bool valid = c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        U8_APPEND_UNSAFE(bytes, length, valid ? static_cast<UChar32>(c) : 0xFFFD);
        utf8.append(bytes, static_cast<std::size_t>(length));
    }
    return utf8;
}

} // namespace talqo::Utf32
