#include "core/NotificationCenter.h"

#include "FakePlatform.h"

#include <gtest/gtest.h>
#include <thread>

using talqo::NotificationCenter;

TEST(NotificationCenter, DeliversByNameOnTheMainLoopInSubscriptionOrder)
{
    talqo::test::FakePlatform platform;
    NotificationCenter center;
    std::string trace;
    const auto a = center.addObserver("ping", [&] { trace += "a"; });
    const auto b = center.addObserver("ping", [&] { trace += "b"; });
    const auto other = center.addObserver("pong", [&] { trace += "x"; });

    center.post("ping");
    EXPECT_EQ(trace, "");
    platform.mainLoop.runPending();
    EXPECT_EQ(trace, "ab");

    center.removeObserver(a);
    center.removeObserver(12345);
    center.post("ping");
    platform.mainLoop.runPending();
    EXPECT_EQ(trace, "abb");
    center.removeObserver(b);
    center.removeObserver(other);
}

TEST(NotificationCenter, ObserverRemovedByAnEarlierHandlerIsSkipped)
{
    talqo::test::FakePlatform platform;
    NotificationCenter center;
    int second = 0;
    talqo::ObserverId secondId = 0;
    center.addObserver("ping", [&] { center.removeObserver(secondId); });
    secondId = center.addObserver("ping", [&] { ++second; });
    center.post("ping");
    platform.mainLoop.runPending();
    EXPECT_EQ(second, 0);
}

TEST(NotificationCenter, PostFromAnotherThreadRunsOnTheMainLoop)
{
    talqo::test::FakePlatform platform;
    NotificationCenter center;
    std::thread::id ranOn;
    center.addObserver("ping", [&] { ranOn = std::this_thread::get_id(); });
    std::thread poster([&] { center.post("ping"); });
    poster.join();
    ASSERT_TRUE(platform.mainLoop.waitUntil([&] { return ranOn != std::thread::id(); }));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}
