#pragma once

#include "model/Digest.h"

#include <cstdint>
#include <string>

namespace talqo {

// One model the user can download and choose.
struct ModelEntry {
    // The name the setting holds and the file is named after ("large-v3-turbo-q5_0").
    std::string id;
    // What the list shows.
    std::string title;
    std::string url;
    // The exact size of the file; 0 when only the server knows it.
    std::int64_t exactBytes = 0;
    // The size as published, for the list and the free-space check before the server has answered.
    std::int64_t listedBytes = 0;
    Digest::Algorithm digestAlgorithm = Digest::Algorithm::sha256;
    // Lower-case hex; empty when none is known.
    std::string digest;
    // Honest words for Uzbek, shown beside the size.
    std::string speed;
    std::string accuracy;

    // "ggml-<id>.bin".
    std::string fileName() const { return "ggml-" + id + ".bin"; }
};

} // namespace talqo
