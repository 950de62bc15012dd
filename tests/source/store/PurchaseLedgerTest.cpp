// The purchase ledger through its smallest host (PurchaseLedgerHost.h) over every sequence of up to
// four events, two products, each event checked against the platform model: every payment told has
// one order naming its product and nothing else is ordered; a purchase is refused exactly while one
// waits for its word and never past the lapse; a screen hears only its own purchase's word, and
// hears it when it could be no other's. Then what the ledger keeps: its saved form read back whole
// (this build's, the one before's four fields, an id of any size), a damaged one leaving out only what is
// damaged, and its bound, which forgets what no later word can concern and never a paid receipt or a
// lapsed purchase. And an item state said again after a list that may be older gave its payment another
// sale's receipt.
#include "engine/core/VariantDB.h"
#include "engine/util/TextUtils.h"
#include "source/store/PurchaseLedger.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/game/PurchaseLedgerHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

using testsupport::PurchaseEvent;
using testsupport::PurchaseStep;

constexpr const char* kFirstProduct = "hx_vitka_gem_rain";
constexpr const char* kSecondProduct = "hx_vitka_gem_bag";

// The fingerprint the build before this one saved some receipts by, as its save.dat holds them.
std::string EarlierFingerprint(const std::string& receipt)
{
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : receipt)
        hash = (hash ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

PurchaseLedger ReadBack(const std::string& saved, uint32_t now = 5000)
{
    VariantDB settings;
    settings.GetVar(PurchaseLedger::kSavedLedgerVar)->SetString(saved);
    PurchaseLedger ledger;
    ledger.ReadBack(settings, now, 0);
    return ledger;
}

bool Orders(const PurchaseDecisions& decisions)
{
    for (const PurchaseDecision& decision : decisions) {
        if (!decision.toScreen && OrdersWithoutScreen(decision.action))
            return true;
    }
    return false;
}

class PurchaseLedgerTest : public testsupport::HeadlessTest {};

TEST_F(PurchaseLedgerTest, EverySequenceOfUpToFourEventsOrdersEachPaymentOnceAndLocksNothing)
{
    using S = PurchaseStep;
    const std::vector<PurchaseEvent> events = {
        {S::Ask, 0},           {S::Ask, 1},          {S::AnswerBought, 0},       {S::AnswerOwned, 0},
        {S::AnswerPending, 0}, {S::AnswerFailed, 0}, {S::AnswerCancelled, 0},    {S::ItemBought, 0},
        {S::HistoryThisReceipt, 0}, {S::HistoryEarlierReceipt, 0}, {S::SameAnswerAgain, 0}, {S::Restart, 0},
        {S::LapsePasses, 0},   {S::WorldChange, 0},
    };
    const auto start = std::chrono::steady_clock::now();
    // A fault is told once, by the shortest sequence that shows it (the prefixes of longer ones).
    std::set<std::string> faulty;
    const std::vector<std::vector<PurchaseEvent>> sequences = testsupport::AllSequences(events, 4);
    for (const std::vector<PurchaseEvent>& sequence : sequences) {
        testsupport::PurchasePlatformModel platform({kFirstProduct, kSecondProduct});
        testsupport::PurchaseLedgerHost host(platform);
        for (size_t step = 0; step < sequence.size() && faulty.size() <= 20; ++step) {
            const std::string fault = host.Play(sequence[step]);
            if (fault.empty())
                continue;
            const std::vector<PurchaseEvent> prefix(sequence.begin(), sequence.begin() + static_cast<long>(step) + 1);
            if (faulty.insert(platform.Describe(prefix)).second)
                ADD_FAILURE() << platform.Describe(prefix) << ": " << fault;
            break;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu sequences in %.2f s\n", sequences.size(), seconds);
}

// The saved form read back: every record as it was, but a purchase whose screen had still to record
// its order waits for its word again (it has no order); a kept answer with its whole receipt; the
// records an earlier version wrote (four fields, a 64-bit fingerprint, which still knows its
// receipt again); an id of ten digits, and every record after it. A damaged line is left out with a
// log line, the rest is kept, and no more than the ledger holds is read.
TEST_F(PurchaseLedgerTest, TheSavedFormIsReadBackAndOnlyWhatIsDamagedIsLeftOut)
{
    PurchaseLedger ledger;
    const uint32_t ordered = ledger.Ask(kFirstProduct, 0, 0);
    ledger.OnResult(PurchaseResult::Purchased, "R1", false, 10);
    ASSERT_TRUE(ledger.OnScreenOrders(ordered, 10));
    ledger.OnScreenGone(ordered, true, 10);
    const uint32_t unread = ledger.Ask(kSecondProduct, 20, 0);
    ledger.OnClock(20 + PurchaseLedger::kLapseMs);
    const uint32_t open = ledger.Ask(kFirstProduct, 30 + PurchaseLedger::kLapseMs, 0);
    // Two purchases could take it: kept, with its receipt, bars and line ends included.
    const std::string keptReceipt = std::string("kept|receipt\r\n\0with any byte", 29);
    const PurchaseDecisions kept = ledger.OnResult(PurchaseResult::AlreadyOwned, keptReceipt, false, 40);
    ASSERT_EQ(kept.size(), 2u);
    ASSERT_EQ(kept.front().action, PurchaseAction::KeepWord);
    EXPECT_EQ(kept.back().action, PurchaseAction::TellChecking) << "it may be the waiting purchase's";
    EXPECT_TRUE(ledger.WantsHistory());

    const std::string earlier = "4294967295|ordered|" + std::string(kSecondProduct) + "|" +
                                EarlierFingerprint("earlier receipt") + "\n" + "4294967290|lapsed|" + kFirstProduct +
                                "|\n";
    const std::string damaged = "9|bogus|x|||\n10|ordered|bad product!|||\n11|ordered|p|nothex||\n"
                                "12|ordered|p||x|\n13|unsettled|||f|00\n4294967296|declined|p|||\n";
    const std::string saved = ledger.Serialize() + damaged + earlier + "14|declined|" + kFirstProduct + "|||\n";
    PurchaseLedger back = ReadBack(saved);
    ASSERT_EQ(back.Records().size(), 7u) << saved;
    EXPECT_EQ(back.Find(ordered)->state, PurchaseState::Ordered);
    EXPECT_EQ(back.Find(unread)->state, PurchaseState::Lapsed);
    EXPECT_EQ(back.Find(open)->state, PurchaseState::Asked);
    EXPECT_TRUE(back.Find(open)->checking) << "its outcome is still owed to the player";
    EXPECT_EQ(back.Find(kept.front().record)->receipt, keptReceipt);
    EXPECT_EQ(back.Find(kept.front().record)->word, PurchaseResult::AlreadyOwned);
    EXPECT_EQ(back.Find(4294967295u)->state, PurchaseState::Ordered);
    EXPECT_EQ(back.Find(4294967290u)->state, PurchaseState::Lapsed);
    EXPECT_EQ(back.Find(14)->state, PurchaseState::Declined) << "the record after the ten-digit ids";
    EXPECT_TRUE(back.HoldsBuyingUp());
    EXPECT_EQ(back.Watched(), 0u);
    EXPECT_TRUE(back.WantsHistory()) << "the kept answer is still to be settled";
    EXPECT_TRUE(Logged("The saved purchase record \"9|bogus|x|||\" is damaged; it is left out"));
    EXPECT_EQ(CountLogged("is damaged; it is left out"), 6u);
    EXPECT_EQ(back.Serialize(), ReadBack(back.Serialize()).Serialize()) << "written as it was read";

    // R1 and the earlier version's receipt have their orders: listed again, they order nothing; the
    // ids after the largest run round to the smallest free.
    back.OnHistoryAsked();
    EXPECT_TRUE(back.OnHistoryEntry(kFirstProduct, "R1", false, 70000).decisions.empty());
    EXPECT_TRUE(back.OnHistoryEntry(kSecondProduct, "earlier receipt", false, 70000).decisions.empty());
    EXPECT_EQ(CountLogged("has its order already; no second order"), 2u);
    back.OnClock(5000 + PurchaseLedger::kLapseMs);
    EXPECT_EQ(back.Ask(kSecondProduct, 70000, 0), 5u);

    std::string flood;
    for (int i = 1; i <= 1000; ++i)
        flood += std::to_string(i) + "|declined|" + kFirstProduct + "|||\n";
    back = ReadBack(flood, 0);
    EXPECT_EQ(back.Records().size(), PurchaseLedger::kMaxHeldRecords);
    EXPECT_TRUE(Logged("ages out of the ledger")) << "what no later word concerns makes the room";
    EXPECT_GT(back.Records().back().id, PurchaseLedger::kMaxHeldRecords) << "the lines past the bound are still read";
}

// Past its size the ledger forgets declined purchases first, never a paid one a list asked since still
// names, nor a lapsed one whose late word may still come; a word on a paid receipt orders nothing, an
// item state of its product may be it said again, and the lapsed purchases of another product take no
// word of it. The history settles them all: a list asked after them that names neither product drops the
// paid record (the store finished it), ends the lapsed ones unpaid and drops the kept item state, and the
// next item state is the waiting purchase's own.
TEST_F(PurchaseLedgerTest, TheBoundForgetsWhatNoWordConcernsAndNeverAPaidReceipt)
{
    PurchaseLedger ledger;
    uint32_t now = 0;
    const uint32_t paid = ledger.Ask(kSecondProduct, now, 0);
    ledger.OnResult(PurchaseResult::Purchased, "bag receipt", false, now);
    ASSERT_TRUE(ledger.OnScreenOrders(paid, now));
    ledger.OnScreenGone(paid, true, now);
    for (size_t i = 0; i < 3 * PurchaseLedger::kMaxRecords; ++i) {
        const uint32_t declined = ledger.Ask(kFirstProduct, ++now, 0);
        ASSERT_NE(declined, 0u) << i;
        ledger.OnResult(PurchaseResult::Failed, "declined", false, now);
        ledger.OnScreenGone(declined, true, now);
    }
    EXPECT_LE(ledger.Records().size(), PurchaseLedger::kMaxRecords);
    ASSERT_NE(ledger.Find(paid), nullptr);
    EXPECT_TRUE(ledger.OnResult(PurchaseResult::Purchased, "bag receipt", false, now).empty());
    EXPECT_TRUE(ledger.OnResult(PurchaseResult::AlreadyOwned, "bag receipt", false, now).empty());
    ledger.OnHistoryAsked();
    EXPECT_TRUE(ledger.OnHistoryEntry(kSecondProduct, "bag receipt", false, now).decisions.empty());
    ledger.OnHistoryEnd(now);
    ASSERT_NE(ledger.Find(paid), nullptr) << "the list named it: the store has not finished it";

    // Lapsed purchases fill it past its size: none is forgotten, and the history is wanted.
    std::vector<uint32_t> lapsed;
    for (size_t i = 0; i < PurchaseLedger::kMaxRecords + 2; ++i) {
        lapsed.push_back(ledger.Ask(kFirstProduct, now, 0));
        ASSERT_NE(lapsed.back(), 0u);
        now += PurchaseLedger::kLapseMs;
        ASSERT_EQ(ledger.OnClock(now).size(), 1u);
    }
    EXPECT_TRUE(ledger.WantsHistory());
    for (const uint32_t id : lapsed)
        ASSERT_NE(ledger.Find(id), nullptr) << "a lapsed purchase's late word may still come";
    const uint32_t waiting = ledger.Ask(kSecondProduct, now, 0);
    const PurchaseDecisions unsure = ledger.OnItemState(0, kSecondProduct, now);
    ASSERT_EQ(unsure.size(), 2u) << "the paid bag's may be said again";
    EXPECT_EQ(unsure.front().action, PurchaseAction::KeepWord);
    EXPECT_EQ(unsure.back().action, PurchaseAction::TellChecking);
    EXPECT_FALSE(Orders(unsure));
    ledger.OnHistoryAsked();
    ledger.OnHistoryEnd(now);
    EXPECT_EQ(ledger.Find(paid), nullptr) << "no entry of the list asked after it names it";
    EXPECT_EQ(ledger.Find(unsure.front().record), nullptr) << "nor the kept item state";
    EXPECT_EQ(ledger.Find(lapsed.back())->state, PurchaseState::Declined);
    const PurchaseDecisions own = ledger.OnItemState(0, kSecondProduct, now);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own.front().record, waiting);
    EXPECT_EQ(own.front().action, PurchaseAction::SettleBoughtByItemState);
    EXPECT_TRUE(own.front().toScreen);
    EXPECT_FALSE(Orders(own));
}

}  // namespace

namespace {

// A bag bought while a list asked before it is awaited is told by its item state alone and ordered;
// that list's entry of another bag's sale is taken as its receipt, though the list may be older, and
// the history is asked again. The bag's item state, said again before the next list, may be that
// payment's own, whose receipt no list has named: it is kept, neither ordered nor told to a bag's
// purchase that waits, whose own word (a failure) still reaches its screen. The next list names the
// item state's receipt: two payments, two orders.
TEST_F(PurchaseLedgerTest, AnItemStateSaidAgainAfterAnOlderListGaveItsPaymentAnotherReceiptIsKept)
{
    struct Case {
        const char* name;
        // A second bag's purchase waits when the item state is said again, and then fails.
        bool purchaseWaits;
        // The ask again comes while the older list is read (its end is then not the asked list's).
        bool askedWhileReading;
    };
    const Case cases[] = {
        {"none waits, asked while reading", false, true},
        {"none waits, asked after its end", false, false},
        {"a bag waits, asked while reading", true, true},
        {"a bag waits, asked after its end", true, false},
    };
    // A case of its own, so that one that stops stops only itself.
    const auto play = [](const Case& c) {
        SCOPED_TRACE(c.name);
        PurchaseLedger ledger;
        size_t orders = 0;
        const auto carryOut = [&](const PurchaseDecisions& decisions) {
            for (const PurchaseDecision& d : decisions) {
                if (!d.toScreen && OrdersWithoutScreen(d.action))
                    ++orders;
                if (d.toScreen && d.told == PurchaseResult::Purchased && ledger.OnScreenOrders(d.record, 0))
                    ++orders;
            }
        };
        ledger.OnHistoryAsked();
        const uint32_t bought = ledger.Ask(kSecondProduct, 0, 0);
        const PurchaseDecisions told = ledger.OnItemState(0, kSecondProduct, 10);
        ASSERT_EQ(told.size(), 1u);
        ASSERT_TRUE(told.front().toScreen) << "no other purchase could have been paid";
        carryOut(told);
        carryOut(ledger.OnScreenGone(bought, true, 10));
        ASSERT_EQ(orders, 1u);

        carryOut(ledger.OnHistoryEntry(kSecondProduct, "sale receipt", false, 20).decisions);
        ASSERT_TRUE(ledger.WantsHistory()) << "the list may be older than the item state";
        if (c.askedWhileReading)
            ledger.OnHistoryAsked();
        carryOut(ledger.OnHistoryEnd(30));
        if (!c.askedWhileReading)
            ledger.OnHistoryAsked();
        EXPECT_EQ(orders, 1u);

        const uint32_t waiting = c.purchaseWaits ? ledger.Ask(kSecondProduct, 40, 0) : 0;
        ASSERT_EQ(waiting != 0, c.purchaseWaits);
        const PurchaseDecisions again = ledger.OnItemState(0, kSecondProduct, 50);
        for (const PurchaseDecision& d : again)
            EXPECT_FALSE(d.toScreen && d.told != PurchaseResult::Checking)
                << "the waiting purchase is not told what may be another's word";
        carryOut(again);
        EXPECT_EQ(orders, 1u) << "the item state may be the first bag's said again";
        if (c.purchaseWaits) {
            const PurchaseDecisions failed = ledger.OnResult(PurchaseResult::Failed, "declined", false, 60);
            ASSERT_EQ(failed.size(), 1u);
            EXPECT_EQ(failed.front().record, waiting);
            EXPECT_EQ(failed.front().action, PurchaseAction::Decline);
            EXPECT_TRUE(failed.front().toScreen) << "its own word reaches its screen";
            carryOut(failed);
            carryOut(ledger.OnScreenGone(waiting, true, 60));
        }

        carryOut(ledger.OnHistoryEntry(kSecondProduct, "sale receipt", false, 70).decisions);
        carryOut(ledger.OnHistoryEntry(kSecondProduct, "bag receipt", false, 70).decisions);
        carryOut(ledger.OnHistoryEnd(80));
        EXPECT_EQ(orders, 2u) << "the sale and the bag";
        // The item state said again came after that list was asked: a list asked after it drops it.
        EXPECT_TRUE(ledger.WantsHistory());
        ledger.OnHistoryAsked();
        carryOut(ledger.OnHistoryEnd(90));
        EXPECT_EQ(orders, 2u);
        EXPECT_TRUE(std::none_of(ledger.Records().begin(), ledger.Records().end(),
                                 [](const auto& r) { return r.state == PurchaseState::Unsettled; }))
            << "no word is kept for the history";
        EXPECT_FALSE(ledger.HoldsBuyingUp());
    };
    for (const Case& c : cases)
        play(c);
}

}  // namespace

namespace {

// save.dat can no longer be written, and then the game restarts with the disk writable again. A purchase
// whose record reached the disk before, bought while the writes fail, and a sale told meanwhile, are
// ordered in memory only and lost with the restart; nothing was finished at the platform, which lists
// them again. Where a purchase on the disk waits, the start asks the history, which orders every payment
// at once; where none does (the sale was all), the start has nothing to ask, and the sale is ordered at
// the next history read (the server's restore of the purchases). No new purchase starts while its record
// cannot be written.
TEST_F(PurchaseLedgerTest, AfterFailedWritesTheNextStartsHistoryOrdersEveryPayment)
{
    using S = PurchaseStep;
    struct Case {
        const char* name;
        std::vector<PurchaseEvent> beforeRestart;
        size_t orderedAtTheStart;
    };
    const Case cases[] = {
        {"a purchase on the disk, bought", {{S::Ask, 1}, {S::DiskFull, 0}, {S::AnswerBought, 0}}, 1},
        {"a purchase on the disk, bought, and a sale listed",
         {{S::Ask, 1}, {S::DiskFull, 0}, {S::AnswerBought, 0}, {S::HistoryOtherProduct, 0}, {S::Ask, 0}},
         2},
        {"a sale told, no purchase on the disk", {{S::DiskFull, 0}, {S::ItemBought, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::PurchasePlatformModel platform({kFirstProduct, kSecondProduct});
        testsupport::PurchaseLedgerHost host(platform);
        for (const PurchaseEvent& event : c.beforeRestart)
            ASSERT_EQ(host.Play(event), "") << platform.Describe(event);
        ASSERT_FALSE(host.Orders().empty()) << "ordered in memory";
        ASSERT_EQ(host.Play({S::Restart, 0}), "");
        EXPECT_EQ(host.Orders().size(), c.orderedAtTheStart);
        ASSERT_EQ(host.Play({S::HistoryEarlierReceipt, 0}), "");
        EXPECT_EQ(host.Orders().size(), std::max<size_t>(c.orderedAtTheStart, 1));
        EXPECT_EQ(host.Settle(), "");
    }
}

}  // namespace
