// The purchase ledger through its smallest host (PurchaseLedgerHost.h) over every sequence of up to
// four events, two products, each event checked against the platform model: every payment told has
// one order naming its product and nothing else is ordered; a purchase is refused exactly while one
// waits for its word and never past the lapse; a screen hears only its own purchase's word, and
// hears it when it could be no other's. Then what the ledger keeps: its saved form read back whole
// (this version's, an earlier one's, an id of any size), a damaged one leaving out only what is
// damaged, and its bound, which forgets what no later word can concern and never a paid receipt. And
// an item state said again after a list that may be older gave its payment another sale's receipt, and
// the earlier version's bounded reading of a full ledger.
#include "engine/core/VariantDB.h"
#include "engine/util/TextUtils.h"
#include "source/store/PurchaseLedger.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/game/EarlierPurchaseSave.h"
#include "tests/support/game/PurchaseLedgerHost.h"

#include <gtest/gtest.h>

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

// The fingerprint the earlier version saved receipts by, as its save.dat holds them.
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
    ledger.ReadBack(settings, now);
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
    const uint32_t ordered = ledger.Ask(kFirstProduct, 0);
    ledger.OnResult(PurchaseResult::Purchased, "R1", false, 10);
    ASSERT_TRUE(ledger.OnScreenOrders(ordered, 10));
    ledger.OnScreenGone(ordered, true, 10);
    const uint32_t unread = ledger.Ask(kSecondProduct, 20);
    ledger.OnClock(20 + PurchaseLedger::kLapseMs);
    const uint32_t open = ledger.Ask(kFirstProduct, 30 + PurchaseLedger::kLapseMs);
    // Two purchases could take it: kept, with its receipt, bars and line ends included.
    const std::string keptReceipt = std::string("kept|receipt\r\n\0with any byte", 29);
    const PurchaseDecisions kept = ledger.OnResult(PurchaseResult::AlreadyOwned, keptReceipt, false, 40);
    ASSERT_EQ(kept.size(), 1u);
    ASSERT_EQ(kept.front().action, PurchaseAction::KeepWord);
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
    back.OnHistoryAsked(true);
    EXPECT_TRUE(back.OnHistoryEntry(kFirstProduct, "R1", false, 70000).decisions.empty());
    EXPECT_TRUE(back.OnHistoryEntry(kSecondProduct, "earlier receipt", false, 70000).decisions.empty());
    EXPECT_EQ(CountLogged("has its order already; no second order"), 2u);
    back.OnClock(5000 + PurchaseLedger::kLapseMs);
    EXPECT_EQ(back.Ask(kSecondProduct, 70000), 5u);

    std::string flood;
    for (int i = 1; i <= 1000; ++i)
        flood += std::to_string(i) + "|declined|" + kFirstProduct + "|||\n";
    back = ReadBack(flood, 0);
    EXPECT_EQ(back.Records().size(), PurchaseLedger::kMaxHeldRecords);
    EXPECT_TRUE(Logged("ages out of the ledger")) << "what no later word concerns makes the room";
    EXPECT_GT(back.Records().back().id, PurchaseLedger::kMaxHeldRecords) << "the lines past the bound are still read";
}

// An earlier version kept only the product of its open purchase: beside a ledger whose purchase
// waits, it becomes a purchase of its own, lapsed, and neither takes an answer that names no
// product; the history names it. An earlier version's product that is no product waits for its
// product to be named.
TEST_F(PurchaseLedgerTest, AnEarlierVersionsOpenPurchaseIsARecordOfItsOwn)
{
    PurchaseLedger ledger;
    ledger.Ask(kFirstProduct, 0);
    VariantDB settings;
    settings.GetVar(PurchaseLedger::kSavedLedgerVar)->SetString(ledger.Serialize());
    settings.GetVar(PurchaseLedger::kSavedOpenPurchaseVar)->SetString(kSecondProduct);
    PurchaseLedger back;
    back.ReadBack(settings, 100);
    ASSERT_EQ(back.Records().size(), 2u);
    EXPECT_EQ(back.Records()[0].productId, kFirstProduct);
    EXPECT_EQ(back.Records()[0].state, PurchaseState::Asked);
    EXPECT_EQ(back.Records()[1].productId, kSecondProduct);
    EXPECT_EQ(back.Records()[1].state, PurchaseState::Lapsed);
    EXPECT_EQ(settings.GetVarIfExists(PurchaseLedger::kSavedOpenPurchaseVar), nullptr);

    EXPECT_EQ(back.OnResult(PurchaseResult::Purchased, "bag receipt", false, 200).front().action,
              PurchaseAction::KeepWord);
    back.OnHistoryAsked(true);
    const PurchaseDecisions settled = back.OnHistoryEntry(kSecondProduct, "bag receipt", false, 300).decisions;
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_EQ(settled.front().action, PurchaseAction::SettleBought);
    EXPECT_EQ(settled.front().productId, kSecondProduct);
    EXPECT_EQ(settled.front().receipt, "bag receipt");
    EXPECT_TRUE(back.HoldsBuyingUp()) << "the rain purchase still waits";

    settings.GetVar(PurchaseLedger::kSavedOpenPurchaseVar)->SetString("not a product!");
    settings.DeleteVariable(PurchaseLedger::kSavedLedgerVar);
    back.ReadBack(settings, 0);
    ASSERT_EQ(back.Records().size(), 1u);
    EXPECT_EQ(back.Records()[0].productId, "");
    EXPECT_EQ(back.OnResult(PurchaseResult::Purchased, "some receipt", false, 10).front().action,
              PurchaseAction::KeepWord)
        << "never ordered under no product";
    back.OnHistoryAsked(true);
    const PurchaseDecisions named = back.OnHistoryEntry(kFirstProduct, "some receipt", false, 20).decisions;
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named.front().productId, kFirstProduct);
    EXPECT_FALSE(back.HoldsBuyingUp());
}

// Past its size the ledger forgets declined purchases first, then paid ones the history finished,
// then lapsed ones that were never paid, which it counts until the history is read (their late word
// is no one else's meanwhile); a paid receipt the history has not finished stays, however many
// purchases follow, and a word on it orders nothing.
TEST_F(PurchaseLedgerTest, TheBoundForgetsWhatNoWordConcernsAndNeverAPaidReceipt)
{
    PurchaseLedger ledger;
    uint32_t now = 0;
    const uint32_t paid = ledger.Ask(kSecondProduct, now);
    ledger.OnResult(PurchaseResult::Purchased, "bag receipt", false, now);
    ASSERT_TRUE(ledger.OnScreenOrders(paid, now));
    ledger.OnScreenGone(paid, true, now);
    for (size_t i = 0; i < 3 * PurchaseLedger::kMaxRecords; ++i) {
        const uint32_t declined = ledger.Ask(kFirstProduct, ++now);
        ASSERT_NE(declined, 0u) << i;
        ledger.OnResult(PurchaseResult::Failed, "declined", false, now);
        ledger.OnScreenGone(declined, true, now);
    }
    EXPECT_LE(ledger.Records().size(), PurchaseLedger::kMaxRecords);
    ASSERT_NE(ledger.Find(paid), nullptr);
    EXPECT_TRUE(ledger.OnResult(PurchaseResult::Purchased, "bag receipt", false, now).empty());
    EXPECT_TRUE(ledger.OnResult(PurchaseResult::AlreadyOwned, "bag receipt", false, now).empty());
    ledger.OnHistoryAsked(true);
    EXPECT_TRUE(ledger.OnHistoryEntry(kSecondProduct, "bag receipt", false, now).decisions.empty());
    ledger.OnHistoryEnd(true, now);

    // Lapsed purchases fill it: the oldest are forgotten, counted, and an answer that names nothing
    // is then no one's until the history has been read.
    for (size_t i = 0; i < PurchaseLedger::kMaxRecords + 2; ++i) {
        ASSERT_NE(ledger.Ask(kFirstProduct, now), 0u);
        now += PurchaseLedger::kLapseMs;
        ASSERT_TRUE(ledger.OnClock(now));
    }
    EXPECT_GT(ledger.ForgottenLapsed(), 0u);
    EXPECT_EQ(ledger.Find(paid), nullptr) << "paid and finished, it went before the lapsed ones";
    const uint32_t waiting = ledger.Ask(kSecondProduct, now);
    const PurchaseDecisions unsure = ledger.OnItemState(0, kSecondProduct, now);
    ASSERT_EQ(unsure.size(), 1u) << "a forgotten purchase may be of it";
    EXPECT_EQ(unsure.front().action, PurchaseAction::KeepWord);
    EXPECT_FALSE(Orders(unsure));
    EXPECT_TRUE(ledger.WantsHistory());
    ledger.OnHistoryAsked(true);
    ledger.OnHistoryEnd(true, now);
    EXPECT_EQ(ledger.ForgottenLapsed(), 0u);
    EXPECT_EQ(ledger.Find(unsure.front().record), nullptr) << "no entry of the complete history names it";
    const PurchaseDecisions own = ledger.OnItemState(0, kSecondProduct, now);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own.front().record, waiting);
    EXPECT_EQ(own.front().action, PurchaseAction::SettleBoughtByItemState);
    EXPECT_TRUE(own.front().toScreen);
    EXPECT_FALSE(Orders(own));
}

}  // namespace

namespace {

// A record that needs nothing an earlier version did not know is written in that version's form
// (four fields, its 16-digit fingerprint), which it reads back whole; the digest beside it, in a
// variable the earlier version never reads, names the receipt again for this one. A kept word needs
// this version's form.
TEST_F(PurchaseLedgerTest, WhatAnEarlierVersionKnewIsWrittenInItsForm)
{
    PurchaseLedger ledger;
    const uint32_t ordered = ledger.Ask(kSecondProduct, 0);
    ledger.OnResult(PurchaseResult::Purchased, "bag receipt", false, 0);
    ASSERT_TRUE(ledger.OnScreenOrders(ordered, 0));
    ledger.OnScreenGone(ordered, true, 0);
    const uint32_t unread = ledger.Ask(kFirstProduct, 10);
    ledger.OnClock(10 + PurchaseLedger::kLapseMs);
    const uint32_t waiting = ledger.Ask(kFirstProduct, 20 + PurchaseLedger::kLapseMs);
    ASSERT_EQ(ledger.OnResult(PurchaseResult::Purchased, "kept receipt", false, 30).front().action,
              PurchaseAction::KeepWord);

    VariantDB settings;
    ledger.Save(settings);
    const std::vector<std::string> lines =
        SplitString(settings.GetVar(PurchaseLedger::kSavedLedgerVar)->GetString(), "\n");
    ASSERT_GE(lines.size(), 4u);
    // The purchase that waits first, which an earlier version past its bound of lines would drop last.
    EXPECT_EQ(lines[0], std::to_string(waiting) + "|asked|" + kFirstProduct + "|");
    EXPECT_EQ(lines[1],
              std::to_string(ordered) + "|ordered|" + kSecondProduct + "|" + EarlierFingerprint("bag receipt"));
    EXPECT_EQ(lines[2], std::to_string(unread) + "|lapsed|" + kFirstProduct + "|");
    EXPECT_EQ(SplitString(lines[3], "|").size(), 6u) << "the kept word: " << lines[3];
    EXPECT_EQ(settings.GetVar(PurchaseLedger::kSavedDigestsVar)->GetString(),
              std::to_string(ordered) + "|" + EarlierFingerprint("bag receipt") + "|" +
                  PurchaseLedger::ReceiptKey("bag receipt") + "\n");

    PurchaseLedger back;
    back.ReadBack(settings, 40);
    ASSERT_NE(back.Find(ordered), nullptr);
    EXPECT_EQ(back.Find(ordered)->receiptKey, PurchaseLedger::ReceiptKey("bag receipt"));
    EXPECT_EQ(back.Serialize(), ledger.Serialize());
    // Without the digests (an earlier version wrote the ledger since), the fingerprint still names it.
    settings.DeleteVariable(PurchaseLedger::kSavedDigestsVar);
    back.ReadBack(settings, 40);
    const PurchaseDecisions again = back.OnResult(PurchaseResult::Purchased, "bag receipt", false, 50);
    EXPECT_FALSE(Orders(again)) << "its order is made";
    for (const PurchaseDecision& decision : again)
        EXPECT_FALSE(decision.toScreen) << "the waiting purchase is not told another's word";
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
        ledger.OnHistoryAsked(true);
        const uint32_t bought = ledger.Ask(kSecondProduct, 0);
        const PurchaseDecisions told = ledger.OnItemState(0, kSecondProduct, 10);
        ASSERT_EQ(told.size(), 1u);
        ASSERT_TRUE(told.front().toScreen) << "no other purchase could have been paid";
        carryOut(told);
        carryOut(ledger.OnScreenGone(bought, true, 10));
        ASSERT_EQ(orders, 1u);

        carryOut(ledger.OnHistoryEntry(kSecondProduct, "sale receipt", false, 20).decisions);
        ASSERT_TRUE(ledger.WantsHistory()) << "the list may be older than the item state";
        if (c.askedWhileReading)
            ledger.OnHistoryAsked(false);
        carryOut(ledger.OnHistoryEnd(true, 30));
        if (!c.askedWhileReading)
            ledger.OnHistoryAsked(true);
        EXPECT_EQ(orders, 1u);

        const uint32_t waiting = c.purchaseWaits ? ledger.Ask(kSecondProduct, 40) : 0;
        ASSERT_EQ(waiting != 0, c.purchaseWaits);
        const PurchaseDecisions again = ledger.OnItemState(0, kSecondProduct, 50);
        for (const PurchaseDecision& d : again)
            EXPECT_FALSE(d.toScreen) << "the waiting purchase is not told what may be another's word";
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
        carryOut(ledger.OnHistoryEnd(true, 80));
        EXPECT_EQ(orders, 2u) << "the sale and the bag";
        EXPECT_FALSE(ledger.HasKeptWords());
        EXPECT_FALSE(ledger.HoldsBuyingUp());
    };
    for (const Case& c : cases)
        play(c);
}

}  // namespace

namespace {

// The earlier version read at most 2 * kMaxRecords lines of the ledger and kMaxRecords records. Bought
// answers no purchase waits for, kept for the history, fill the first half of the ledger, and Gem Rain
// purchases bought and ordered since, their payments unfinished, the second; the history is asked for
// them. Holding no more records than those purchases, the earlier version could know every one's
// receipt after a downgrade; the lines only this version reads are no reason for it to lose one, and
// order it again when the platform tells it again.
TEST_F(PurchaseLedgerTest, TheEarlierVersionReadsEveryPaidReceiptItHasRoomFor)
{
    PurchaseLedger ledger;
    uint32_t now = 0;
    const size_t kept = PurchaseLedger::kMaxRecords;
    for (size_t i = 0; i < kept; ++i) {
        const PurchaseDecisions words =
            ledger.OnResult(PurchaseResult::Purchased, "kept " + std::to_string(i), false, now);
        ASSERT_EQ(words.size(), 1u);
        ASSERT_EQ(words.front().action, PurchaseAction::KeepWord) << "no purchase waits for it";
    }
    const size_t rains = PurchaseLedger::kMaxHeldRecords - kept;
    for (size_t i = 0; i < rains; ++i) {
        const uint32_t rain = ledger.Ask(kFirstProduct, ++now);
        ASSERT_NE(rain, 0u) << i;
        const PurchaseDecisions bought =
            ledger.OnResult(PurchaseResult::Purchased, "rain " + std::to_string(i), false, now);
        ASSERT_EQ(bought.size(), 1u);
        ASSERT_EQ(bought.front().action, PurchaseAction::SettleBought);
        ASSERT_TRUE(ledger.OnScreenOrders(rain, now));
        ledger.OnScreenGone(rain, true, now);
    }
    ASSERT_TRUE(ledger.WantsHistory());
    ledger.OnHistoryAsked(true);

    VariantDB settings;
    ledger.Save(settings);
    const testsupport::EarlierPurchases earlier = testsupport::ReadAsEarlierVersion(settings);
    ASSERT_LE(rains, PurchaseLedger::kMaxRecords);
    size_t known = 0;
    for (size_t i = 0; i < rains; ++i)
        known += earlier.Knows(EarlierFingerprint("rain " + std::to_string(i))) ? 1 : 0;
    EXPECT_EQ(known, rains) << "of the Gem Rain receipts, with room for " << PurchaseLedger::kMaxRecords
                            << " records";
}

}  // namespace
