// Reference counting and the atomic smart pointer: counts through copies, assignment and release, disposal exactly
// once through the host, ordering and comparison, and copies racing reassignment on several threads.
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/memory/SmartPtr.h>

#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <utility>
#include <vector>

namespace {

using corservices::AllocationKind;
using corservices::newObject;
using corservices::RefCountedObject;
using corservices::SmartPtr;

struct Tracked : RefCountedObject {
    explicit Tracked(std::atomic<int>* destroyed, int value = 0) : destroyed(destroyed), value(value) {}
    ~Tracked() override { destroyed->fetch_add(1); }
    std::atomic<int>* destroyed;
    int value;
};

// A second base in front of the counted one, so the object's block does not start at its RefCountedObject.
struct Padding {
    virtual ~Padding() = default;
    long words[3] = {1, 2, 3};
};
struct Derived : Padding, Tracked {
    using Tracked::Tracked;
};

Tracked* makeTracked(std::atomic<int>& destroyed, int value = 0)
{
    return newObject<Tracked>(CORSERVICES_HERE, &destroyed, value);
}

TEST(SmartPtr, CountsFollowHandles)
{
    std::atomic<int> destroyed{0};
    Tracked* object = makeTracked(destroyed);
    EXPECT_EQ(object->getRefCount(), 0);
    EXPECT_FALSE(object->isShared());
    {
        SmartPtr<Tracked> first(object);
        EXPECT_EQ(object->getRefCount(), 1);
        {
            SmartPtr<Tracked> copy(first);
            EXPECT_EQ(object->getRefCount(), 2);
            EXPECT_TRUE(object->isShared());
        }
        EXPECT_EQ(object->getRefCount(), 1);
        EXPECT_EQ(destroyed, 0);

        SmartPtr<Tracked> second(object);  // a second handle from the raw pointer shares ownership
        EXPECT_EQ(object->getRefCount(), 2);
        first = SmartPtr<Tracked>();
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(SmartPtr, CopiesAndAssignmentOfTheObjectNeverCarryTheCount)
{
    std::atomic<int> destroyed{0};
    auto raise = [](Tracked* object, int times) {
        for (int i = 0; i < times; ++i) {
            object->incRefCount();
        }
    };
    auto lower = [](Tracked* object, int times) {
        for (int i = 0; i < times; ++i) {
            object->decRefCount();
        }
    };
    Tracked* five = makeTracked(destroyed);
    raise(five, 5);
    {
        Tracked copy(*five);
        EXPECT_EQ(copy.getRefCount(), 0) << "a local copy is destroyed in the ordinary way with count 0";
    }

    Tracked* one = makeTracked(destroyed);
    Tracked* three = makeTracked(destroyed);
    raise(one, 1);
    raise(three, 3);
    *one = *three;
    EXPECT_EQ(one->getRefCount(), 1);
    EXPECT_EQ(three->getRefCount(), 3);

    // References kept by hand follow the same rule of disposal at exactly 0.
    EXPECT_EQ(destroyed, 1);
    lower(five, 5);
    lower(one, 1);
    lower(three, 3);
    EXPECT_EQ(destroyed, 4);
}

TEST(SmartPtr, LastReleaseDisposesOnceThroughTheHost)
{
    std::atomic<int> destroyed{0};
    Derived* object = newObject<Derived>(CORSERVICES_HERE, &destroyed);
    void* block = object;
    {
        SmartPtr<Tracked> handle(object);
        SmartPtr<Tracked> copy = handle;
    }
    EXPECT_EQ(destroyed, 1);
    const auto releases = cstest::TestHost::instance().releases();
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].block, block) << "the whole block of the most-derived object goes back";
    EXPECT_EQ(releases[0].kind, std::uint32_t(AllocationKind::ObjectRelease));
}

TEST(SmartPtr, AssignmentToTheSameObjectChangesNoCount)
{
    std::atomic<int> destroyed{0};
    Tracked* object = makeTracked(destroyed);
    SmartPtr<Tracked> a(object);
    SmartPtr<Tracked> b(a);
    SmartPtr<Tracked>& alias = a;
    a = alias;
    EXPECT_EQ(object->getRefCount(), 2);
    a = b;
    EXPECT_EQ(object->getRefCount(), 2);

    SmartPtr<Tracked> empty;
    SmartPtr<Tracked> otherEmpty;
    empty = otherEmpty;
    EXPECT_FALSE(empty.isValid());
}

TEST(SmartPtr, AssigningReleasesTheOldObjectAfterTakingTheNew)
{
    std::atomic<int> destroyedA{0};
    std::atomic<int> destroyedB{0};
    SmartPtr<Tracked> a(makeTracked(destroyedA, 1));
    SmartPtr<Tracked> b(makeTracked(destroyedB, 2));
    a = b;
    EXPECT_EQ(destroyedA, 1);
    EXPECT_EQ(a->value, 2);
    EXPECT_EQ(b->getRefCount(), 2);

    a = SmartPtr<Tracked>();
    EXPECT_FALSE(a.isValid());
    EXPECT_EQ(b->getRefCount(), 1);
    b = SmartPtr<Tracked>();
    EXPECT_EQ(destroyedB, 1);
}

TEST(SmartPtr, MovingCopies)
{
    std::atomic<int> destroyed{0};
    SmartPtr<Tracked> source(makeTracked(destroyed));
    SmartPtr<Tracked> moved(std::move(source));
    EXPECT_TRUE(source.isValid());
    EXPECT_EQ(moved->getRefCount(), 2);
    SmartPtr<Tracked> assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned->getRefCount(), 3);
}

TEST(SmartPtr, ComparisonAndOrder)
{
    std::atomic<int> destroyed{0};
    SmartPtr<Tracked> emptyA;
    SmartPtr<Tracked> emptyB(nullptr);
    SmartPtr<Tracked> one(makeTracked(destroyed));
    SmartPtr<Tracked> two(makeTracked(destroyed));
    SmartPtr<Tracked> oneAgain(one);

    EXPECT_TRUE(emptyA == emptyB);
    EXPECT_TRUE(emptyA == 0);
    EXPECT_TRUE(emptyA == nullptr);
    EXPECT_FALSE(emptyA.isValid());
    EXPECT_EQ(emptyA.getPtr(), nullptr);
    EXPECT_TRUE(one != emptyA);
    EXPECT_TRUE(one != 0);
    EXPECT_TRUE(one == oneAgain);
    EXPECT_TRUE(one == one.getPtr());
    EXPECT_TRUE(one != two);

    EXPECT_TRUE(emptyA < one);
    EXPECT_FALSE(one < emptyA);
    EXPECT_FALSE(emptyA < emptyB);
    EXPECT_NE(one < two, two < one);
    EXPECT_EQ(one < two, one.getPtr() < two.getPtr());
    EXPECT_EQ(&*one, one.getPtr());
}

TEST(SmartPtr, ReleasingBelowZeroDisposesNothing)
{
    std::atomic<int> destroyed{0};
    Tracked local(&destroyed);
    local.decRefCount();
    EXPECT_EQ(local.getRefCount(), -1);
    local.decRefCount();
    EXPECT_EQ(destroyed, 0);
    local.incRefCount();
    local.incRefCount();
}

TEST(SmartPtrDeathTest, DestroyingAReferencedObjectStopsTheProcess)
{
    EXPECT_DEATH(
        {
            std::atomic<int> destroyed{0};
            Tracked local(&destroyed);
            local.incRefCount();
        },
        "destroyed while still referenced");
}

// Writers keep replacing the object one handle holds while readers copy it. Every copy must hold a counted
// reference to a live object (the sanitizer sees any read of a freed one), and every object must be disposed
// of exactly once.
TEST(SmartPtr, CopiesRaceReassignmentOnSeveralThreads)
{
    constexpr int kWriters = 2;
    constexpr int kReaders = 3;
    constexpr int kObjectsPerWriter = 20000;
    std::atomic<int> destroyed{0};
    SmartPtr<Tracked> shared(makeTracked(destroyed, 0));
    std::atomic<int> writersLeft{kWriters};
    std::atomic<long> badReads{0};

    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w) {
        threads.emplace_back([&, w] {
            for (int i = 1; i <= kObjectsPerWriter; ++i) {
                shared = SmartPtr<Tracked>(makeTracked(destroyed, w * kObjectsPerWriter + i));
            }
            writersLeft.fetch_sub(1);
        });
    }
    for (int r = 0; r < kReaders; ++r) {
        threads.emplace_back([&] {
            while (writersLeft.load() > 0) {
                SmartPtr<Tracked> copy = shared;
                if (!copy.isValid() || copy->getRefCount() < 1 || copy->value < 0) {
                    badReads.fetch_add(1);
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    EXPECT_EQ(badReads, 0);
    EXPECT_EQ(shared->getRefCount(), 1);
    shared = SmartPtr<Tracked>();
    EXPECT_EQ(destroyed, kWriters * kObjectsPerWriter + 1);
}

// More threads than the per-thread slots that guard copies: the threads left without a slot are counted instead,
// and a final release waits for them just the same.
TEST(SmartPtr, CopiesStaySafeWhenThreadsOutnumberTheGuardSlots)
{
    constexpr int kThreads = 300;
    constexpr int kReplacements = 2000;
    std::atomic<int> destroyed{0};
    SmartPtr<Tracked> shared(makeTracked(destroyed));
    std::latch allStarted(kThreads + 1);
    std::atomic<bool> done{false};
    std::atomic<long> badReads{0};

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            { SmartPtr<Tracked> first = shared; }  // claims this thread's slot while all threads are alive
            allStarted.arrive_and_wait();
            while (!done.load()) {
                SmartPtr<Tracked> copy = shared;
                if (copy->getRefCount() < 1) {
                    badReads.fetch_add(1);
                }
                std::this_thread::yield();
            }
        });
    }
    allStarted.arrive_and_wait();
    for (int i = 1; i <= kReplacements; ++i) {
        shared = SmartPtr<Tracked>(makeTracked(destroyed, i));
    }
    done.store(true);
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(badReads, 0);
    shared = SmartPtr<Tracked>();
    EXPECT_EQ(destroyed, kReplacements + 1);
}

}  // namespace
