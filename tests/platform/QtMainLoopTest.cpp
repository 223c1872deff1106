#include "platform/linux/qt/QtMainLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Spins the real event loop until done() or a generous bound.
bool spinUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

} // namespace

TEST(QtMainLoop, PostFromAnotherThreadRunsOnTheGuiThread)
{
    talqo::QtMainLoop loop;
    std::thread::id ranOn;
    std::thread worker([&] { loop.post([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
    ASSERT_TRUE(spinUntil([&] { return ranOn != std::thread::id(); }));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(QtMainLoop, TimersFireInOrderAndCancelStopsThem)
{
    talqo::QtMainLoop loop;
    std::string trace;
    loop.postAfter(30ms, [&] { trace += "b"; });
    loop.postAfter(10ms, [&] { trace += "a"; });
    const auto cancelled = loop.postAfter(20ms, [&] { trace += "x"; });
    loop.cancel(cancelled);
    int ticks = 0;
    talqo::TimerId tick = 0;
    tick = loop.repeatEvery(5ms, [&] {
        if (++ticks == 3)
            loop.cancel(tick);
    });
    ASSERT_TRUE(spinUntil([&] { return trace.size() == 2 && ticks == 3; }));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(trace, "ab");
    EXPECT_EQ(ticks, 3);
}
