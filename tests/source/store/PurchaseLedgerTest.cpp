// The purchase ledger over every sequence of up to four events, two products: the platform's words
// (PlatformPurchases) go to the ledger's inputs as the purchase manager hands them on, a purchase's
// screen is told what the ledger sends it, records a bought one's order and closes, as the purchase
// screen does, and a restart reads the ledger back from its saved form. After each event: every
// payment has one order naming its product and nothing else is ordered; a purchase is refused exactly
// while one waits for its word and not past the lapse; a screen is told its own purchase's word (or,
// past the failure reply's time, that it failed), and no screen waits on after its word. The ledger's
// saved form is read back whole, and a damaged one leaves out only what is damaged.
#include "engine/core/VariantDB.h"
#include "source/store/PurchaseLedger.h"
#include "tests/source/store/PlatformPurchases.h"
#include "tests/support/engine/HeadlessTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

using purchasetest::Event;
using purchasetest::Order;
using purchasetest::PlatformPurchases;

constexpr const char* kFirstProduct = "hx_vitka_gem_rain";
constexpr const char* kSecondProduct = "hx_vitka_gem_bag";

// One sequence on a fresh ledger, with the manager's and the screen's part played as they play it.
class LedgerRun {
public:
    // Plays `event`; the first fault seen, or empty.
    std::string Play(Event event)
    {
        switch (event) {
        case Event::AskFirst:
        case Event::AskSecond: Ask(m_platform.ProductOf(event)); break;
        case Event::Restart: {
            VariantDB saved;
            saved.GetVar(PurchaseLedger::kSavedLedgerVar)->SetString(m_ledger.Serialize());
            m_ledger = PurchaseLedger();
            m_ledger.ReadBack(saved, m_now);
            m_screen = 0;
            m_platform.Restarted();
            break;
        }
        case Event::LapsePasses:
            // The failure reply tells a waiting screen first, which then closes.
            if (m_screen != 0)
                Apply(m_ledger.OnFailureReply(m_screen, m_now), PurchaseResult::Failed, true);
            m_now += PurchaseLedger::kLapseMs;
            m_ledger.OnClock(m_now);
            m_platform.LapsePassed();
            break;
        case Event::WorldChange:
        case Event::Reconnect: CloseScreen(); break;
        default:
            for (const platform::store::StoreAnswer& word : m_platform.Words(event))
                Deliver(word);
            break;
        }
        m_now += 16;
        if (m_fault.empty() && m_screen != 0 && m_platform.WordOnNewest() != PurchaseResult::None)
            m_fault = "a screen still waits after its purchase's word";
        if (m_fault.empty())
            m_fault = m_platform.CheckOrders(m_orders);
        return m_fault;
    }

private:
    void Ask(const std::string& productId)
    {
        const bool waits = m_platform.HoldsBuyingUp();
        const uint32_t purchase = m_ledger.Ask(productId, m_now);
        if ((purchase == 0) != waits && m_fault.empty())
            m_fault = waits ? "a second purchase started while one waited" : "a purchase was refused";
        if (purchase == 0)
            return;
        m_platform.Asked(productId);
        m_screen = purchase;
    }

    void Deliver(const platform::store::StoreAnswer& word)
    {
        const int32_t first = static_cast<int32_t>(word.first);
        if (word.type == 28) {
            const PurchaseResult result = PurchaseResultOf(first, static_cast<int32_t>(word.second));
            Apply(m_ledger.OnResult(result, word.text, false, m_now), result, false);
        } else if (word.type == 29) {
            const PurchaseResult result = first == 0 ? PurchaseResult::Purchased : PurchaseResult::Failed;
            Apply(m_ledger.OnItemState(first, word.text, m_now), result, false);
        } else {
            const size_t bar = word.text.find('|');
            Apply(m_ledger.OnHistoryEntry(word.text.substr(0, bar), word.text.substr(bar + 1), false, m_now),
                  PurchaseResult::Purchased, false);
        }
    }

    void Apply(const PurchaseDecision& decision, PurchaseResult result, bool failureReply)
    {
        if (!decision.toScreen) {
            if (OrdersWithoutScreen(decision.action))
                m_orders.push_back({decision.productId, decision.receipt});
            return;
        }
        if (decision.record != m_screen && m_fault.empty())
            m_fault = "a screen was told of another purchase";
        if (!failureReply && result != m_platform.WordOnNewest() && m_fault.empty())
            m_fault = "a screen was told " + std::to_string(static_cast<int>(result)) + ", its purchase's word was " +
                      std::to_string(static_cast<int>(m_platform.WordOnNewest()));
        const bool bought = result == PurchaseResult::Purchased || result == PurchaseResult::AlreadyOwned;
        if (bought && m_ledger.OnScreenOrders(decision.record, m_now))
            m_orders.push_back({decision.productId, decision.receipt});
        CloseScreen();
    }

    void CloseScreen()
    {
        const uint32_t closing = m_screen;
        m_screen = 0;
        if (closing != 0)
            Apply(m_ledger.OnScreenGone(closing, true, m_now), PurchaseResult::None, false);
    }

    PurchaseLedger m_ledger;
    PlatformPurchases m_platform{kFirstProduct, kSecondProduct};
    std::vector<Order> m_orders;
    uint32_t m_screen = 0;
    uint32_t m_now = 1000;
    std::string m_fault;
};

class PurchaseLedgerTest : public testsupport::HeadlessTest {};

TEST_F(PurchaseLedgerTest, EverySequenceOfUpToFourEventsOrdersEachPaymentOnceAndLocksNothing)
{
    const std::vector<Event> events = {
        Event::AskFirst,    Event::AskSecond,          Event::AnswerBought,
        Event::AnswerOwned, Event::AnswerFailed,       Event::AnswerCancelled,
        Event::ItemBought,  Event::HistoryThisReceipt, Event::HistoryEarlierReceipt,
        Event::Restart,     Event::LapsePasses,        Event::WorldChange,
    };
    const auto start = std::chrono::steady_clock::now();
    // A fault is told once, by the shortest sequence that shows it (the prefixes of longer ones).
    std::set<std::string> faulty;
    const std::vector<std::vector<Event>> sequences = purchasetest::AllSequences(events, 4);
    for (const std::vector<Event>& sequence : sequences) {
        LedgerRun run;
        for (size_t step = 0; step < sequence.size() && faulty.size() <= 20; ++step) {
            const std::string fault = run.Play(sequence[step]);
            if (fault.empty())
                continue;
            const std::vector<Event> prefix(sequence.begin(), sequence.begin() + static_cast<long>(step) + 1);
            if (faulty.insert(purchasetest::Describe(prefix)).second) {
                ADD_FAILURE() << purchasetest::Describe(prefix) << ": " << fault;
            }
            break;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu sequences in %.2f s\n", sequences.size(), seconds);
}

// The saved form read back: every record as it was, but a purchase whose screen had still to record
// its order waits for its word again (it has no order), and nothing was just paid. A damaged line is
// left out with a log line, the rest is kept, and no more than the ledger's size is read.
TEST_F(PurchaseLedgerTest, TheSavedFormIsReadBackAndOnlyWhatIsDamagedIsLeftOut)
{
    PurchaseLedger ledger;
    const uint32_t ordered = ledger.Ask(kFirstProduct, 0);
    ledger.OnResult(PurchaseResult::Purchased, "R1", false, 10);
    ASSERT_TRUE(ledger.OnScreenOrders(ordered, 10));
    ledger.OnScreenGone(ordered, true, 10);
    const uint32_t unread = ledger.Ask(kSecondProduct, 20);
    ledger.OnResult(PurchaseResult::Purchased, "R2", false, 30);

    VariantDB saved;
    saved.GetVar(PurchaseLedger::kSavedLedgerVar)
        ->SetString(ledger.Serialize() + "9|bogus|x|\n" + "10|ordered|bad product!|\n" + "11|ordered|p|nothex\n" +
                    "12|lapsed|" + kFirstProduct + "|\n");
    PurchaseLedger back;
    back.ReadBack(saved, 5000);
    ASSERT_EQ(back.Records().size(), 3u);
    EXPECT_EQ(back.Find(ordered)->state, PurchaseState::Ordered);
    EXPECT_EQ(back.Find(unread)->state, PurchaseState::Asked) << "its order was never made";
    EXPECT_EQ(back.Find(12)->state, PurchaseState::Lapsed);
    EXPECT_TRUE(back.HoldsBuyingUp());
    EXPECT_EQ(back.Watched(), 0u);
    EXPECT_TRUE(Logged("The saved purchase record \"9|bogus|x|\" is damaged; it is left out"));
    EXPECT_EQ(CountLogged("is damaged; it is left out"), 3u);
    // R1 has its order; R2 has none, and is the waiting purchase's answer again.
    EXPECT_EQ(back.OnResult(PurchaseResult::Purchased, "R1", false, 5000).action, PurchaseAction::Ignore);
    const PurchaseDecision again = back.OnResult(PurchaseResult::Purchased, "R2", false, 5000);
    EXPECT_EQ(again.action, PurchaseAction::SettleBought);
    EXPECT_EQ(again.productId, kSecondProduct);
    // Not just paid: an item state of the first product now is another purchase.
    EXPECT_EQ(back.OnItemState(0, kFirstProduct, 5000).action, PurchaseAction::SettleBoughtByItemState)
        << "the lapsed purchase's late word";
    EXPECT_EQ(back.OnItemState(0, kFirstProduct, 5000).action, PurchaseAction::Ignore) << "told again";

    std::string flood;
    for (int i = 1; i <= 1000; ++i)
        flood += std::to_string(i) + "|declined|" + kFirstProduct + "|\n";
    saved.GetVar(PurchaseLedger::kSavedLedgerVar)->SetString(flood);
    back.ReadBack(saved, 0);
    EXPECT_EQ(back.Records().size(), PurchaseLedger::kMaxRecords);
    EXPECT_TRUE(Logged("The saved purchases hold more than 32 records; the rest are left out"));
}

// The ledger keeps its size: past it the oldest settled record ages out, never the one that waits.
TEST_F(PurchaseLedgerTest, SettledRecordsAgeOutAndTheWaitingOneStays)
{
    PurchaseLedger ledger;
    ledger.Ask(kFirstProduct, 0);
    const uint32_t waiting = ledger.Records().front().id;
    for (int i = 0; i < 100; ++i)
        ledger.OnItemState(0, i % 2 ? kSecondProduct : "hx_vitka_gem_chest", static_cast<uint32_t>(i) * 100000);
    EXPECT_EQ(ledger.Records().size(), PurchaseLedger::kMaxRecords);
    ASSERT_NE(ledger.Find(waiting), nullptr);
    EXPECT_EQ(ledger.Find(waiting)->state, PurchaseState::Asked);
    EXPECT_EQ(ledger.Records().back().id, waiting + 100);
}

}  // namespace
