#pragma once

#include <string_view>
#include <vector>

namespace talqo::VerbatimSpans {

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The parts of text that are not prose and must pass through as written: web
// addresses (https://…, www.…), e-mail addresses and handles (…@…), domain and
// file names (kun.uz, hisobot.pdf), without the punctuation around them. In order.
std::vector<Span> find(std::u32string_view text);

} // namespace talqo::VerbatimSpans
