#pragma once

#include "platform/SyntheticInput.h"

#include <chrono>
#include <string>
#include <vector>

// The command lines of wtype. Each starts with a short sleep: a window takes
// the virtual keyboard's new keymap only after its first event, and without
// the pause that first key is lost.
namespace talqo::WtypeArguments {

// Types the text wtype reads from its standard input.
std::vector<std::string> typing();
// Presses and releases the paste chord.
std::vector<std::string> paste(PasteKeys keys);
// How long a run for this many characters may take before it is stopped.
std::chrono::milliseconds limitFor(std::size_t characters);

} // namespace talqo::WtypeArguments
