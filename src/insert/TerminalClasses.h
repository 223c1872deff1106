#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Terminals take the clipboard differently from other windows: Control+V is
// a control character there. The one table of them, by window class.
namespace talqo::TerminalClasses {

enum class TerminalPaste {
    controlShiftV, // pastes the clipboard with Control+Shift+V
    typed, // has no clipboard paste key: the text is typed
};

// How the terminal of that window class (instance or class name, any case)
// takes text; absent when the class is no known terminal.
std::optional<TerminalPaste> lookUp(std::string_view windowClass);

// The names of a hand-written list: window class names separated by white
// space, commas or semicolons. Absent when the text is not such a list.
std::optional<std::vector<std::string>> parseList(std::string_view text);

} // namespace talqo::TerminalClasses
