#pragma once

#include <cstddef>
#include <optional>

// How much of the personal dictionary the model took at the last take, for
// the window that edits it: the count depends on the model, known only once
// it is loaded.
namespace talqo::PromptFit {

struct Fit {
    std::size_t kept = 0;
    std::size_t total = 0;
};

// Any thread.
void record(Fit fit);
// None before the first take with a dictionary in this run.
std::optional<Fit> last();

} // namespace talqo::PromptFit
