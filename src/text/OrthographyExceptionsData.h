#pragma once

#include <string_view>

namespace talqo {

// data/orthography/exceptions.tsv, built into the program so that no installed
// file can be missing or stale.
extern const std::string_view kOrthographyExceptions;

} // namespace talqo
