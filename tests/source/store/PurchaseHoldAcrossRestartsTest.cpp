// A purchase no word reaches holds buying up for its own minute, counted by the wall clock from its ask,
// through the purchase screen, frames and restarts on one save.dat: a restart neither starts the minute
// again nor, where the moment saved is not known or cannot be so, holds for longer than a minute from
// the start.
#include "tests/source/store/PurchaseScreenTest.h"

#include "source/store/PurchaseOrderRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PurchaseHoldAcrossRestartsTest : public PurchaseScreenTest {
protected:
    static constexpr uint32_t kRestartEveryMs = 5000;

    PurchaseHoldAcrossRestartsTest() { StartStore(); }

    int64_t WallClockMs() { return m_system.Clock().WallClockMs(); }

    // The game restarts every kRestartEveryMs until the wall clock is at `until`; the platform says
    // nothing meanwhile (the history it is asked for is never answered).
    void RestartEveryFewSecondsUntil(int64_t until)
    {
        while (WallClockMs() < until) {
            RunFor(static_cast<uint32_t>(std::min<int64_t>(kRestartEveryMs, until - WallClockMs())));
            Restart();
            TakeRequests();
        }
    }
};

// The bag is asked and the platform never answers; the game restarts every five seconds. Within its
// minute a new purchase is refused, after it one starts, and a late answer is still the bag's own.
TEST_F(PurchaseHoldAcrossRestartsTest, RestartedEveryFewSecondsAPurchaseHoldsBuyingOnlyForItsMinute)
{
    for (const bool lateAnswer : {true, false}) {
        SCOPED_TRACE(lateAnswer ? "a late answer" : "no answer");
        const int64_t opened = WallClockMs();
        Open();
        // Asked at the latest now.
        const int64_t asked = WallClockMs();
        ASSERT_EQ(PurchasesAsked(), std::vector<std::string>{"hx_vitka_gem_bag"});

        RestartEveryFewSecondsUntil(opened + PurchaseLedger::kLapseMs - 2 * kRestartEveryMs);
        EXPECT_FALSE(PurchaseStarts("hx_vitka_gem_rain")) << "held within its minute, restarts or none";
        RestartEveryFewSecondsUntil(asked + PurchaseLedger::kLapseMs);
        Frame();
        EXPECT_FALSE(Manager().IsPurchaseOpen()) << "its minute is up, however many restarts it saw";
        if (lateAnswer) {
            Answer(28, 0.0f, 0.0f, "late receipt");
            ASSERT_EQ(Orders().size(), 1u);
            EXPECT_EQ(Orders().begin()->second,
                      MakeDelayedOrderRecord(Orders().begin()->first, "hx_vitka_gem_bag", "late receipt"));
        }
        EXPECT_TRUE(PurchaseStarts("hx_vitka_gem_rain"));
        Answer(28, 2.0f, 0.0f, "declined");
        RunFor(600);
        ClosePopUp();
        m_app->GetShared()->DeleteVariablesWithPrefix("order_");
    }
}

// A start reads back a purchase the last run left waiting: it holds buying up for what remains of its
// minute, and for a minute from the start where its moment is not known (a line written before moments
// were kept, or a damaged one) or lies ahead (the clock was set back), never longer.
TEST_F(PurchaseHoldAcrossRestartsTest, AStartHoldsBuyingForWhatRemainsOfTheWaitingPurchasesMinute)
{
    struct Case {
        const char* what;
        // The saved line's moment field; empty for the wall clock's moment `askedBeforeStartMs` before the
        // start (negative: after it), null for a line without one.
        const char* moment;
        int64_t askedBeforeStartMs;
        uint32_t holdsForMs;
    };
    const int64_t minute = PurchaseLedger::kLapseMs;
    const Case cases[] = {
        {"asked 10 s before", "", 10000, PurchaseLedger::kLapseMs - 10000},
        {"its minute passed while the game was closed", "", 2 * minute, 0},
        {"saved without a moment", nullptr, 0, PurchaseLedger::kLapseMs},
        {"a damaged moment", "12x4", 0, PurchaseLedger::kLapseMs},
        {"the clock set back by five minutes", "", -5 * minute, PurchaseLedger::kLapseMs},
        {"a moment past any clock's", "999999999999999", 0, PurchaseLedger::kLapseMs},
        {"a moment too long to be a number", "99999999999999999999", 0, PurchaseLedger::kLapseMs},
        {"a negative moment", "-60000", 0, PurchaseLedger::kLapseMs},
        {"a moment of zero", "0", 0, PurchaseLedger::kLapseMs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last run's line, without a moment, and the case's moment appended.
        PurchaseLedger lastRun;
        lastRun.Ask("hx_vitka_gem_chest", 0, 0);
        std::string line = lastRun.Serialize();
        line.pop_back();
        if (c.moment)
            line += std::string("|") + (*c.moment ? c.moment : std::to_string(WallClockMs() - c.askedBeforeStartMs));
        VariantDB saved;
        saved.GetVar(PurchaseLedger::kSavedLedgerVar)->SetString(line + "\n");
        ASSERT_TRUE(saved.Save("save.dat"));
        Restart();
        TakeRequests();
        const uint32_t start = GetTick(TIMER_SYSTEM);

        if (c.holdsForMs > 0) {
            RunToTick(start + c.holdsForMs - 1000);
            EXPECT_FALSE(PurchaseStarts("hx_vitka_gem_rain")) << "held for what remains of its minute";
        }
        RunToTick(start + c.holdsForMs);
        Frame();
        EXPECT_TRUE(PurchaseStarts("hx_vitka_gem_rain")) << "free once that is up";
        Answer(28, 2.0f, 0.0f, "declined");
        RunFor(600);
        ClosePopUp();
    }
}

}  // namespace
