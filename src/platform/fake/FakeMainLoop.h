#pragma once

#include "platform/MainLoop.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <tuple>

namespace talqo {

// A main loop on a virtual clock. Nothing runs until the test asks:
// runPending() runs what is due now, advance() moves time and runs every
// timer that falls due on the way, in time order. Work may be posted from
// other threads; waitUntil() blocks (in real time) for it.
class FakeMainLoop final : public MainLoop {
public:
    void post(std::function<void()> work) override;
    TimerId postAfter(std::chrono::milliseconds delay, std::function<void()> work) override;
    TimerId repeatEvery(std::chrono::milliseconds interval, std::function<void()> work) override;
    void cancel(TimerId id) override;
    Clock::time_point now() const override;

    // Runs everything due at the current virtual time, including work that it posts.
    void runPending();
    // Moves virtual time forward by delta, running due work in order on the way.
    void advance(std::chrono::milliseconds delta);
    // Runs posted work as it arrives from other threads until done() holds or
    // realTimeout passes; returns done().
    bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds realTimeout = std::chrono::seconds(30));
    // Virtual time elapsed since the loop was created.
    std::chrono::milliseconds elapsed() const;
    // Timers (one-shot or repeating) not yet fired or cancelled.
    std::size_t activeTimers() const;

private:
    struct Entry {
        std::function<void()> work;
        std::chrono::milliseconds interval {0};
        bool repeating = false;
    };
    // Ordered by due time, then by order of posting.
    using Key = std::tuple<std::chrono::milliseconds, std::uint64_t, TimerId>;

    TimerId schedule(std::chrono::milliseconds delay, std::function<void()> work, bool repeating, bool isTimer);
    bool runOneDue(std::chrono::milliseconds until);

    mutable std::mutex m_mutex;
    std::condition_variable m_posted;
    std::map<Key, Entry> m_queue;
    std::chrono::milliseconds m_now {0};
    std::uint64_t m_sequence = 0;
    TimerId m_nextTimer = 1;
    std::size_t m_timers = 0;
};

} // namespace talqo
