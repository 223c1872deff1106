#pragma once

#include "platform/SyntheticInput.h"

#include <chrono>
#include <optional>
#include <string>

namespace talqo::SwayFocusedWindow {

// The class of the focused window as sway (or any compositor speaking the
// i3 IPC) tells it on socketPath: a Wayland window's app_id, an XWayland
// window's WM_CLASS. Absent when it cannot be asked, does not answer within
// limit, or no window has the focus.
std::optional<WindowClass> ask(const std::string& socketPath, std::chrono::milliseconds limit);

// What ask() finds in a reply to GET_TREE, for the tests.
std::optional<WindowClass> fromTree(const std::string& json);

} // namespace talqo::SwayFocusedWindow
