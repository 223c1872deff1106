#include "recognition/SerialQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using talqo::SerialQueue;

TEST(SerialQueueTest, RunsJobsOneAtATimeInSubmissionOrder)
{
    std::vector<int> order;
    std::atomic<int> running { 0 };
    std::atomic<bool> overlapped { false };
    {
        SerialQueue queue;
        for (int i = 0; i < 50; ++i) {
            queue.async([&, i] {
                if (++running > 1)
                    overlapped = true;
                std::this_thread::yield();
                order.push_back(i);
                --running;
            });
        }
    }
    EXPECT_FALSE(overlapped);
    ASSERT_EQ(order.size(), 50u) << "the destructor runs what was submitted";
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[i], i);
}

TEST(SerialQueueTest, SyncReturnsAfterEverythingSubmittedBefore)
{
    SerialQueue queue;
    std::vector<std::string> log;
    queue.async([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        log.push_back("slow");
    });
    queue.async([&] { log.push_back("next"); });
    queue.sync([&] { log.push_back("sync"); });
    EXPECT_EQ(log, (std::vector<std::string> { "slow", "next", "sync" }));
}

TEST(SerialQueueTest, JobsFromManyThreadsNeverOverlap)
{
    std::atomic<int> running { 0 };
    std::atomic<bool> overlapped { false };
    int total = 0; // written only by jobs, so unguarded
    {
        SerialQueue queue;
        std::vector<std::thread> submitters;
        for (int t = 0; t < 4; ++t) {
            submitters.emplace_back([&] {
                for (int i = 0; i < 100; ++i) {
                    queue.async([&] {
                        if (++running > 1)
                            overlapped = true;
                        ++total;
                        --running;
                    });
                }
            });
        }
        for (auto& submitter : submitters)
            submitter.join();
    }
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(total, 400);
}
