#pragma once

#include <cstdint>
#include <string>

namespace talqo::ByteCountFormat {

// A byte count in decimal megabytes or gigabytes, never smaller units:
// below 999.95 MB it is bytes / 10^6 rounded half up to one decimal with
// " MB" ("0.0 MB", "0.3 MB", "823.4 MB"); from there bytes / 10^9 rounded
// half up to two decimals with " GB" ("1.00 GB", "2.35 GB"). The decimal
// separator is a full stop, without digit grouping; a negative count shows
// as "0.0 MB".
std::string text(std::int64_t bytes);

} // namespace talqo::ByteCountFormat
