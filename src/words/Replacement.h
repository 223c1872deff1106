#pragma once

#include <string>

namespace talqo {

// One rule of the user's: a word or phrase as recognised, and what to write instead.
struct Replacement {
    std::string heard;
    std::string written;

    bool operator==(const Replacement&) const = default;
};

} // namespace talqo
