#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace talqo {

// A worker thread that runs submitted jobs one at a time, in submission order.
class SerialQueue {
public:
    SerialQueue();
    // Runs every job already submitted, then stops the worker.
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    // Queues job and returns at once. Any thread.
    void async(std::function<void()> job);
    // Queues job behind everything submitted before and waits until it has
    // run. Any thread but the queue's own (that would wait for itself).
    void sync(std::function<void()> job);

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::thread m_worker; // last, so it starts after the members it uses
};

} // namespace talqo
