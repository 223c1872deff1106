#include "app/shell/SignalWatcher.h"
#include "FakePlatform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace talqo {
namespace {

TEST(SignalWatcherTest, EachTerminationSignalReachesTheMainLoop)
{
    test::FakePlatform platform;
    std::vector<int> received;
    SignalWatcher watcher([&](int signal) { received.push_back(signal); });
    ASSERT_TRUE(watcher.isWatching());

    for (const int signal : { SIGTERM, SIGINT, SIGHUP })
        ASSERT_EQ(::raise(signal), 0);
    // The handler only wrote to the pipe: nothing ran yet.
    EXPECT_TRUE(received.empty());

    QElapsedTimer deadline;
    deadline.start();
    while (received.size() < 3 && deadline.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_EQ(received, (std::vector<int> { SIGTERM, SIGINT, SIGHUP }));
}

TEST(SignalWatcherTest, AfterTheWatcherTheDefaultActionsAreBack)
{
    test::FakePlatform platform;
    {
        SignalWatcher watcher([](int) {});
    }
    struct sigaction action { };
    for (const int signal : { SIGTERM, SIGINT, SIGHUP }) {
        ASSERT_EQ(::sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
    }
}

} // namespace
} // namespace talqo
