/*
 * Wraps ICU for case mapping, character classes and repair of UTF-8. The scanning functions share
 * one pattern: U8_NEXT moves the offset past a character or an ill-formed sequence and yields a
 * negative code point for the latter, which each function handles in its own way. Nothing is kept
 * between calls.
 */
#include "text/Unicode.h"

#include <memory>
#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace talqo::Unicode {
namespace {

// Lets unique_ptr close the map on every way out of upperCased, the early returns included.
struct CaseMapCloser {
    void operator()(UCaseMap* map) const { ucasemap_close(map); }
};

} // namespace

std::string upperCased(std::string_view utf8)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCaseMap, CaseMapCloser> map(ucasemap_open("", U_FOLD_CASE_DEFAULT, &status));
    // If ICU fails here or below, the caller gets the text back unchanged.
    if (U_FAILURE(status) || utf8.empty())
        return std::string(utf8);
    const auto length = static_cast<std::int32_t>(utf8.size());
    std::string upper(utf8.size(), '\0');
    std::int32_t needed = ucasemap_utf8ToUpper(
        map.get(), upper.data(), static_cast<std::int32_t>(upper.size()), utf8.data(), length, &status);
    // Upper case can be longer: ŉ takes 2 bytes, ʼN takes 3. ICU then reports the length it needs,
    // and the second call gets exactly that. The status is reset first because ICU functions do
    // nothing when handed a failure.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        upper.assign(static_cast<std::size_t>(needed), '\0');
        needed = ucasemap_utf8ToUpper(map.get(), upper.data(), needed, utf8.data(), length, &status);
    }
    if (U_FAILURE(status))
        return std::string(utf8);
    upper.resize(static_cast<std::size_t>(needed));
    return upper;
}

bool hasControlCharacter(std::string_view utf8)
{
    const auto length = static_cast<std::int32_t>(utf8.size());
    for (std::int32_t offset = 0; offset < length;) {
        UChar32 c = 0;
        U8_NEXT(utf8.data(), offset, length, c);
        if (c < 0)
            return true;
        const std::int8_t category = u_charType(c);
        // Tab and newline are in Cc, so text of several lines gives true; so does an emoji joined
        // with U+200D, which is in Cf.
        if (category == U_CONTROL_CHAR || category == U_FORMAT_CHAR)
            return true;
    }
    return false;
}

std::vector<char32_t> codePoints(std::string_view utf8)
{
    std::vector<char32_t> points;
    const auto length = static_cast<std::int32_t>(utf8.size());
    for (std::int32_t offset = 0; offset < length;) {
        UChar32 c = 0;
        U8_NEXT(utf8.data(), offset, length, c);
        points.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
    }
    return points;
}

std::string validUtf8(std::string_view bytes)
{
    std::string valid;
    valid.reserve(bytes.size());
    const auto length = static_cast<std::int32_t>(bytes.size());
    for (std::int32_t offset = 0; offset < length;) {
        // U8_NEXT moves offset, so the start is kept to copy a well-formed character byte for
        // byte.
        const std::int32_t start = offset;
        UChar32 c = 0;
        U8_NEXT(bytes.data(), offset, length, c);
        if (c < 0)
            valid += "\xEF\xBF\xBD";
        else
            valid.append(bytes.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(offset - start)));
    }
    return valid;
}

std::string trimmedWhitespaceAndNewlines(std::string_view utf8)
{
    // The White_Space property is exactly that set.
    const auto length = static_cast<std::int32_t>(utf8.size());
    std::int32_t begin = 0;
    while (begin < length) {
        std::int32_t next = begin;
        UChar32 c = 0;
        U8_NEXT(utf8.data(), next, length, c);
        // Ill-formed bytes are not white space: they end the trimming and stay in the result.
        if (c < 0 || !u_isUWhiteSpace(c))
            break;
        begin = next;
    }
    std::int32_t end = length;
    while (end > begin) {
        std::int32_t previous = end;
        UChar32 c = 0;
        // The backward step is bounded by begin, so it cannot reach into the part already cut.
        // Text of white space only has begin == length here and gives an empty string.
        U8_PREV(utf8.data(), begin, previous, c);
        if (c < 0 || !u_isUWhiteSpace(c))
            break;
        end = previous;
    }
    return std::string(utf8.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

bool isWordCharacter(char32_t c)
{
    // Numbers count here, unlike in UzbekLetters::isWordCharacter.
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

} // namespace talqo::Unicode
