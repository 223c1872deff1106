/*
 * Finds the boundaries of user-perceived characters with ICU and either counts the ranges or
 * copies them out. Both public functions run on forEachCluster, so they agree on what one
 * character is. Empty text produces no visits, giving zero or an empty list.
 */
#include "text/Graphemes.h"

#include <memory>
#include <unicode/ubrk.h>
#include <unicode/utext.h>

namespace talqo::Graphemes {
namespace {

struct BreakIteratorCloser {
    void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};
struct TextCloser {
    void operator()(UText* text) const { utext_close(text); }
};

// Calls visit(start, end) with the UTF-8 byte range of each cluster.
template <class Visit> void forEachCluster(std::string_view utf8, Visit visit)
{
    if (utf8.empty())
        return;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UText, TextCloser> text(
        utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status));
    // Declared after the text, so it is closed before the UText it reads from.
    std::unique_ptr<UBreakIterator, BreakIteratorCloser> iterator(ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status));
    if (U_SUCCESS(status))
        ubrk_setUText(iterator.get(), text.get(), &status);
    // If ICU fails, the whole text is passed on as one cluster: count gives 1 and split still
    // returns every byte.
    if (U_FAILURE(status)) {
        visit(std::size_t { 0 }, utf8.size());
        return;
    }
    // With UTF-8 text the boundaries are byte offsets.
    std::int32_t start = ubrk_first(iterator.get());
    // Each boundary ends one cluster and starts the next: for a followed by a two-byte é the
    // boundaries 0, 1, 3 give the ranges 0–1 and 1–3.
    for (std::int32_t end = ubrk_next(iterator.get()); end != UBRK_DONE; end = ubrk_next(iterator.get())) {
        visit(static_cast<std::size_t>(start), static_cast<std::size_t>(end));
        start = end;
    }
}

} // namespace

std::size_t count(std::string_view utf8)
{
    std::size_t clusters = 0;
    forEachCluster(utf8, [&](std::size_t, std::size_t) { ++clusters; });
    return clusters;
}

std::vector<std::string> split(std::string_view utf8)
{
    std::vector<std::string> clusters;
    forEachCluster(
        utf8, [&](std::size_t start, std::size_t end) { clusters.emplace_back(utf8.substr(start, end - start)); });
    return clusters;
}

} // namespace talqo::Graphemes
