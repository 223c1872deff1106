#pragma once

#include <X11/Xlib.h>

namespace talqo::X11FocusedWindow {

// The window manager's active window (_NET_ACTIVE_WINDOW); 0 when it names none.
Window active(Display* display);
// The window that has the keyboard focus; with the focus following the
// pointer, the top-level window under the pointer. 0 when none.
Window withFocus(Display* display);
// The parent of window; 0 at the root or when it cannot be read.
Window parentOf(Display* display, Window window);

} // namespace talqo::X11FocusedWindow
