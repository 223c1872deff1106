/*
 * Turns PulseAudio's asynchronous, threaded interface into calls that block for a limited time.
 * The caller holds a Lock throughout, calls connect, starts an operation on the context and passes
 * it to wait; callbacks on the event thread call signal to wake it. connect and wait both sleep in
 * waitForSignal and check their own condition after each wake-up. A server that misses the
 * deadline loses its context, and the next connect makes a new one.
 */
#include "platform/linux/pulse/PulseClient.h"

#include "platform/Installed.h"
#include "platform/SystemLog.h"

#include <pulse/error.h>
#include <pulse/timeval.h>

namespace talqo {

void PulseMainloopDeleter::operator()(pa_threaded_mainloop* mainloop) const
{
    pa_threaded_mainloop_stop(mainloop);
    pa_threaded_mainloop_free(mainloop);
}

// The callback goes first: disconnecting changes the context's state and would otherwise signal a
// client that may be going away.
void PulseContextDeleter::operator()(pa_context* context) const
{
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
}

void PulseOperationDeleter::operator()(pa_operation* operation) const
{
    pa_operation_unref(operation);
}

PulseClient::PulseClient(std::string server)
    : m_server(std::move(server))
    , m_mainloop(pa_threaded_mainloop_new())
{
    // Without a running event thread there is no main loop at all: Lock then does nothing and
    // connect returns false.
    if (m_mainloop && pa_threaded_mainloop_start(m_mainloop.get()) < 0)
        m_mainloop.reset();
}

// Must run without the lock held, since stopping joins the event thread, which needs the lock to
// finish. The context goes before the main loop whose interface it uses.
PulseClient::~PulseClient()
{
    // With the event thread stopped no callback can run while the context goes.
    if (m_mainloop)
        pa_threaded_mainloop_stop(m_mainloop.get());
    m_context.reset();
}

PulseClient::Lock::Lock(PulseClient& client)
    : m_mainloop(client.m_mainloop.get())
{
    if (m_mainloop)
        pa_threaded_mainloop_lock(m_mainloop);
}

PulseClient::Lock::~Lock()
{
    if (m_mainloop)
        pa_threaded_mainloop_unlock(m_mainloop);
}

// Makes at most one new context per call. A ready one is used again, one still connecting is
// waited for, and a failed one is replaced; one deadline covers all of it.
bool PulseClient::connect()
{
    if (!m_mainloop)
        return false;
    const Clock::time_point until = deadline();
    bool attempted = false;
    for (;;) {
        if (m_context) {
            const pa_context_state_t state = pa_context_get_state(m_context.get());
            if (state == PA_CONTEXT_READY)
                return true;
            // Another caller's connection attempt may be under way: wait for it.
            if (PA_CONTEXT_IS_GOOD(state)) {
                if (!waitForSignal(until))
                    return false;
                continue;
            }
        }
        if (attempted)
            return false;
        attempted = true;
        // From here on lastError speaks of this attempt and not of an earlier timeout.
        m_timedOut = false;
        m_context.reset(pa_context_new(pa_threaded_mainloop_get_api(m_mainloop.get()), "Talqo"));
        if (!m_context)
            return false;
        pa_context_set_state_callback(
            m_context.get(), [](pa_context*, void* client) { static_cast<PulseClient*>(client)->signal(); }, this);
        // Never start a server of our own: no server means no microphone.
        const char* server = m_server.empty() ? nullptr : m_server.c_str();
        if (pa_context_connect(m_context.get(), server, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return false;
    }
}

bool PulseClient::wait(PulseOperation operation)
{
    // PulseAudio returns no operation when it could not send the query, for instance on a lost
    // connection.
    if (!operation)
        return false;
    const Clock::time_point until = deadline();
    while (pa_operation_get_state(operation.get()) == PA_OPERATION_RUNNING) {
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context.get())))
            return false;
        if (!waitForSignal(until)) {
            // Its callback would write to the caller's reply, which is gone by then.
            pa_operation_cancel(operation.get());
            return false;
        }
    }
    // A cancelled operation has also stopped running, but its callback brought no result. Done
    // means only that the server answered; whether it found anything is in the caller's reply.
    return pa_operation_get_state(operation.get()) == PA_OPERATION_DONE;
}

// True means only that something woke the wait, the timer included. When the timer fires the
// caller finds its condition unchanged and calls again, and that call sees the deadline passed and
// gives up.
bool PulseClient::waitForSignal(Clock::time_point deadline)
{
    const Clock::time_point now = Clock::now();
    if (now >= deadline) {
        giveUp();
        return false;
    }
    // A timer on the event thread wakes the wait at the deadline at the latest.
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - now);
    timeval when {};
    pa_gettimeofday(&when);
    pa_timeval_add(&when, static_cast<pa_usec_t>(left.count()));
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_mainloop.get());
    pa_time_event* timer = api->time_new(
        api, &when,
        [](pa_mainloop_api*, pa_time_event*, const timeval*, void* client) {
            static_cast<PulseClient*>(client)->signal();
        },
        this);
    // Releases the lock while it sleeps and holds it again on return. Callbacks can run only in
    // between, so shared state may have changed.
    pa_threaded_mainloop_wait(m_mainloop.get());
    if (timer)
        api->time_free(timer);
    return true;
}

// Dropping the context keeps later calls from waiting on a connection that hangs. With it goes its
// error number, so m_timedOut keeps the reason for lastError.
void PulseClient::giveUp()
{
    if (m_context) {
        installed<SystemLog>().write("[tovra] pulse: the sound server did not answer within "
            + std::to_string(answerLimit.count()) + " ms, counted as unreachable");
        m_context.reset();
    }
    m_timedOut = true;
}

void PulseClient::signal()
{
    // With 0 the event thread does not wait for the woken thread to take note, so a callback can
    // signal and return at once.
    pa_threaded_mainloop_signal(m_mainloop.get(), 0);
}

int PulseClient::lastError() const
{
    // Checked before the context: giveUp has removed that, and a timeout would otherwise be
    // reported as a refused connection.
    if (m_timedOut)
        return PA_ERR_TIMEOUT;
    if (!m_context)
        return PA_ERR_CONNECTIONREFUSED;
    const int error = pa_context_errno(m_context.get());
    return error != 0 ? error : PA_ERR_UNKNOWN;
}

} // namespace talqo
