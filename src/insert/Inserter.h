#pragma once

#include <functional>
#include <string_view>

// Delivers recognised text to the application that has the keyboard focus.
// Main thread only; every call and outcome goes to the diagnostic log.
namespace talqo::Inserter {

// inserted: true when the whole text was handed over as events; false when
// nothing or not everything was inserted (empty text, no trust for synthetic
// input, an event that could not be made or was refused).
using Completion = std::function<void(bool inserted)>;

// Pastes (fast mode; the paste keys follow the focused window, and a
// terminal without a clipboard key gets the text typed) or types (slow mode)
// text. The work runs in steps on the main loop, so the interface stays
// live while modifier keys are released and long texts are typed; done runs
// once on the main loop, never before insert returns, when the last key has
// been sent or the attempt has failed. A call made while another insertion
// runs starts when that one has finished.
void insert(std::string_view text, Completion done);

} // namespace talqo::Inserter
