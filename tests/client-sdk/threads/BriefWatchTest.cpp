// The watch before a sleep: it ends as soon as what it watches for happens, and waits of one kind stop watching
// after watches that kept running out, until one that a watch would have spared.
#include "corservices/core/threads/BriefWatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace corservices {
namespace {

TEST(BriefWatchTest, AWatchEndsWhenAnotherThreadDoesWhatItWatchesFor)
{
    std::atomic<bool> done{false};
    std::thread other([&done] { done.store(true); });
    // Far longer than any test runs: the watch can only end by seeing the flag.
    EXPECT_TRUE(watchBriefly(std::chrono::hours(1), [&done] { return done.load(); }));
    other.join();

    EXPECT_FALSE(watchBriefly(std::chrono::microseconds(20), [] { return false; }));
    EXPECT_TRUE(watchBriefly(std::chrono::nanoseconds(0), [] { return true; }));
}

TEST(BriefWatchTest, WaitsStopWatchingAfterMissesInARowAndStartAgainWhenOneCameSoon)
{
    struct Case {
        const char* name;
        std::vector<bool> soon;
        bool worthWatching;
    };
    const Case cases[] = {
        {"nothing recorded yet", {}, true},
        {"two misses", {false, false}, true},
        {"three misses in a row", {false, false, false}, false},
        {"misses broken by a soon one", {false, false, true, false, false}, true},
        {"a soon one after the watching stopped", {false, false, false, false, true}, true},
        {"three misses after watching started again", {false, false, false, true, false, false, false}, false},
    };
    for (const Case& each : cases) {
        WatchStreak streak;
        for (const bool soon : each.soon)
            streak.record(soon);
        EXPECT_EQ(streak.isWorthWatching(), each.worthWatching) << each.name;
    }
}

}  // namespace
}  // namespace corservices
