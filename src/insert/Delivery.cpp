/*
 * Decides how a text reaches the focused window and words that decision for the log.
 * Deliveries::choose() tests the mode, then the user's terminals, then the built-in ones, and the
 * first match wins. The Delivery it returns carries the method and the reason, which logLine()
 * joins.
 */
#include "insert/Delivery.h"

#include "insert/TerminalClasses.h"

#include <algorithm>

namespace talqo {
namespace {

// Folds only ASCII A to Z, so "XTerm" equals "xterm" while other bytes must match exactly; names
// of different length are never equal.
bool sameName(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

bool listed(const WindowClass& window, const std::vector<std::string>& names)
{
    // Without the emptiness checks, an empty entry in the list would match a window that lacks a
    // class or an instance.
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
        return (!window.className.empty() && sameName(name, window.className))
            || (!window.instance.empty() && sameName(name, window.instance));
    });
}

std::optional<TerminalClasses::TerminalPaste> builtInTerminal(const WindowClass& window)
{
    if (const auto found = TerminalClasses::lookUp(window.className))
        return found;
    return TerminalClasses::lookUp(window.instance);
}

} // namespace

std::string_view Delivery::methodName() const
{
    switch (method) {
    case DeliveryMethod::pasteControlShiftV:
        return "Ctrl+Shift+V";
    case DeliveryMethod::pasteShiftInsert:
        return "Shift+Insert";
    case DeliveryMethod::typed:
        return "typed";
    case DeliveryMethod::pasteControlV:
        break;
    }
    return "Ctrl+V";
}

std::string Delivery::logLine() const
{
    return "insert: method=" + std::string(methodName()) + " (" + reason + ")";
}

namespace Deliveries {

Delivery choose(InsertMode mode, const std::optional<WindowClass>& window,
    const std::vector<std::string>& userTerminals, DeliveryMethod unknownWindow)
{
    // Must come before the window test: slow mode may pass no window, and would otherwise get the
    // unknown window's paste keys.
    if (mode == InsertMode::slow)
        return Delivery { DeliveryMethod::typed, "slow mode" };
    if (!window)
        return Delivery { unknownWindow, "focused window unknown" };
    const std::string name = "window class " + (window->className.empty() ? window->instance : window->className);
    // Checked before the built-in terminals, so a user's entry makes a terminal paste even where
    // the built-in table would have its text typed.
    if (listed(*window, userTerminals))
        return Delivery { DeliveryMethod::pasteControlShiftV, name + " is listed in insert.terminals" };
    if (const auto terminal = builtInTerminal(*window)) {
        if (*terminal == TerminalClasses::TerminalPaste::controlShiftV)
            return Delivery { DeliveryMethod::pasteControlShiftV, name + " is a terminal" };
        return Delivery { DeliveryMethod::typed, name + " is a terminal without a clipboard paste key" };
    }
    return Delivery { DeliveryMethod::pasteControlV, name };
}

bool isTerminal(const WindowClass& window, const std::vector<std::string>& userTerminals)
{
    return listed(window, userTerminals) || builtInTerminal(window).has_value();
}

} // namespace Deliveries
} // namespace talqo
