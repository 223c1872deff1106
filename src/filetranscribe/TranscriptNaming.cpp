#include "filetranscribe/TranscriptNaming.h"

#include "text/Graphemes.h"

#include <filesystem>

namespace talqo::TranscriptNaming {
namespace {

constexpr std::size_t kPreviewCharacters = 200;

} // namespace

std::string preview(std::string_view text)
{
    if (Graphemes::count(text) <= kPreviewCharacters)
        return std::string(text);
    const auto clusters = Graphemes::split(text);
    std::string cut;
    for (std::size_t i = 0; i < kPreviewCharacters; ++i)
        cut += clusters[i];
    return cut + "…";
}

std::string suggestedName(std::string_view fileName)
{
    // Only the last extension goes; a leading dot starts a hidden name, not an extension.
    return std::filesystem::path(fileName).stem().string() + "_tovra.txt";
}

} // namespace talqo::TranscriptNaming
