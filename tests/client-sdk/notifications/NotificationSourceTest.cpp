// Notification sources seen from the host: fan-out to every registered handle, oldest first, expiry by the
// steady clock, handle ids, the life of handles and their registrations, sources that go before their handles,
// allocation failures, and producers, consumers and registrations on several threads at once.
#include "corservices/core/notifications/NotificationSourceImpl.h"

#include <corservices/core/memory/AllocationKind.h>
#include <corservices/core/notifications/NotificationSource.h>

#include "corservices/core/log/EventLog.h"

#include "tests/support/client-sdk/ManualSteadySource.h"
#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace corservices {
namespace {

using cstest::ManualSteadySource;
using cstest::TestHost;

constexpr std::uint64_t kMilli = 1000000;

struct Note : RefCountedObject {
    Note() = default;
    explicit Note(int v) : value(v) {}
    int value = 0;  // 0 is the empty notification
};

std::vector<int> drain(ListenerHandler<Note>& handle)
{
    std::vector<int> values;
    while (handle.isNotificationAvailable())
        values.push_back(handle.popNotification().value);
    return values;
}

// Locks check their order through per-thread state that lives with the library instance.
class NotificationSourceTest : public ::testing::Test {
protected:
    cstest::LibraryInstance m_instance;
};
using NotificationQueueTest = NotificationSourceTest;


TEST_F(NotificationSourceTest, EveryHandleRegisteredAtAPushGetsItsOwnCopyOldestFirst)
{
    ManualSteadySource steady(5000 * kMilli);
    NotificationSource<Note> source;
    source.getInternal().pushNotification(Note(1));  // nobody listens: lost

    ListenerHandler<Note> first = source.createListener();
    source.getInternal().pushNotification(Note(2));
    ListenerHandler<Note> second = source.createListener();
    source.getInternal().pushNotification(Note(3));
    source.getInternal().getQueue()->pushNotification(Note(4));  // library code pushing into the queue directly

    EXPECT_EQ(first.popNotification().value, 2);
    EXPECT_EQ(drain(second), (std::vector<int>{3, 4})) << "popping through one handle leaves the other's copies";
    EXPECT_EQ(drain(first), (std::vector<int>{3, 4}));
    EXPECT_FALSE(first.isNotificationAvailable());
    EXPECT_EQ(first.popNotification().value, 0);
}

TEST_F(NotificationSourceTest, EntriesPastTheExpiryGoAtThePushOrPopOfAnyListener)
{
    struct Case {
        std::optional<std::uint64_t> expiryArgument;
        std::uint64_t expiry;
    };
    const Case cases[] = {{std::nullopt, 60000}, {120000, 120000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expiry);
        m_instance.eventLog().setLogLevel(LogLevel::Debug);
        ManualSteadySource steady(7 * kMilli);
        const auto source = c.expiryArgument ? std::make_unique<NotificationSource<Note>>(*c.expiryArgument)
                                             : std::make_unique<NotificationSource<Note>>();
        ListenerHandler<Note> reader = source->createListener();
        ListenerHandler<Note> other = source->createListener();

        source->getInternal().pushNotification(Note(1));
        steady.advance(c.expiry * kMilli);
        source->getInternal().pushNotification(Note(2));  // 1 is exactly as old as the expiry: it stays
        EXPECT_EQ(reader.popNotification().value, 1);
        TestHost::instance().takeLogLines();

        steady.advance(kMilli);  // 1, still queued for `other`, is now past the expiry; 2 is not
        source->getInternal().pushNotification(Note(3));
        auto lines = cstest::takeLogTexts();
        EXPECT_EQ(cstest::countContaining(lines, "expired notification"), 1u);
        EXPECT_EQ(cstest::countContaining(lines, "[CorServices - Debug| CoreNotification]: Removing 1 expired "
                                                 "notification(s) from the queue."),
                  1u);

        steady.advance(c.expiry * kMilli);  // 2 is past the expiry in both lists, 3 exactly at it
        EXPECT_EQ(reader.popNotification().value, 3);
        lines = cstest::takeLogTexts();
        EXPECT_EQ(cstest::countContaining(lines, "Removing 1 expired notification(s) from the queue."), 2u)
            << "one line per listener list, whichever listener pops";
        EXPECT_EQ(drain(other), (std::vector<int>{3})) << "fresher entries behind the expired run stay queued";
    }
}

TEST_F(NotificationSourceTest, AvailabilityCountsExpiredEntriesThatThePopThenDrops)
{
    m_instance.eventLog().setLogLevel(LogLevel::Debug);
    ManualSteadySource steady(0);
    NotificationSource<Note> source;
    ListenerHandler<Note> handle = source.createListener();
    source.getInternal().pushNotification(Note(1));
    source.getInternal().pushNotification(Note(2));
    steady.advance(60001 * kMilli);

    EXPECT_TRUE(handle.isNotificationAvailable());
    EXPECT_EQ(cstest::countContaining(cstest::takeLogTexts(), "expired"), 0u) << "asking drops nothing";
    EXPECT_EQ(handle.popNotification().value, 0);
    EXPECT_FALSE(handle.isNotificationAvailable());
    EXPECT_EQ(cstest::countContaining(cstest::takeLogTexts(), "Removing 2 expired notification(s)"), 1u);
}

TEST_F(NotificationSourceTest, HandleIdsCountUpAndAreNotGivenAgainAfterReleases)
{
    NotificationSource<Note> source;
    std::vector<unsigned int> ids;
    for (int i = 0; i < 3; ++i) {
        ListenerHandler<Note> handle = source.createListener();
        ids.push_back(handle);  // released as it goes
    }
    ListenerHandler<Note> kept = source.createListener();
    ids.push_back(kept);
    EXPECT_EQ(ids, (std::vector<unsigned int>{0, 1, 2, 3}));
    EXPECT_EQ(static_cast<unsigned int>(ListenerHandler<Note>()), 0u);
}

TEST_F(NotificationSourceTest, TheLastCopyOfAHandleEndsItsRegistration)
{
    NotificationSource<Note> source;
    ListenerHandler<Note> stays = source.createListener();
    const std::size_t objectsBefore = TestHost::instance().liveBlocks(AllocationKind::ObjectAllocation);

    auto original = std::make_unique<ListenerHandler<Note>>(source.createListener());
    ListenerHandler<Note> copy = *original;
    EXPECT_EQ(static_cast<unsigned int>(copy), 1u);
    original.reset();
    source.getInternal().pushNotification(Note(5));
    EXPECT_EQ(copy.popNotification().value, 5) << "one copy gone, the registration stays";

    copy = stays;  // the last copy of handle 1 goes: its listener and shared state are freed
    EXPECT_EQ(TestHost::instance().liveBlocks(AllocationKind::ObjectAllocation), objectsBefore);
    source.getInternal().pushNotification(Note(6));
    EXPECT_EQ(drain(stays), (std::vector<int>{5, 6}));
    EXPECT_EQ(drain(copy), (std::vector<int>{})) << "copies of one handle share one stream";
}

TEST_F(NotificationSourceTest, HandlesOutliveTheirSourceAndEmptyHandlesDoNothing)
{
    auto source = std::make_unique<NotificationSource<Note>>();
    ListenerHandler<Note> handle = source->createListener();
    ListenerHandler<Note> second = source->createListener();
    source->getInternal().pushNotification(Note(1));
    // Library code that still holds the queue keeps pushing into it after the source is gone.
    const SmartPtr<NotificationQueue<Note>> queue = source->getInternal().getQueue();
    source.reset();
    queue->pushNotification(Note(2));

    ListenerHandler<Note> empty;
    for (ListenerHandler<Note>* h : {&handle, &second, &empty}) {
        EXPECT_FALSE(h->isNotificationAvailable());
        EXPECT_EQ(h->popNotification().value, 0);
    }
    EXPECT_EQ(static_cast<unsigned int>(second), 1u);
}

TEST_F(NotificationSourceTest, ASourceDestroyedWhileItsHandlesAreInUseIsNeverReachedAfterwards)
{
    // More threads than processors, so that some are stopped at any point of a call when the source goes: each
    // call must either run wholly before the destruction or find the source gone (ThreadSanitizer and
    // AddressSanitizer report a call that reaches the source after it).
    constexpr int kRounds = 100;
    constexpr int kPollers = 6;
    for (int round = 0; round < kRounds; ++round) {
        auto source = std::make_unique<NotificationSource<Note>>();
        std::vector<ListenerHandler<Note>> handles;
        for (int p = 0; p < kPollers; ++p)
            handles.push_back(source->createListener());
        std::atomic<int> started{0};
        std::atomic<bool> gone{false};
        std::vector<std::thread> pollers;
        for (int p = 0; p < kPollers; ++p) {
            pollers.emplace_back([&, p] {
                started.fetch_add(1);
                for (int polls = 0; !gone.load(); ++polls) {
                    handles[p].isNotificationAvailable();
                    handles[p].popNotification();
                    // Every other poller lets its handle go while the source may be going too.
                    if (p % 2 == 1 && polls == round)
                        handles[p] = ListenerHandler<Note>();
                }
                EXPECT_FALSE(handles[p].isNotificationAvailable());
                EXPECT_EQ(handles[p].popNotification().value, 0);
            });
        }
        while (started.load() < kPollers)
            std::this_thread::yield();
        source->getInternal().pushNotification(Note(1));
        source.reset();
        gone.store(true);
        for (std::thread& poller : pollers)
            poller.join();
    }
}

TEST_F(NotificationQueueTest, ListenersKeepTheirEntriesAcrossOtherReleasesAndNewOnesStartEmpty)
{
    const SmartPtr<NotificationQueue<Note>> queue(new NotificationQueue<Note>());
    SmartPtr<NotificationListener<Note>> a = queue->registerListenerUnlocked();
    SmartPtr<NotificationListener<Note>> b = queue->registerListener();
    queue->pushNotification(Note(1));
    queue->pushNotification(Note(2));

    queue->releaseListener(*a);
    EXPECT_EQ(queue->getNotificationCount(a->getId()), 0u);
    EXPECT_FALSE(a->popNotification().isValid());
    SmartPtr<NotificationListener<Note>> c = queue->registerListener();
    EXPECT_NE(c->getId(), b->getId());
    EXPECT_NE(c->getId(), a->getId()) << "an id is not handed out again while its listener lives";
    EXPECT_FALSE(c->isNotificationAvailable());

    EXPECT_EQ(queue->getNotificationCount(b->getId()), 2u);
    const SmartPtr<Note> popped = b->popNotification();
    ASSERT_TRUE(popped.isValid());
    EXPECT_EQ(popped->value, 1);
    a = SmartPtr<NotificationListener<Note>>();  // its destructor finds nothing left to remove
    EXPECT_EQ(queue->getNotificationCount(b->getId()), 1u);
}

TEST_F(NotificationQueueTest, ATakeMovesOutTheOldestLiveEntryAndFindsNothingOnceEmptyOrReleased)
{
    ManualSteadySource steady(7 * kMilli);
    const SmartPtr<NotificationQueue<Note>> queue(new NotificationQueue<Note>(1000));
    SmartPtr<NotificationListener<Note>> reader = queue->registerListener();
    SmartPtr<NotificationListener<Note>> other = queue->registerListener();
    queue->pushNotification(Note(1));
    steady.advance(1001 * kMilli);  // 1 is past the expiry: the take drops it and gives the next
    queue->pushNotification(Note(2));
    queue->pushNotification(Note(3));

    std::vector<int> taken;
    Note note;
    while (reader->takeNotification(note))
        taken.push_back(note.value);
    EXPECT_EQ(taken, (std::vector<int>{2, 3}));
    EXPECT_EQ(note.value, 3) << "a take that finds nothing leaves `out` alone";
    EXPECT_EQ(queue->getNotificationCount(other->getId()), 2u) << "another listener's entries stay";

    queue->releaseListener(*other);
    EXPECT_FALSE(other->takeNotification(note));
}

// The index, among what one createListener asks of the host, of the first object block made at `file`.
std::size_t allocationIndex(const std::vector<cstest::HostAllocation>& allocations, const std::string& file)
{
    for (std::size_t i = 0; i < allocations.size(); ++i) {
        if (allocations[i].kind == AllocationKind::ObjectAllocation && allocations[i].file == file)
            return i;
    }
    ADD_FAILURE() << "no object allocated at " << file;
    return 0;
}

TEST_F(NotificationSourceTest, AListenerOrHandleThatCannotBeAllocatedGivesAnEmptyHandle)
{
    // Where one createListener allocates its listener and the handle's shared state, measured on a first call.
    // Lines that would need memory while the host refuses it stay off.
    m_instance.eventLog().setLogLevel(LogLevel::Always);
    struct Case {
        const char* place;
        unsigned int nextId;  // a handle id is taken once the listener exists
    };
    const Case cases[] = {{"core/notifications/NotificationQueue.h", 1}, {"core/memory/rootObject", 2}};
    for (const auto& [place, nextId] : cases) {
        SCOPED_TRACE(place);
        NotificationSource<Note> source;
        const std::size_t before = TestHost::instance().allocations().size();
        ListenerHandler<Note> working = source.createListener();
        const auto made = TestHost::instance().allocations();
        const std::size_t index =
            allocationIndex(std::vector<cstest::HostAllocation>(made.begin() + before, made.end()), place);

        TestHost::instance().refuseAllocationsAfter(index);
        ListenerHandler<Note> failed = source.createListener();
        TestHost::instance().acceptAllAllocations();

        source.getInternal().pushNotification(Note(9));
        EXPECT_FALSE(failed.isNotificationAvailable());
        EXPECT_EQ(failed.popNotification().value, 0);
        EXPECT_EQ(drain(working), (std::vector<int>{9}));
        ListenerHandler<Note> next = source.createListener();
        EXPECT_EQ(static_cast<unsigned int>(next), nextId);
    }
}

TEST_F(NotificationSourceTest, APopWhoseCopyCannotBeAllocatedStillTakesTheEntry)
{
    NotificationSource<Note> source;
    ListenerHandler<Note> handle = source.createListener();
    source.getInternal().pushNotification(Note(1));
    source.getInternal().pushNotification(Note(2));

    m_instance.eventLog().setLogLevel(LogLevel::Always);
    TestHost::instance().refuseAllocationsAfter(0);
    EXPECT_EQ(handle.popNotification().value, 0);
    TestHost::instance().acceptAllAllocations();
    EXPECT_EQ(drain(handle), (std::vector<int>{2}));
}

// Producers push from library threads while host threads poll, and handles of the same source are created and
// released on other threads (as a job polls its own handle beside the host's).
TEST_F(NotificationSourceTest, ProducersConsumersAndRegistrationsRunOnSeveralThreadsAtOnce)
{
    constexpr int kPushes = 2000;
    constexpr int kConsumers = 2;
    NotificationSource<Note> source;
    std::vector<ListenerHandler<Note>> handles;
    for (int i = 0; i < kConsumers; ++i)
        handles.push_back(source.createListener());

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::atomic<bool> done{false};
    std::vector<std::vector<int>> received(kConsumers);
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        for (int i = 1; i <= kPushes; ++i)
            source.getInternal().pushNotification(Note(i));
    });
    for (int c = 0; c < kConsumers; ++c) {
        threads.emplace_back([&, c] {
            while (static_cast<int>(received[c].size()) < kPushes && std::chrono::steady_clock::now() < deadline) {
                if (handles[c].isNotificationAvailable())
                    received[c].push_back(handles[c].popNotification().value);
                else
                    std::this_thread::yield();
            }
        });
    }
    constexpr int kChurners = 2;
    std::atomic<int> churned{0};
    for (int t = 0; t < kChurners; ++t) {
        threads.emplace_back([&] {
            while (!done.load()) {
                ListenerHandler<Note> handle = source.createListener();
                handle.popNotification();
                churned.fetch_add(1);
            }
        });
    }
    for (int t = 0; t < 1 + kConsumers; ++t)
        threads[t].join();
    done.store(true);
    for (std::size_t t = 1 + kConsumers; t < threads.size(); ++t)
        threads[t].join();

    std::vector<int> expected;
    for (int i = 1; i <= kPushes; ++i)
        expected.push_back(i);
    for (int c = 0; c < kConsumers; ++c)
        EXPECT_EQ(received[c], expected) << "consumer " << c;
    ListenerHandler<Note> last = source.createListener();
    EXPECT_EQ(static_cast<unsigned int>(last), static_cast<unsigned int>(kConsumers + churned.load()))
        << "every handle took an id of its own";
}

}  // namespace

// A notification type with linkage, and every operation of its source (both forms of releaseListener among them)
// compiled as the library compiles and exports the sources it gives the host.
struct InstantiatedNote : RefCountedObject {
    int value = 0;
};
template class NotificationSource<InstantiatedNote>;

}  // namespace corservices
