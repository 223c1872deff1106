#include "recognition/RecognizedText.h"

namespace talqo {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct LeadByte {
    int continuations;
    unsigned char secondLow; // allowed range of the byte after the lead,
    unsigned char secondHigh; // which rules out overlong forms and surrogates
};

// The shape of a well-formed sequence starting with lead, or continuations < 0.
LeadByte leadByte(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return { 1, 0x80, 0xBF };
    if (lead == 0xE0)
        return { 2, 0xA0, 0xBF };
    if (lead == 0xED)
        return { 2, 0x80, 0x9F };
    if (lead >= 0xE1 && lead <= 0xEF)
        return { 2, 0x80, 0xBF };
    if (lead == 0xF0)
        return { 3, 0x90, 0xBF };
    if (lead >= 0xF1 && lead <= 0xF3)
        return { 3, 0x80, 0xBF };
    if (lead == 0xF4)
        return { 3, 0x80, 0x8F };
    return { -1, 0, 0 };
}

bool isWhitespaceOrNewline(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The code point of the valid sequence starting at text[at], and its length.
char32_t codePointAt(std::string_view text, std::size_t at, std::size_t& length)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return c;
}

bool isContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

std::string decodeUtf8Lossy(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        const LeadByte shape = leadByte(lead);
        if (shape.continuations < 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        bool complete = true;
        for (int k = 0; k < shape.continuations; ++k, ++end) {
            const unsigned char low = k == 0 ? shape.secondLow : 0x80;
            const unsigned char high = k == 0 ? shape.secondHigh : 0xBF;
            if (end >= bytes.size() || static_cast<unsigned char>(bytes[end]) < low
                || static_cast<unsigned char>(bytes[end]) > high) {
                complete = false;
                break;
            }
        }
        // An incomplete sequence is replaced once; the byte that broke it starts anew.
        if (complete)
            out.append(bytes.substr(i, end - i));
        else
            out += kReplacement;
        i = end;
    }
    return out;
}

std::string trimWhitespaceAndNewlines(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t length = 0;
        if (!isWhitespaceOrNewline(codePointAt(text, begin, length)))
            break;
        begin += length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        std::size_t start = end - 1;
        while (start > begin && isContinuation(text[start]))
            --start;
        std::size_t length = 0;
        if (!isWhitespaceOrNewline(codePointAt(text, start, length)))
            break;
        end = start;
    }
    return std::string(text.substr(begin, end - begin));
}

std::string recognizedText(std::string_view raw)
{
    return trimWhitespaceAndNewlines(decodeUtf8Lossy(raw));
}

} // namespace talqo
