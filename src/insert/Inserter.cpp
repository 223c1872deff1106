#include "insert/Inserter.h"

#include "insert/Insertion.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>

namespace talqo::Inserter {
namespace {

struct Pending {
    std::string text;
    Completion done;
};

// Insertions run one at a time: two interleaved would mix their keys. The
// running one is alive while its steps are scheduled; a main loop that went
// away with them leaves none running.
struct Queue {
    std::deque<Pending> waiting;
    std::weak_ptr<Insertion> running;
};

Queue& queue()
{
    static Queue instance;
    return instance;
}

void startNext()
{
    Queue& pending = queue();
    const std::shared_ptr<Insertion> running = pending.running.lock();
    if ((running && !running->isFinished()) || pending.waiting.empty())
        return;
    Pending next = std::move(pending.waiting.front());
    pending.waiting.pop_front();
    auto insertion = std::make_shared<Insertion>(std::move(next.text), [done = std::move(next.done)](bool inserted) {
        if (done)
            done(inserted);
        startNext();
    });
    pending.running = insertion;
    insertion->start();
}

} // namespace

void insert(std::string_view text, Completion done)
{
    queue().waiting.push_back(Pending { std::string(text), std::move(done) });
    startNext();
}

} // namespace talqo::Inserter
