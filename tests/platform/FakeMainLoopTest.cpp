#include "platform/fake/FakeMainLoop.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>

using namespace std::chrono_literals;
using talqo::FakeMainLoop;

TEST(FakeMainLoop, RunsPostedWorkAndTimersInTimeOrder)
{
    FakeMainLoop loop;
    std::string trace;
    loop.postAfter(1500ms, [&] { trace += "hide@1.5 "; });
    loop.postAfter(600ms, [&] {
        trace += "restore@0.6 ";
        loop.post([&] { trace += "posted-by-timer "; });
    });
    loop.post([&] { trace += "now "; });

    loop.runPending();
    EXPECT_EQ(trace, "now ");
    loop.advance(1000ms);
    EXPECT_EQ(trace, "now restore@0.6 posted-by-timer ");
    EXPECT_EQ(loop.elapsed(), 1000ms);
    loop.advance(500ms);
    EXPECT_EQ(trace, "now restore@0.6 posted-by-timer hide@1.5 ");
    EXPECT_EQ(loop.activeTimers(), 0u);
}

TEST(FakeMainLoop, CancelledAndRepeatingTimers)
{
    FakeMainLoop loop;
    int idle = 0;
    int ticks = 0;
    const auto unload = loop.postAfter(180s, [&] { ++idle; });
    talqo::TimerId tick = 0;
    tick = loop.repeatEvery(400ms, [&] {
        if (++ticks == 3)
            loop.cancel(tick);
    });

    loop.advance(100s);
    loop.cancel(unload);
    loop.cancel(unload);
    loop.advance(200s);
    EXPECT_EQ(idle, 0);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(loop.activeTimers(), 0u);
}

TEST(FakeMainLoop, TimerSeesVirtualTimeOfItsDeadline)
{
    FakeMainLoop loop;
    std::chrono::milliseconds seen {};
    loop.postAfter(3500ms, [&] { seen = loop.elapsed(); });
    loop.advance(10s);
    EXPECT_EQ(seen, 3500ms);
}

TEST(FakeMainLoop, WaitsForWorkPostedFromAnotherThread)
{
    FakeMainLoop loop;
    bool delivered = false;
    std::thread worker([&] { loop.post([&] { delivered = true; }); });
    EXPECT_TRUE(loop.waitUntil([&] { return delivered; }));
    worker.join();
}
