#pragma once

#include "hotkey/HotKeyConfig.h"

// The hotkey in the settings store: "hk.keyCode", "hk.mods", "hk.label".
namespace talqo::HotKeyStore {

// The stored hotkey; the default when no key code is stored. A missing
// modifier mask is 0, a missing label "?". A key code or mask that is not a
// whole number in 0 ... 4294967295 (a word, a negative or huge number left by
// a hand edit) gives the default.
HotKeyConfig load();
// Writes the three keys.
void save(const HotKeyConfig& config);

} // namespace talqo::HotKeyStore
