#pragma once

#include "insert/Delivery.h"

namespace talqo::Prefs {

// "insert.unknownWindowPaste" in the settings store: the keys that paste
// where the focused window cannot be known (GNOME, KDE, wlroots other than
// sway): "ctrl-v" (the default) or "shift-insert", which terminals take too.
// Any other value counts as the default and is logged once. Read afresh on
// every call.
DeliveryMethod unknownWindowPaste();

} // namespace talqo::Prefs
