#pragma once

#include "platform/SystemLog.h"

#include <mutex>
#include <string>
#include <vector>

namespace talqo {

// Keeps every system-log line for the test to read.
class RecordingSystemLog final : public SystemLog {
public:
    void write(std::string_view text) override;
    std::vector<std::string> lines() const;
    bool contains(std::string_view line) const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

} // namespace talqo
