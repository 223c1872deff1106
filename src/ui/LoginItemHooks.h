#pragma once

#include <functional>

namespace talqo {

// Launch at login as the windows see it: the application passes its login
// item in, so the windows stay free of the application code.
struct LoginItemHooks {
    // Whether the application is registered to start at login right now.
    std::function<bool()> isEnabled;
    // Registers (true) or unregisters (false); false when the system refused.
    std::function<bool(bool on)> set;
};

} // namespace talqo
