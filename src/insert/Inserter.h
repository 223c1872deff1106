#pragma once

#include <string_view>

// Delivers recognised text to the application that has the keyboard focus.
// Main thread only; every call and outcome goes to the diagnostic log.
namespace talqo::Inserter {

// Pastes (fast mode) or types (slow mode) text. True when the text was handed
// over as events; false when nothing or not everything was inserted (empty
// text, no trust for synthetic input, an event that could not be made).
bool insert(std::string_view text);

// The fast method: puts text on the clipboard, posts the paste chord and
// puts the previous plain-text string back 0.6 s later.
void pasteViaClipboard(std::string_view text);

} // namespace talqo::Inserter
