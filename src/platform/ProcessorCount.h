#pragma once

namespace talqo {

// How many processors this process may run on (its affinity mask), which
// may be fewer than the machine has; 0 when the system does not say.
unsigned usableProcessorCount();

} // namespace talqo
