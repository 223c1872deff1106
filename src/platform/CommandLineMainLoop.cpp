#include "platform/CommandLineMainLoop.h"

#include <algorithm>

namespace talqo {

void CommandLineMainLoop::post(std::function<void()> work)
{
    // Woken under the lock: the waiting thread may run the work, finish and
    // destroy this loop as soon as the lock is free.
    const std::lock_guard lock(m_mutex);
    m_posted.push_back(std::move(work));
    m_wake.notify_one();
}

TimerId CommandLineMainLoop::postAfter(std::chrono::milliseconds delay, std::function<void()> work)
{
    return schedule(delay, std::chrono::milliseconds(0), std::move(work));
}

TimerId CommandLineMainLoop::repeatEvery(std::chrono::milliseconds interval, std::function<void()> work)
{
    return schedule(interval, std::max(interval, std::chrono::milliseconds(1)), std::move(work));
}

void CommandLineMainLoop::cancel(TimerId id)
{
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_timers, [id](const auto& entry) { return std::get<1>(entry.first) == id; });
}

MainLoop::Clock::time_point CommandLineMainLoop::now() const
{
    return Clock::now();
}

void CommandLineMainLoop::runUntil(const std::function<bool()>& done)
{
    while (!done()) {
        std::unique_lock lock(m_mutex);
        std::function<void()> work = takeDue();
        if (!work) {
            if (m_timers.empty())
                m_wake.wait(lock, [this] { return !m_posted.empty() || !m_timers.empty(); });
            else
                m_wake.wait_until(lock, std::get<0>(m_timers.begin()->first));
            continue;
        }
        lock.unlock();
        work();
    }
}

TimerId CommandLineMainLoop::schedule(
    std::chrono::milliseconds delay, std::chrono::milliseconds interval, std::function<void()> work)
{
    const std::lock_guard lock(m_mutex);
    const TimerId id = m_nextTimer++;
    m_timers.emplace(Key { Clock::now() + delay, id }, Timer { std::move(work), interval });
    m_wake.notify_one();
    return id;
}

std::function<void()> CommandLineMainLoop::takeDue()
{
    if (!m_posted.empty()) {
        std::function<void()> work = std::move(m_posted.front());
        m_posted.pop_front();
        return work;
    }
    if (m_timers.empty() || std::get<0>(m_timers.begin()->first) > Clock::now())
        return {};
    auto due = m_timers.extract(m_timers.begin());
    if (due.mapped().interval.count() == 0)
        return std::move(due.mapped().work);
    // A repeating timer goes back in before it runs, so that it can cancel itself.
    const TimerId id = std::get<1>(due.key());
    Timer& timer = due.mapped();
    auto work = timer.work;
    m_timers.emplace(Key { Clock::now() + timer.interval, id }, std::move(timer));
    return work;
}

} // namespace talqo
