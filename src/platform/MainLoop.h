#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace talqo {

using TimerId = std::uint64_t;

// The application's main thread: every callback, timer and window lives here.
class MainLoop {
public:
    using Clock = std::chrono::steady_clock;

    MainLoop() = default;
    virtual ~MainLoop() = default;
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    // Runs work on the main thread after the work posted before it. Any thread.
    virtual void post(std::function<void()> work) = 0;
    // Runs work once on the main thread after delay; the id cancels it. Main thread only.
    virtual TimerId postAfter(std::chrono::milliseconds delay, std::function<void()> work) = 0;
    // Runs work on the main thread every interval until cancelled. Main thread only.
    virtual TimerId repeatEvery(std::chrono::milliseconds interval, std::function<void()> work) = 0;
    // Cancels a timer; an id that already fired or is unknown is ignored. Main thread only.
    virtual void cancel(TimerId id) = 0;
    // The loop's monotonic clock (virtual in tests). Any thread.
    virtual Clock::time_point now() const = 0;
};

} // namespace talqo
