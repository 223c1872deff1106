#pragma once

namespace talqo {

// The processors available to this process, for sizing worker threads.
class ProcessorCount {
public:
    ProcessorCount() = default;
    virtual ~ProcessorCount() = default;
    ProcessorCount(const ProcessorCount&) = delete;
    ProcessorCount& operator=(const ProcessorCount&) = delete;

    // How many processors this process may run on, which may be fewer than
    // the machine has; 0 when the system does not say. Any thread.
    virtual unsigned usable() const = 0;
};

} // namespace talqo
