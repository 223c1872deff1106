#pragma once

#include "platform/SystemLog.h"

namespace talqo {

// syslog(3) under the identity "talqo".
class SyslogSystemLog final : public SystemLog {
public:
    SyslogSystemLog();
    ~SyslogSystemLog() override;
    void write(std::string_view text) override;
};

} // namespace talqo
