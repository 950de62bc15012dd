// The place of a test's watch on a library thread: a removal waits for the thread inside the watch, so the watch may
// end as soon as it was removed.
#include "corservices/core/threads/WatchSlot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace corservices {
namespace {

struct HeldWatch {
    std::atomic<bool> inside{false};
    std::atomic<bool> mayLeave{false};
    std::atomic<bool> left{false};

    void step()
    {
        inside.store(true);
        while (!mayLeave.load())
            std::this_thread::yield();
        left.store(true);
    }
};

TEST(WatchSlotTest, ARemovalReturnsOnlyOnceTheThreadInsideTheWatchLeftIt)
{
    WatchSlot<HeldWatch> slot;
    HeldWatch watch;
    slot.set(&watch);
    std::thread library([&slot] { slot.call([](HeldWatch& held) { held.step(); }); });
    while (!watch.inside.load())
        std::this_thread::yield();

    std::atomic<bool> removing{false};
    std::atomic<bool> leftBeforeRemoved{false};
    std::thread test([&] {
        removing.store(true);
        slot.set(nullptr);
        leftBeforeRemoved.store(watch.left.load());
    });
    while (!removing.load())
        std::this_thread::yield();
    // A while for the removal to return, were it not waiting.
    for (int i = 0; i < 10000; ++i)
        std::this_thread::yield();
    watch.mayLeave.store(true);
    test.join();
    library.join();
    EXPECT_TRUE(leftBeforeRemoved.load());

    // Removed, the watch is called no more.
    watch.left.store(false);
    slot.call([](HeldWatch& held) { held.step(); });
    EXPECT_FALSE(watch.left.load());
}

}  // namespace
}  // namespace corservices
