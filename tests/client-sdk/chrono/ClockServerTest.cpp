// The server clock: its reading before and after the one synchronisation, refused second and invalid
// synchronisations, and readers racing the synchronisation.
#include "corservices/core/chrono/ClockServer.h"

#include "corservices/core/log/EventLog.h"

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/ManualSteadySource.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using namespace corservices;
using cstest::ManualSteadySource;

// 2020 starts 18262 days after 1970 (50 years of 365 days plus 12 leap days), and 18262 * 86400 s
// is 1577836800 s, here with nine more digits for the nanoseconds.
constexpr std::uint64_t k2020 = 1577836800000000000u;  // 2020-01-01T00:00:00Z in nanoseconds since 1970

// Unwraps a time point to its plain count, so that the tests compare and print integers.
std::uint64_t nanoseconds(const TimePoint<ClockSystem>& t)
{
    return t.getTimeSinceOrigin().getCount();
}

TEST(ClockServer, CountsFromZeroUntilSynchronised)
{
    // The source has to stand before the clock is built, since the clock counts from the steady
    // reading at its construction. The start is far from 0, so a clock that handed out the raw
    // steady reading would fail the next checks.
    ManualSteadySource steady(123456789);
    ClockServer clock;
    EXPECT_FALSE(clock.isTimeSync());
    EXPECT_EQ(nanoseconds(clock.getTime()), 0u);
    steady.advance(2500);
    EXPECT_EQ(nanoseconds(clock.getTime()), 2500u);

    // Asking for this reading too early gives 0 and also trips a system check, which the test host
    // records. Exactly one record in all shows that getTime() and isTimeSync() above raised none.
    EXPECT_EQ(nanoseconds(clock.getTimePointBeforeSync()), 0u);
    const auto checks = cstest::TestHost::instance().takeSystemChecks();
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].expression, "isTimeSync()");
}

TEST(ClockServer, SynchronisesOnceOnTheServerTime)
{
    ManualSteadySource steady(1000);
    ClockServer clock;
    // The clock reads 7000 when the server time arrives. That reading is kept for
    // getTimePointBeforeSync(), while getTime() jumps to the server time.
    steady.advance(7000);
    EXPECT_TRUE(clock.syncTime(DateTime(2020, 1, 1, 0, 0, 0)));
    EXPECT_TRUE(clock.isTimeSync());
    EXPECT_EQ(nanoseconds(clock.getTimePointBeforeSync()), 7000u);
    EXPECT_EQ(nanoseconds(clock.getTime()), k2020);
    // One and a half seconds, so that a clock advancing in whole seconds only would be noticed.
    steady.advance(1500000000);
    EXPECT_EQ(nanoseconds(clock.getTime()), k2020 + 1500000000u);

    // This time is valid as well, so it is refused only because the clock is already synchronised.
    // Both the current time and the kept reading of 7000 must stay as they were.
    EXPECT_FALSE(clock.syncTime(DateTime(2030, 6, 1, 12, 0, 0))) << "only the first server time counts";
    EXPECT_EQ(nanoseconds(clock.getTime()), k2020 + 1500000000u);
    EXPECT_EQ(nanoseconds(clock.getTimePointBeforeSync()), 7000u);
}

TEST(ClockServer, SynchronisedAtItsOwnZeroStillCountsAsSynchronised)
{
    // With no advance between construction and synchronisation, the reading kept from before is 0.
    // A 0 there must therefore not be taken to mean that no synchronisation has happened.
    ManualSteadySource steady(0);
    ClockServer clock;
    EXPECT_TRUE(clock.syncTime(DateTime(2020, 1, 1, 0, 0, 0)));
    EXPECT_TRUE(clock.isTimeSync()) << "the reading before the synchronisation was 0";
    EXPECT_FALSE(clock.syncTime(DateTime(2021, 1, 1, 0, 0, 0)));
    EXPECT_EQ(nanoseconds(clock.getTime()), k2020);
}

TEST(ClockServer, InvalidServerTimeLeavesItUnsynchronised)
{
    ManualSteadySource steady(0);
    ClockServer clock;
    // Two kinds of invalid time: a default-constructed one and one with month 13. Neither may use
    // up the single synchronisation, which the valid time at the end proves.
    EXPECT_FALSE(clock.syncTime(DateTime()));
    EXPECT_FALSE(clock.syncTime(DateTime(2020, 13, 1, 0, 0, 0)));
    EXPECT_FALSE(clock.isTimeSync());
    EXPECT_TRUE(clock.syncTime(DateTime(2020, 1, 1, 0, 0, 0))) << "a later valid time still synchronises";
}

TEST(ClockServer, SynchronisationIsLogged)
{
    cstest::LibraryInstance library;
    // The success line is written at Info level, so the log has to let that level through.
    library.eventLog().setLogLevel(LogLevel::Info);
    auto& host = cstest::TestHost::instance();
    // Drops whatever was logged while the library started, so that the counts of one line below
    // hold.
    host.takeLogLines();
    ManualSteadySource steady(0);
    ClockServer clock;

    // Both the day and the hour are out of range. The message has to show the fields as received,
    // not carried over into a valid date, followed by the invalid mark.
    EXPECT_FALSE(clock.syncTime(DateTime(2020, 2, 30, 25, 0, 0)));
    auto lines = host.takeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0].text, ::testing::HasSubstr("[CorServices - Error| Core]: corservices::ClockServer::syncTime "
                                                    "Received invalid server time: 2020-02-30 25:00:00 "
                                                    "(INVALID TIME)"));

    EXPECT_TRUE(clock.syncTime(DateTime(2020, 1, 1, 0, 0, 0)));
    lines = host.takeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0].text, ::testing::HasSubstr("[CorServices - Info| Core]: corservices::ClockServer::syncTime "
                                                    "Server Clock is set to: 2020-01-01 00:00:00"));
}

// Readers keep reading while one thread synchronises: each reading is either before or after the re-anchoring,
// and no reader touches an anchor that was freed under it.
TEST(ClockServer, ReadersRaceTheSynchronisation)
{
    // The source is never advanced, so a correct reading is either 0 or exactly k2020. Anything
    // else, such as the raw 5 or a mix of old and new anchor, counts as odd.
    ManualSteadySource steady(5);
    // A clock can be synchronised only once, so each round needs a new one. Many rounds give the
    // readers many chances to overlap with the switch, as in some rounds it may be over before a
    // reader has started.
    for (int round = 0; round < 50; ++round) {
        ClockServer clock;
        std::atomic<bool> done{false};
        std::atomic<int> oddReadings{0};
        std::vector<std::thread> readers;
        for (int r = 0; r < 3; ++r) {
            // The readers hold references to this round's clock and atomics, so they must be
            // joined before the round ends. They only count odd readings; the check is made on the
            // main thread after the joins.
            readers.emplace_back([&] {
                while (!done.load()) {
                    const std::uint64_t now = nanoseconds(clock.getTime());
                    if (now != 0 && now != k2020) {
                        oddReadings.fetch_add(1);
                    }
                }
            });
        }
        EXPECT_TRUE(clock.syncTime(DateTime(2020, 1, 1, 0, 0, 0)));
        done.store(true);
        for (std::thread& reader : readers) {
            reader.join();
        }
        EXPECT_EQ(oddReadings, 0);
    }
}

}  // namespace
