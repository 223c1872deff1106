#pragma once

#include "hotkey/HotKeyConfig.h"

// The hotkey in the settings store: "hk.keysym", "hk.modifiers" (KeyModifier
// bits), "hk.label", and "settingsVersion", the version of the settings'
// encoding. Settings of the first version (no mark) hold "hk.keyCode" and
// "hk.mods" in the old encoding instead; they are carried over once.
namespace talqo::HotKeyStore {

// The version this build writes.
inline constexpr int kSettingsVersion = 2;

// The stored hotkey; the default when none is stored. A missing modifier
// mask is 0, a missing label "?". A keysym or mask that is not a whole number
// in 0 ... 4294967295 (a word, a negative or huge number left by a hand edit)
// gives the default. Settings of the first version are carried over: the
// hotkey written in the new keys (when it could be read), the version marked.
// Settings marked by a newer version are read as far as they can be and
// never written here.
HotKeyConfig load();
// Writes the three keys and removes those of the old encoding, so an older
// version shows its default rather than a hotkey since replaced. The version
// mark is raised to this build's, never lowered.
void save(const HotKeyConfig& config);

} // namespace talqo::HotKeyStore
