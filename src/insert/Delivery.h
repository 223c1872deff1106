#pragma once

#include "insert/InsertMode.h"
#include "platform/SyntheticInput.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talqo {

// How one insertion hands its text over.
enum class DeliveryMethod {
    pasteControlV,
    pasteControlShiftV,
    pasteShiftInsert,
    typed,
};

struct Delivery {
    DeliveryMethod method = DeliveryMethod::pasteControlV;
    // Why, for the log: the mode or the focused window's class.
    std::string reason;

    // The keys that paste ("Ctrl+V", "Ctrl+Shift+V"), or "typed".
    std::string_view methodName() const;
    // "insert: method=Ctrl+Shift+V (window class Lxterminal is a terminal)"
    std::string logLine() const;
};

namespace Deliveries {

// Slow mode types. Fast mode pastes with the keys the focused window takes:
// the user's listed classes (userTerminals) and the built-in terminals that
// paste with Control+Shift+V get those, terminals without a clipboard key get
// the text typed, every other window Control+V, and an unknown one the keys
// the user chose for it (Control+V or Shift+Insert).
Delivery choose(InsertMode mode, const std::optional<WindowClass>& window,
    const std::vector<std::string>& userTerminals, DeliveryMethod unknownWindow = DeliveryMethod::pasteControlV);

// Whether the window is a terminal: a built-in one or one of the user's
// listed classes. Text there runs as commands when a line break arrives.
bool isTerminal(const WindowClass& window, const std::vector<std::string>& userTerminals);

} // namespace Deliveries
} // namespace talqo
