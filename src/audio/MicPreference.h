#pragma once

#include <optional>
#include <string>

// Settings of the application; other subsystems add their own members.
namespace talqo::Prefs {

// The UID of the chosen microphone ("mic.uid"); absent means the system default.
std::optional<std::string> micUID();
// Stores uid; absent removes the key rather than storing an empty string.
void setMicUID(const std::optional<std::string>& uid);

} // namespace talqo::Prefs
