#include "model/ModelSpeed.h"

#include "core/Translate.h"

#include "platform/Installed.h"
#include "platform/SettingsStore.h"

#include <cmath>

namespace talqo::ModelSpeed {
namespace {

// A day: anything longer is no measurement.
constexpr std::int64_t kMaxMilliseconds = 86'400'000;

std::string keyOf(std::string_view id)
{
    return "model.speed." + std::string(id);
}

} // namespace

void remember(std::string_view id, double seconds)
{
    installed<SettingsStore>().setInteger(keyOf(id), std::llround(seconds * 1000.0));
}

std::optional<double> measured(std::string_view id)
{
    const SettingsStore& settings = installed<SettingsStore>();
    if (!settings.objectExists(keyOf(id)))
        return std::nullopt;
    const std::int64_t milliseconds = settings.integer(keyOf(id));
    if (milliseconds <= 0 || milliseconds > kMaxMilliseconds)
        return std::nullopt;
    return static_cast<double>(milliseconds) / 1000.0;
}

std::string text(double seconds)
{
    // Tenths below ten seconds, with the Uzbek decimal comma; whole seconds above.
    const long tenths = std::lround(seconds * 10.0);
    const std::string amount = tenths < 100
        ? std::to_string(std::max(1L, tenths) / 10) + "," + std::to_string(std::max(1L, tenths) % 10)
        : std::to_string(std::lround(seconds));
    //: %1 seconds of work for ten seconds of speech, e.g. 2,5.
    return withValues(translate("ModelSpeed", "~%1 s / 10 s nutq"), { amount });
}

} // namespace talqo::ModelSpeed
