#pragma once

#include <chrono>
#include <memory>
#include <pulse/context.h>
#include <pulse/operation.h>
#include <pulse/thread-mainloop.h>
#include <string>

namespace talqo {

struct PulseMainloopDeleter {
    void operator()(pa_threaded_mainloop* mainloop) const;
};
struct PulseContextDeleter {
    void operator()(pa_context* context) const;
};
struct PulseOperationDeleter {
    void operator()(pa_operation* operation) const;
};
using PulseOperation = std::unique_ptr<pa_operation, PulseOperationDeleter>;

// A connection to the sound server, served by its own event thread. Calls
// that touch PulseAudio objects hold a Lock; callbacks run on the event
// thread with the lock held and wake waiters with signal(). Every wait is
// bounded (the callers include the main thread): a server that does not
// answer within answerLimit counts as unreachable, is logged to the system
// log (SystemLog port), and the connection is dropped so that the next call
// starts afresh; lastError() tells the caller PA_ERR_TIMEOUT.
class PulseClient {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds answerLimit { 1000 };

    // server: a PulseAudio server string; empty for the usual lookup.
    explicit PulseClient(std::string server = {});
    ~PulseClient();
    PulseClient(const PulseClient&) = delete;
    PulseClient& operator=(const PulseClient&) = delete;

    class Lock {
    public:
        explicit Lock(PulseClient& client);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        pa_threaded_mainloop* m_mainloop;
    };

    // Connects, or reconnects after the server went away; false when the
    // server cannot be reached. Needs the Lock.
    bool connect();
    // Waits until the operation has finished or the connection broke; false
    // when it did not complete. Needs the Lock.
    bool wait(PulseOperation operation);
    // The end of a wait that starts now.
    static Clock::time_point deadline() { return Clock::now() + answerLimit; }
    // Waits for the next signal() or the deadline; false (the connection
    // dropped and logged) once the deadline has passed. Needs the Lock.
    bool waitForSignal(Clock::time_point deadline);
    // Wakes the waiting caller; for callbacks on the event thread.
    void signal();
    // The connected context; null before connect() succeeded. Needs the Lock.
    pa_context* context() const { return m_context.get(); }
    // The last error of the connection, as a PulseAudio error code
    // (PA_ERR_TIMEOUT after a wait ran out).
    int lastError() const;

private:
    std::string m_server;
    std::unique_ptr<pa_threaded_mainloop, PulseMainloopDeleter> m_mainloop;
    void giveUp();

    std::unique_ptr<pa_context, PulseContextDeleter> m_context;
    bool m_timedOut = false;
};

} // namespace talqo
