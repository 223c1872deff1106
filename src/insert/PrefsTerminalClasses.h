#pragma once

#include <string>
#include <vector>

namespace talqo::Prefs {

// "insert.terminals" in the settings store: window classes the user adds to
// the terminals that paste with Control+Shift+V, separated by spaces.
// Missing means none; a value that is no list of names counts as none and
// is logged once. Read afresh on every call.
std::vector<std::string> userTerminalClasses();

} // namespace talqo::Prefs
