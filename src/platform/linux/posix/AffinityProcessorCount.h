#pragma once

#include "platform/ProcessorCount.h"

namespace talqo {

// The processors in this process's affinity mask (sched_getaffinity).
class AffinityProcessorCount final : public ProcessorCount {
public:
    unsigned usable() const override;
};

} // namespace talqo
