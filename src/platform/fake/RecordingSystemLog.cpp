/*
 * Stores log lines under a mutex, so threads can write while a test reads; lines() returns a copy
 * made under the lock, and contains() matches whole lines only.
 */
#include "platform/fake/RecordingSystemLog.h"

#include <algorithm>

namespace talqo {

void RecordingSystemLog::write(std::string_view text)
{
    std::lock_guard lock(m_mutex);
    m_lines.emplace_back(text);
}

std::vector<std::string> RecordingSystemLog::lines() const
{
    std::lock_guard lock(m_mutex);
    return m_lines;
}

bool RecordingSystemLog::contains(std::string_view line) const
{
    std::lock_guard lock(m_mutex);
    return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
}

} // namespace talqo
