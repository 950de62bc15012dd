// The keyed time-to-live cache of asynchronous calls: sharing one call per key, the expiry boundary on an injected
// steady clock, failed and cancelled calls, the clean-up of every key at each lookup, key equality, clearing, the
// log lines, and two threads asking for the same keys at once.
#include "corservices/core/cache/CacheBase.h"

#include "corservices/core/log/EventLog.h"

#include <corservices/core/errors/ErrorDetails.h>
#include <corservices/core/types/GuidBasedIds.h>

#include "tests/support/client-sdk/ManualSteadySource.h"
#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace corservices {
namespace {

using cstest::ManualSteadySource;
using cstest::TestHost;

// Checks CacheBase by asking for keys and comparing the handles that come back: equal handles mean
// one shared call, unequal ones separate calls. Tests play the job themselves through start and
// complete. All but the key equality test use a fixture whose clock starts at 1,000 seconds and
// moves only when advanced, so expiry can be checked to the nanosecond, the unit of kSecond. Log
// lines come from the shared TestHost and are gone once taken, so a test discards old lines before
// the step it measures.
constexpr std::uint64_t kSecond = 1000000000;

// A handle on a cached call through which the test plays the job: it starts the call and completes it.
struct Call : AsyncResultInternal<int> {
    // Copies the handle, not the call behind it, so starting the call through a short-lived Call
    // is seen by the other handles on it.
    explicit Call(const AsyncResultInternal<int>& shared) : AsyncResultInternal<int>(shared) {}
    using AsyncResultBase::initiateCall;
};

void start(const AsyncResultInternal<int>& handle)
{
    Call(handle).initiateCall();
}

// Takes the handle by value so that a test can complete a call it holds as const. Code 0 ends the
// call as a success, another code as a failure.
void complete(AsyncResultInternal<int> handle, std::uint32_t code)
{
    handle.setToComplete(ErrorDetails(code, code == 0 ? "OK" : "failed", nullptr, 0));
}

// Takes all waiting lines and returns those that contain the text. The lines that do not match are
// dropped too, so a following call sees only what was logged in between.
std::vector<std::string> takeLines(const std::string& containing)
{
    std::vector<std::string> lines;
    for (const auto& line : TestHost::instance().takeLogLines()) {
        if (line.text.find(containing) != std::string::npos)
            lines.push_back(line.text);
    }
    return lines;
}

class CacheBaseTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so it also discards lines logged while the
    // library instance was set up.
    CacheBaseTest() { TestHost::instance().takeLogLines(); }

    // The order matters: members are destroyed in reverse, so the cache and its entries go first,
    // then the clock, and the library instance last.
    cstest::LibraryInstance m_instance;
    ManualSteadySource m_steady{1000 * kSecond};
    CacheBase<int, int> m_cache;
};

// The entry is added at 1,000 s with 10 s to live, then looked up at 1,004 s while the call runs
// and at 1,010 s after it has finished.
TEST_F(CacheBaseTest, CallersWithinTheTimeToLiveShareOneCallWhetherRunningOrDone)
{
    const AsyncResultInternal<int> first = m_cache.getResult(1, NanoDuration(10 * kSecond), "IntCache");
    EXPECT_TRUE(first.isAvailable()) << "the first caller starts the request";
    EXPECT_STREQ(first.getDescription(), "IntCache");
    start(first);

    m_steady.advance(4 * kSecond);
    AsyncResultInternal<int> second = m_cache.getResult(1, NanoDuration(10 * kSecond), "IntCache");
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second.isProcessing()) << "a running call is served: the second caller starts nothing";

    // The result is set through the second handle and later read through the third, which shows
    // that the handles share one result as well as one state.
    second.setResult(42);
    complete(second, 0);
    m_steady.advance(6 * kSecond);  // exactly at the entry's instant: still served
    const AsyncResultInternal<int> third = m_cache.getResult(1, NanoDuration(10 * kSecond), "IntCache");
    EXPECT_EQ(third, first);
    EXPECT_TRUE(third.hasSucceeded());
    EXPECT_EQ(third.getResult(), 42);
    EXPECT_NE(m_cache.getResult(2, NanoDuration(10 * kSecond), "IntCache"), first) << "another key, another call";
}

TEST_F(CacheBaseTest, AnEntryIsServedUntilTheClockPassesItsInstant)
{
    struct Case {
        std::uint64_t ttl;
        std::uint64_t servedAfter;  // still the same call this long after it was added
    };
    // A time to live of 0 is served only while the clock stands still. Adding the largest value to
    // the clock would wrap to one nanosecond before the present, so without a guard that entry
    // would count as expired at once.
    const Case cases[] = {{0, 0}, {10 * kSecond, 10 * kSecond}, {std::numeric_limits<std::uint64_t>::max(), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ttl);
        // Every case uses key 7, so the entry of the case before must go first. The clock is not
        // set back; only the time since the entry was added counts.
        m_cache.clearEntries(CacheAction::ClearAll);
        const AsyncResultInternal<int> added = m_cache.getResult(7, NanoDuration(c.ttl), "IntCache");
        m_steady.advance(c.servedAfter);
        EXPECT_EQ(m_cache.getResult(7, NanoDuration(c.ttl), "IntCache"), added);
        // One nanosecond past the served time: the entries of 0 and 10 s are now replaced, and the
        // one with the largest value stays.
        m_steady.advance(1);
        const AsyncResultInternal<int> later = m_cache.getResult(7, NanoDuration(c.ttl), "IntCache");
        EXPECT_EQ(later == added, c.ttl == std::numeric_limits<std::uint64_t>::max())
            << "a time to live too large for the clock keeps the entry rather than wrapping into the past";
    }
}

// The time to live is 60 s and the clock never moves here, so an entry can only be dropped because
// of its call's state.
TEST_F(CacheBaseTest, FailedAndCancelledCallsAreNeverServedAgain)
{
    struct Case {
        const char* name;
        bool started;
        bool cancelled;  // else it fails
    };
    const Case cases[] = {
        {"failed", true, false}, {"cancelled while running", true, true}, {"cancelled before it started", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AsyncResultInternal<int> call = m_cache.getResult(3, NanoDuration(60 * kSecond), "IntCache");
        if (c.started)
            start(call);
        if (c.cancelled)
            call.cancel();
        else
            complete(call, 0x700);
        ASSERT_TRUE(call.hasFailed());
        // hasEntry reports what is stored without judging it, so the failed call still shows until
        // the next getResult cleans up.
        EXPECT_TRUE(m_cache.hasEntry(3)) << "not yet cleaned up";

        const AsyncResultInternal<int> fresh = m_cache.getResult(3, NanoDuration(60 * kSecond), "IntCache");
        EXPECT_NE(fresh, call);
        EXPECT_TRUE(fresh.isAvailable()) << "the next caller starts a new request";
        // The replacement is cached like a first call: asking again returns it, even though nobody
        // has started it.
        EXPECT_EQ(m_cache.getResult(3, NanoDuration(60 * kSecond), "IntCache"), fresh);
        m_cache.clearEntries(CacheAction::ClearAll);
    }
}

// Sets up one entry per state under keys 1 to 5, then looks up a sixth key, so that a removal
// cannot come from a lookup of the removed key itself.
TEST_F(CacheBaseTest, ALookupOfOneKeyRemovesTheInvalidEntriesOfEveryKey)
{
    m_cache.getResult(1, NanoDuration(kSecond), "IntCache");  // expires
    AsyncResultInternal<int> failed = m_cache.getResult(2, NanoDuration(60 * kSecond), "IntCache");
    AsyncResultInternal<int> cancelled = m_cache.getResult(3, NanoDuration(60 * kSecond), "IntCache");
    const AsyncResultInternal<int> done = m_cache.getResult(4, NanoDuration(60 * kSecond), "IntCache");
    const AsyncResultInternal<int> running = m_cache.getResult(5, NanoDuration(60 * kSecond), "IntCache");
    start(failed);
    complete(failed, 9);
    cancelled.cancel();
    start(done);
    complete(done, 0);
    start(running);
    // Now 1,002 s: key 1 ran out at 1,001 s, while the others last until 1,060 s.
    m_steady.advance(2 * kSecond);

    for (int key = 1; key <= 5; ++key)
        EXPECT_TRUE(m_cache.hasEntry(key)) << "present until a clean-up, valid or not: " << key;
    m_cache.getResult(6, NanoDuration(60 * kSecond), "IntCache");
    // Expired, failed and cancelled entries are gone; the finished, the running and the newly
    // added one remain. Key 1 is at index 0.
    const bool expected[] = {false, false, false, true, true, true};
    for (int key = 1; key <= 6; ++key)
        EXPECT_EQ(m_cache.hasEntry(key), expected[key - 1]) << key;
}

// With bool keys, false is a key like any other and not a sign of a missing one. With ids, two
// spellings that differ only in letter case reach the same entry, both for a lookup and for
// clearing.
TEST(CacheBaseKeys, KeysMatchByTheirOwnEquality)
{
    cstest::LibraryInstance instance;
    CacheBase<bool, bool> flags;
    const AsyncResultInternal<bool> no = flags.getResult(false, NanoDuration(kSecond), "Flags");
    EXPECT_NE(flags.getResult(true, NanoDuration(kSecond), "Flags"), no);
    EXPECT_EQ(flags.getResult(false, NanoDuration(kSecond), "Flags"), no);

    CacheBase<SpaceId, int> spaces;
    const SpaceId lower(String("0a1b2c3d-0000-4000-8000-00000000abcd"));
    const SpaceId upper(String("0A1B2C3D-0000-4000-8000-00000000ABCD"));
    const AsyncResultInternal<int> byLower = spaces.getResult(lower, NanoDuration(kSecond), "Spaces");
    EXPECT_EQ(spaces.getResult(upper, NanoDuration(kSecond), "Spaces"), byLower) << "letter case is not part of an id";
    spaces.clearEntry(upper);
    EXPECT_FALSE(spaces.hasEntry(lower));
    EXPECT_FALSE(spaces.hasEntries());
}

TEST_F(CacheBaseTest, ClearingRemovesWhatItNamesAndAnUnknownActionChangesNothing)
{
    // The "Clearing" lines are written at Debug level; without this the check that none appear
    // would pass for the wrong reason.
    m_instance.eventLog().setLogLevel(LogLevel::Debug);
    m_cache.getResult(1, NanoDuration(kSecond), "IntCache");
    m_cache.getResult(2, NanoDuration(60 * kSecond), "IntCache");
    // Key 1 has now expired and key 2 has not, so the two clearing actions can be told apart by
    // what they leave.
    m_steady.advance(2 * kSecond);
    TestHost::instance().takeLogLines();

    m_cache.clearEntries(static_cast<CacheAction::Enum>(7));
    const auto invalid = takeLines("cacheAction is invalid");
    ASSERT_EQ(invalid.size(), 1u);
    EXPECT_NE(invalid[0].find("[CorServices - Error| Core]: corservices::CacheBase<int, int>::clearEntries "
                              "cacheAction is invalid 7"),
              std::string::npos)
        << invalid[0];
    // Key 1 is already expired, so its presence shows that the unknown action did not fall back to
    // a clean-up.
    EXPECT_TRUE(m_cache.hasEntry(1));

    m_cache.clearEntry(9);
    EXPECT_TRUE(takeLines("Clearing").empty()) << "clearing a key that has no entry logs nothing";
    m_cache.clearEntries(CacheAction::ClearExpired);
    EXPECT_FALSE(m_cache.hasEntry(1));
    EXPECT_TRUE(m_cache.hasEntry(2));
    m_cache.clearEntry(2);
    // Taking the lines here also drops those of the ClearExpired call above, so the count of two
    // further down belongs to the last call alone.
    EXPECT_EQ(takeLines("Clearing specific entry").size(), 1u);
    EXPECT_FALSE(m_cache.hasEntries());

    // The cache is empty by now, yet the clean-up still logs its size before and after.
    m_cache.clearEntries(CacheAction::ClearExpired);
    const auto sizes = takeLines("Clearing expired entries.");
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_NE(sizes[0].find("Cache size before cleanup: 0"), std::string::npos) << sizes[0];
    EXPECT_NE(sizes[1].find("Cache size after cleanup: 0"), std::string::npos) << sizes[1];
}

TEST_F(CacheBaseTest, DebugLinesNameTheInstanceAndStayOffUnlessDebugIsEnabled)
{
    // The first lookup adds the entry and the second finds it, so both paths are shown to be
    // silent at the default level.
    m_cache.getResult(1, NanoDuration(kSecond), "IntCache");
    m_cache.getResult(1, NanoDuration(kSecond), "IntCache");
    EXPECT_TRUE(TestHost::instance().takeLogLines().empty()) << "the default level writes no Debug line";

    m_instance.eventLog().setLogLevel(LogLevel::Debug);
    // The small step makes the two logged times easy to tell apart: the current time is
    // 1000000000005 and the entry's instant 1001000000000.
    m_steady.advance(5);
    m_cache.getResult(1, NanoDuration(kSecond), "IntCache");
    const auto lines = takeLines("[CorServices - Debug| Core]: corservices::CacheBase<int, int>::");
    const struct {
        const char* text;
        std::string number;
    } expected[] = {
        {"getResult Entry found and returned.", ""},
        {"CacheEntry::isInvalid Current time:", std::to_string(1000 * kSecond + 5)},
        {"CacheEntry::isInvalid     TTL Time:", std::to_string(1001 * kSecond)},
        {"clearEntries Clearing expired entries. Cache size before cleanup: 1", ""},
    };
    // The number follows the text directly, as the logged line has no space after the colon. Lines
    // are searched for the wanted part, so their order and other lines do not matter.
    for (const auto& [text, number] : expected) {
        std::string wanted = "corservices::CacheBase<int, int>::";
        wanted.append(text).append(number);
        bool seen = false;
        for (const auto& line : lines)
            seen = seen || line.find(wanted) != std::string::npos;
        EXPECT_TRUE(seen) << wanted;
    }
}

// The expected text fixes how type arguments are written: library types with their namespace,
// nested ones in full, and the built-in type as "unsigned int". A change in how the names are
// produced would show here.
TEST_F(CacheBaseTest, LinesSpellTheInstanceAlikeUnderEveryCompiler)
{
    m_instance.eventLog().setLogLevel(LogLevel::Debug);
    TestHost::instance().takeLogLines();
    CacheBase<SpaceId, Vector<String>> names;
    names.getResult(SpaceId(String("0a1b2c3d-0000-4000-8000-00000000abcd")), NanoDuration(kSecond), "Names");
    CacheBase<String, unsigned int> counts;
    // Clearing an empty cache still writes its line, so no entry is needed to see this instance's
    // name.
    counts.clearEntries(CacheAction::ClearAll);

    const std::string expected[] = {
        "[CorServices - Debug| Core]: corservices::CacheBase<corservices::SpaceId, "
        "corservices::Vector<corservices::String>>::getResult Entry not found. Adding to cache. \n",
        "[CorServices - Debug| Core]: corservices::CacheBase<corservices::String, unsigned int>::clearEntries "
        "Clearing all entries \n",
    };
    const auto lines = TestHost::instance().takeLogLines();
    for (const std::string& text : expected) {
        bool seen = false;
        for (const auto& line : lines)
            seen = seen || line.text.find(text) != std::string::npos;
        EXPECT_TRUE(seen) << text;
    }
}

// Four threads make 800 lookups of 200 keys, and each key must yield one call. The clock stands
// still and no call is completed or cancelled, so a second handle for a key could only come from
// two threads both adding it.
TEST_F(CacheBaseTest, ThreadsAskingForTheSameKeysGetOneCallPerKey)
{
    constexpr int kThreads = 4;
    constexpr int kKeys = 200;
    std::vector<AsyncResultInternal<int>> seen[kThreads];
    std::atomic<int> ready{0};
    auto ask = [&](int thread) {
        ready.fetch_add(1);
        // Each thread waits until all four have arrived, so the lookups overlap instead of one
        // thread filling the cache before the next begins.
        while (ready.load() < kThreads)
            std::this_thread::yield();
        // Each thread appends only to its own vector, so the results need no lock; key order makes
        // the index equal to the key.
        for (int key = 0; key < kKeys; ++key)
            seen[thread].push_back(m_cache.getResult(key, NanoDuration(60 * kSecond), "IntCache"));
    };
    std::vector<std::thread> others;
    for (int thread = 1; thread < kThreads; ++thread)
        others.emplace_back(ask, thread);
    // The test's own thread is the fourth. It must join in after the others are launched, since it
    // waits for them at the start.
    ask(0);
    for (std::thread& other : others)
        other.join();
    // Read only after the joins, when no thread is still writing. Thread 0's handles serve as the
    // reference for the other three.
    for (int thread = 1; thread < kThreads; ++thread) {
        for (int key = 0; key < kKeys; ++key)
            EXPECT_EQ(seen[thread][key], seen[0][key]) << "thread " << thread << ", key " << key;
    }
}

}  // namespace
}  // namespace corservices
