#pragma once

#include "platform/MainLoop.h"

#include <QObject>
#include <QTimer>

#include <unordered_map>

namespace talqo {

// The main loop on Qt's event loop; must be created on the GUI thread.
class QtMainLoop final : public MainLoop {
public:
    QtMainLoop();
    ~QtMainLoop() override;

    void post(std::function<void()> work) override;
    TimerId postAfter(std::chrono::milliseconds delay, std::function<void()> work) override;
    TimerId repeatEvery(std::chrono::milliseconds interval, std::function<void()> work) override;
    void cancel(TimerId id) override;
    Clock::time_point now() const override;

private:
    TimerId startTimer(std::chrono::milliseconds interval, bool once, std::function<void()> work);

    QObject m_context;
    TimerId m_nextId = 1;
    std::unordered_map<TimerId, QTimer*> m_timers;
};

} // namespace talqo
