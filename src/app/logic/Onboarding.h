#pragma once

#include <functional>

namespace talqo {

// The first-launch onboarding, run once the model is in place: the very
// first time it switches launch at login on and shows the welcome window;
// on later launches it re-checks the synthetic-input permission. Main thread.
class Onboarding {
public:
    struct Steps {
        // Registers launch at login; the result is not needed here.
        std::function<bool(bool on)> setLoginItem;
        std::function<void()> showWelcome;
        // Asks for the synthetic-input permission where the system can.
        std::function<void()> recheckInputTrust;
    };

    // The settings key that remembers the first launch.
    static constexpr const char* kDidOnboardKey = "didOnboard";

    // Reads and updates "didOnboard" in the installed settings store.
    static void startIfNeeded(const Steps& steps);
};

} // namespace talqo
