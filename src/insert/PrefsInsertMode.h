#pragma once

#include "insert/InsertMode.h"

namespace talqo::Prefs {

// "insert.mode" in the settings store: 1 is slow, anything else (missing,
// 0, out of range, not a number) is fast. Read afresh on every call.
InsertMode insertMode();
// Stores the mode's raw value (0 or 1).
void setInsertMode(InsertMode mode);

} // namespace talqo::Prefs
