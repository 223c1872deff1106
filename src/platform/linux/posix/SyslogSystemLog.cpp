#include "platform/linux/posix/SyslogSystemLog.h"

#include <string>
#include <syslog.h>

namespace talqo {

SyslogSystemLog::SyslogSystemLog()
{
    openlog("talqo", LOG_PID, LOG_USER);
}

SyslogSystemLog::~SyslogSystemLog()
{
    closelog();
}

void SyslogSystemLog::write(std::string_view text)
{
    const std::string message(text);
    // The text is data: a "%" in a recognised sentence must not act as a format.
    syslog(LOG_NOTICE, "%s", message.c_str());
}

} // namespace talqo
