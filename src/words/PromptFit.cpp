/*
 * Holds the last recorded fit in one slot for the whole process; both functions copy it under the
 * mutex, so kept and total come from the same take.
 */
#include "words/PromptFit.h"

#include <mutex>

namespace talqo::PromptFit {
namespace {

struct Shared {
    std::mutex mutex;
    std::optional<Fit> last;
};

Shared& shared()
{
    static Shared instance;
    return instance;
}

} // namespace

void record(Fit fit)
{
    std::lock_guard lock(shared().mutex);
    shared().last = fit;
}

std::optional<Fit> last()
{
    std::lock_guard lock(shared().mutex);
    return shared().last;
}

} // namespace talqo::PromptFit
