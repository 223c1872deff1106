#pragma once

#include "platform/KeyEvent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talqo {

// The name a PC desktop gives a key that types no character of its own, in
// the spelling of Qt's and KDE's shortcut editors (Space, Enter, Esc, PgDn,
// Print, ScrollLock, F13, Num+1 ...); none for every other keysym.
std::optional<std::string_view> keyName(std::uint32_t keysym);

// The label shown for the key of a key-down event: its keyName(), else its
// characters ignoring modifiers in upper case, else the desktop's name for
// it, else "Key" and the keysym in decimal.
std::string keyLabel(const KeyEvent& event);

// The KeyModifier bits of a hotkey in an event's X state; Lock, NumLock,
// AltGr, the layout group and mouse buttons are dropped.
std::uint32_t hotkeyModifiers(std::uint32_t state);

} // namespace talqo
