#pragma once

#include <vector>

struct _XDisplay;

// Reading the server's modifier map: which keys are bound to which modifier.
// Free of Xlib's headers, whose macros clash with Qt's.
namespace talqo::X11ModifierMap {

// The keycodes bound to the modifiers at these map indices (ShiftMapIndex,
// ControlMapIndex, Mod1MapIndex ...).
std::vector<unsigned char> keycodesOf(_XDisplay* display, const std::vector<int>& mapIndices);
// The modifier bit the key producing keysym is bound to (Num_Lock: usually
// Mod2Mask); 0 when none.
unsigned maskOf(_XDisplay* display, unsigned long keysym);

} // namespace talqo::X11ModifierMap
