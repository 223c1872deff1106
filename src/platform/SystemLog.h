#pragma once

#include <string_view>

namespace talqo {

// The operating system's log.
class SystemLog {
public:
    SystemLog() = default;
    virtual ~SystemLog() = default;
    SystemLog(const SystemLog&) = delete;
    SystemLog& operator=(const SystemLog&) = delete;

    // Records text verbatim (never as a format); never fails. Any thread.
    virtual void write(std::string_view text) = 0;
};

} // namespace talqo
