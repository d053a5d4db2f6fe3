/*
 * Closures posted to a queue, from worker threads or from the draining thread itself, run only
 * when Drain is called, and these tests pin down the order, the error handling and the re-entrancy
 * of that step. Failures are observed through a log capture that must exist before the drain.
 */
#include "engine/main_thread.hpp"

#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.hpp"

namespace engine {
namespace {

TEST(MainThreadQueue, ItemsFromManyThreadsRunOnDrainInPostingOrder) {
    MainThreadQueue queue;
    constexpr int kThreads = 4, kItems = 500;
    std::vector<std::pair<int, int>> ran;  // touched only by the items, i.e. on this thread
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < kItems; ++i) queue.Post([&ran, t, i] { ran.emplace_back(t, i); });
        });
    // Draining while the workers post must neither lose nor reorder items.
    while (ran.size() < kThreads * kItems / 2) queue.Drain();
    // Joining first guarantees that the last Drain sees every item.
    for (auto& w : workers) w.join();
    queue.Drain();

    ASSERT_EQ(ran.size(), size_t{kThreads * kItems});
    std::vector<int> next(kThreads, 0);
    // Threads interleave freely, so order is checked per thread: next[t] is the index expected
    // from thread t.
    for (auto [t, i] : ran) ASSERT_EQ(i, next[t]++) << "thread " << t;
    EXPECT_EQ(queue.Pending(), 0u);
}

TEST(MainThreadQueue, ThrowingItemIsLoggedAndTheRestStillRun) {
    MainThreadQueue queue;
    LogCapture log;
    std::vector<int> ran;
    queue.Post([&] { ran.push_back(1); });
    queue.Post([] { throw std::runtime_error("download failed"); });
    queue.Post([] { throw 42; });
    queue.Post(nullptr);  // refused at once
    queue.Post([&] { ran.push_back(2); });
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "download failed"));
    // One error for each throw, including the int that is no std::exception, and one for the null
    // item.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST(MainThreadQueue, ItemPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    int runs = 0;
    // A std::function, so that the lambda can post itself by name. A Drain that ran until the
    // queue was empty would never return here.
    std::function<void()> again = [&] {
        ++runs;
        queue.Post(again);
    };
    queue.Post(again);
    queue.Drain();
    EXPECT_EQ(runs, 1);
    queue.Drain();
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace engine
