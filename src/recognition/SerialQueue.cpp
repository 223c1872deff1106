/*
 * Callers append jobs to a deque under a mutex, and one worker takes them from the front; sync is
 * async plus a promise the caller waits on.
 */
#include "recognition/SerialQueue.h"

#include <future>

namespace talqo {

SerialQueue::SerialQueue()
    : m_worker([this] { run(); })
{
}

SerialQueue::~SerialQueue()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_worker.join();
}

void SerialQueue::async(std::function<void()> job)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void SerialQueue::sync(std::function<void()> job)
{
    std::promise<void> ran;
    std::future<void> finished = ran.get_future();
    // Capturing by reference works because this frame waits for the job.
    async([&] {
        job();
        ran.set_value();
    });
    finished.wait();
}

void SerialQueue::run()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            // Testing the deque, not the flag, drains remaining jobs before stopping.
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Unlocked, so a job may itself call async.
        job();
    }
}

} // namespace talqo
