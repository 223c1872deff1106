#pragma once

#include "platform/MainLoop.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <tuple>

namespace talqo {

// The main loop of a run without windows: the calling thread runs posted
// work and due timers in real time while it waits for an answer.
class CommandLineMainLoop final : public MainLoop {
public:
    void post(std::function<void()> work) override;
    TimerId postAfter(std::chrono::milliseconds delay, std::function<void()> work) override;
    TimerId repeatEvery(std::chrono::milliseconds interval, std::function<void()> work) override;
    void cancel(TimerId id) override;
    Clock::time_point now() const override;

    // Runs work as it falls due until done() holds. The thread that calls it
    // is the main thread.
    void runUntil(const std::function<bool()>& done);

private:
    struct Timer {
        std::function<void()> work;
        std::chrono::milliseconds interval { 0 }; // zero: once
    };
    using Key = std::tuple<Clock::time_point, TimerId>;

    TimerId schedule(std::chrono::milliseconds delay, std::chrono::milliseconds interval, std::function<void()> work);
    // The next piece of work due now, removed from the queue; empty when none. Under m_mutex.
    std::function<void()> takeDue();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_posted;
    std::map<Key, Timer> m_timers;
    TimerId m_nextTimer = 1;
};

} // namespace talqo
