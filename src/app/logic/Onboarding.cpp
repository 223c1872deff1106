#include "app/logic/Onboarding.h"

#include "platform/Installed.h"
#include "platform/SettingsStore.h"

namespace talqo {

void Onboarding::startIfNeeded(const Steps& steps)
{
    SettingsStore& settings = installed<SettingsStore>();
    if (settings.boolean(kDidOnboardKey)) {
        steps.recheckInputTrust();
        return;
    }
    // Stored first: a crash in a window below must not repeat the first launch.
    settings.setBoolean(kDidOnboardKey, true);
    steps.setLoginItem(true);
    steps.showWelcome();
}

} // namespace talqo
