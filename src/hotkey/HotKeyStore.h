#pragma once

#include "hotkey/HotKeyConfig.h"

// The hotkey in the settings store: "hk.keyCode", "hk.mods", "hk.label".
namespace talqo::HotKeyStore {

// The stored hotkey; the default when no key code is stored. A missing
// modifier mask is 0, a missing label "?". A key code or mask that is no
// number reads 0; one outside 0 ... 4294967295 (a hand-edited file) gives the
// default.
HotKeyConfig load();
// Writes the three keys.
void save(const HotKeyConfig& config);

} // namespace talqo::HotKeyStore
