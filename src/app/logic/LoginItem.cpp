#include "app/logic/LoginItem.h"

#include "platform/Installed.h"
#include "platform/LoginItems.h"
#include "platform/SystemLog.h"

#include <string>

namespace talqo::LoginItem {

bool isEnabled()
{
    return installed<LoginItems>().isEnabled();
}

bool set(bool on)
{
    const std::optional<std::string> failure = installed<LoginItems>().setEnabled(on);
    if (!failure)
        return true;
    installed<SystemLog>().write("[tovra] login item xato: " + *failure);
    return false;
}

} // namespace talqo::LoginItem
