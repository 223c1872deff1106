#include "platform/linux/qt/QtMainLoop.h"

#include <QMetaObject>

namespace talqo {

QtMainLoop::QtMainLoop() = default;

QtMainLoop::~QtMainLoop()
{
    for (auto& [id, timer] : m_timers)
        delete timer;
}

void QtMainLoop::post(std::function<void()> work)
{
    // A queued call on an object of the GUI thread is how Qt runs work there from any thread.
    QMetaObject::invokeMethod(&m_context, std::move(work), Qt::QueuedConnection);
}

TimerId QtMainLoop::postAfter(std::chrono::milliseconds delay, std::function<void()> work)
{
    return startTimer(delay, true, std::move(work));
}

TimerId QtMainLoop::repeatEvery(std::chrono::milliseconds interval, std::function<void()> work)
{
    return startTimer(interval, false, std::move(work));
}

TimerId QtMainLoop::startTimer(std::chrono::milliseconds interval, bool once, std::function<void()> work)
{
    const TimerId id = m_nextId++;
    auto* timer = new QTimer;
    timer->setSingleShot(once);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, &m_context, [this, id, once, work = std::move(work)] {
        if (once)
            cancel(id);
        work();
    });
    m_timers.emplace(id, timer);
    timer->start(interval);
    return id;
}

void QtMainLoop::cancel(TimerId id)
{
    const auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    // The timer may be the one whose signal is running right now.
    it->second->stop();
    it->second->deleteLater();
    m_timers.erase(it);
}

MainLoop::Clock::time_point QtMainLoop::now() const
{
    return Clock::now();
}

} // namespace talqo
