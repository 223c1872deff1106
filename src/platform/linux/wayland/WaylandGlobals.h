#pragma once

#include <chrono>
#include <optional>
#include <set>
#include <string>

namespace talqo::WaylandGlobals {

// The interface names the session's compositor offers, asked once over
// WAYLAND_DISPLAY; absent when it cannot be reached or does not answer
// within limit.
std::optional<std::set<std::string>> list(std::chrono::milliseconds limit);

} // namespace talqo::WaylandGlobals
