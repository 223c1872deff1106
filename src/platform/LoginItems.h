#pragma once

#include <optional>
#include <string>

namespace talqo {

// The session's list of applications started at login, for this application
// only. The system is the only record: nothing is cached. Main thread only.
class LoginItems {
public:
    LoginItems() = default;
    virtual ~LoginItems() = default;
    LoginItems(const LoginItems&) = delete;
    LoginItems& operator=(const LoginItems&) = delete;

    // Whether the application is started when the user logs in.
    virtual bool isEnabled() const = 0;
    // Registers (on) or unregisters (off) the application; nothing on
    // success, the system's description of the failure otherwise.
    virtual std::optional<std::string> setEnabled(bool on) = 0;
};

} // namespace talqo
