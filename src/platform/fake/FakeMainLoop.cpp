#include "platform/fake/FakeMainLoop.h"

namespace talqo {

using std::chrono::milliseconds;

TimerId FakeMainLoop::schedule(milliseconds delay, std::function<void()> work, bool repeating, bool isTimer)
{
    std::lock_guard lock(m_mutex);
    // Posted work has id 0 and cannot be cancelled.
    const TimerId id = isTimer ? m_nextTimer++ : 0;
    m_queue.emplace(Key {m_now + delay, m_sequence++, id}, Entry {std::move(work), delay, repeating});
    if (isTimer)
        ++m_timers;
    m_posted.notify_all();
    return id;
}

void FakeMainLoop::post(std::function<void()> work)
{
    schedule(milliseconds(0), std::move(work), false, false);
}

TimerId FakeMainLoop::postAfter(milliseconds delay, std::function<void()> work)
{
    return schedule(delay, std::move(work), false, true);
}

TimerId FakeMainLoop::repeatEvery(milliseconds interval, std::function<void()> work)
{
    return schedule(interval, std::move(work), true, true);
}

void FakeMainLoop::cancel(TimerId id)
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        if (id != 0 && std::get<2>(it->first) == id) {
            m_queue.erase(it);
            --m_timers;
            return;
        }
    }
}

MainLoop::Clock::time_point FakeMainLoop::now() const
{
    std::lock_guard lock(m_mutex);
    return Clock::time_point(m_now);
}

milliseconds FakeMainLoop::elapsed() const
{
    std::lock_guard lock(m_mutex);
    return m_now;
}

std::size_t FakeMainLoop::activeTimers() const
{
    std::lock_guard lock(m_mutex);
    return m_timers;
}

bool FakeMainLoop::runOneDue(milliseconds until)
{
    std::unique_lock lock(m_mutex);
    if (m_queue.empty() || std::get<0>(m_queue.begin()->first) > until)
        return false;
    auto node = m_queue.extract(m_queue.begin());
    const auto [due, sequence, id] = node.key();
    m_now = std::max(m_now, due);
    Entry entry = std::move(node.mapped());
    if (entry.repeating) {
        // Re-armed before running, so the work may cancel its own timer.
        m_queue.emplace(Key {due + entry.interval, m_sequence++, id}, Entry {entry.work, entry.interval, true});
    } else if (id != 0) {
        --m_timers;
    }
    lock.unlock();
    entry.work();
    return true;
}

void FakeMainLoop::runPending()
{
    while (runOneDue(elapsed())) {
    }
}

void FakeMainLoop::advance(milliseconds delta)
{
    const milliseconds target = elapsed() + delta;
    while (runOneDue(target)) {
    }
    std::lock_guard lock(m_mutex);
    m_now = target;
}

bool FakeMainLoop::waitUntil(const std::function<bool()>& done, milliseconds realTimeout)
{
    const auto deadline = std::chrono::steady_clock::now() + realTimeout;
    for (;;) {
        runPending();
        if (done())
            return true;
        std::unique_lock lock(m_mutex);
        const bool due = m_posted.wait_until(lock, deadline, [this] {
            return !m_queue.empty() && std::get<0>(m_queue.begin()->first) <= m_now;
        });
        if (!due)
            return done();
    }
}

} // namespace talqo
