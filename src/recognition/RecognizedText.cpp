/*
 * Repairs the encoding before trimming, so the trimming works on valid UTF-8.
 */
#include "recognition/RecognizedText.h"

#include "text/Unicode.h"

namespace talqo {

std::string recognizedText(std::string_view raw)
{
    return Unicode::trimmedWhitespaceAndNewlines(Unicode::validUtf8(raw));
}

} // namespace talqo
