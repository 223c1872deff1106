#pragma once

#include "platform/ProcessorCount.h"

namespace talqo {

// The processor count the test sets.
class FakeProcessorCount final : public ProcessorCount {
public:
    unsigned usable() const override { return count; }

    // One by default: the tests' tiny models need no more, and tests running
    // side by side do not set ggml's spinning workers against each other.
    unsigned count = 1;
};

} // namespace talqo
