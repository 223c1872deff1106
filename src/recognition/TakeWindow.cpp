/*
 * Sizes the encoder window from a take's length alone, and judges the resulting text by two signs:
 * too many tokens for the duration, or a phrase repeated back to back. The loop search compares
 * whitespace-separated words exactly, so case and punctuation count.
 */
#include "recognition/TakeWindow.h"

#include <string>
#include <vector>

namespace talqo::TakeWindow {
namespace {

constexpr std::size_t kSampleRate = 16000;

// The words are views into text, which must outlive them.
std::vector<std::string_view> wordsOf(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t begin = text.find_first_not_of(" \t\n", at);
        if (begin == std::string_view::npos)
            break;
        // A last word with no space after it gives npos, which min turns into the text's length.
        const std::size_t end = std::min(text.find_first_of(" \t\n", begin), text.size());
        words.push_back(text.substr(begin, end - begin));
        at = end;
    }
    return words;
}

// Whether the n words from start repeat runs times back to back.
bool loopsAt(const std::vector<std::string_view>& words, std::size_t start, std::size_t n, std::size_t runs)
{
    if (start + n * runs > words.size())
        return false;
    for (std::size_t run = 1; run < runs; ++run) {
        for (std::size_t k = 0; k < n; ++k) {
            if (words[start + k] != words[start + run * n + k])
                return false;
        }
    }
    return true;
}

} // namespace

std::int32_t positionsFor(std::size_t sampleCount)
{
    if (sampleCount > static_cast<std::size_t>(kFloorSeconds) * kSampleRate)
        return 0;
    // Whole seconds up, so a take just over a second boundary keeps its margin.
    const auto seconds = static_cast<std::int32_t>((sampleCount + kSampleRate - 1) / kSampleRate);
    // A 3 s take gets the floor, 10 * 50 = 500 positions; one of 9.5 s rounds up to 10 and gets 12
    // * 50 = 600.
    const std::int32_t wanted = std::max(kFloorSeconds, seconds + kMarginSeconds) * kPositionsPerSecond;
    return std::min(wanted, kFullWindow);
}

bool repeatsItself(std::string_view text)
{
    const std::vector<std::string_view> words = wordsOf(text);
    for (std::size_t n = 1; n <= kLongestLoop; ++n) {
        // Every start is tried, so a loop is found after normal words too.
        for (std::size_t start = 0; start + n * kLoopRuns <= words.size(); ++start) {
            if (loopsAt(words, start, n, kLoopRuns))
                return true;
        }
    }
    return false;
}

bool implausible(std::string_view text, std::int32_t tokens, std::size_t sampleCount)
{
    const double seconds = static_cast<double>(sampleCount) / kSampleRate;
    // For 2 s the limit is 12 * 2 + 8 = 32, so 33 tokens are too many.
    if (tokens > kMaxTokensPerSecond * seconds + kTokenSlack)
        return true;
    return repeatsItself(text);
}

} // namespace talqo::TakeWindow
