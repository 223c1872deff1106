#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace talqo {

// Turns SIGTERM, SIGINT and SIGHUP into a call on the main loop: the handler
// only writes the signal number into a pipe that the loop watches, so the
// real work runs outside signal context. One instance per process.
class SignalWatcher final {
public:
    explicit SignalWatcher(std::function<void(int signal)> onSignal);
    ~SignalWatcher();
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

    // Whether the pipe and the handlers are in place.
    bool isWatching() const { return m_notifier != nullptr; }

private:
    void readSignals();

    std::function<void(int)> m_onSignal;
    int m_pipe[2] = { -1, -1 };
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace talqo
