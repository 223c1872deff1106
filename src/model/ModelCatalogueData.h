#pragma once

#include <string_view>

namespace talqo {

// data/models/catalogue.tsv, built into the program so that no installed
// file can be missing or stale.
extern const std::string_view kModelCatalogueTable;

} // namespace talqo
