// Seeded random walks of the platform's words over three products through the purchase ledger and
// its smallest host (PurchaseLedgerHost.h), each step checked against the platform model: what each
// screen and the console are told, which orders are made (one per payment told, naming its product,
// none unpaid), when buying is refused, and what save.dat holds after a restart, also one after writes
// of it failed, and once the ledger is filled past its size or to its bound; at each walk's end, once
// the platform answers all it will and the longest deadline passes, every payment is ordered and every
// purchase told it is being checked has heard its outcome. A failing walk is shrunk and printed with the
// run's seed.
#include "tests/support/ModelWalks.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/game/PurchaseLedgerHost.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using testsupport::PurchaseEvent;
using testsupport::PurchaseStep;

const std::vector<std::string>& WalkProducts()
{
    static const std::vector<std::string> products = {"hx_vitka_gem_rain", "hx_vitka_gem_bag", "hx_vitka_gem_chest"};
    return products;
}

struct NoModel {};

struct LedgerWalk {
    testsupport::PurchasePlatformModel platform{WalkProducts()};
    testsupport::PurchaseLedgerHost host{platform};
    std::string fault;

    void FramesBetweenSteps() {}
    void Check(const NoModel&) const
    {
        if (!fault.empty())
            RC_FAIL(fault);
    }
};

// The events a walk draws from once each is dealt, each as often as its weight says: asks and the
// platform's words on them come more often than restarts and world changes, as in play, and the fills of
// the ledger, a few hundred purchases each, once in a few thousand steps. One draw a step, from a list
// made once (a generator made anew each step costs a walk more than its run).
const std::vector<PurchaseEvent>& WalkEvents()
{
    using S = PurchaseStep;
    static const std::vector<PurchaseEvent> events = testsupport::WeightedEvents(
        {{S::Ask, 384},          {S::AnswerBought, 288},       {S::SameAnswerAgain, 192},      {S::AnswerOwned, 192},
         {S::AnswerOwnedNamingNothing, 96}, {S::AnswerPending, 192}, {S::AnswerFailed, 192},      {S::AnswerCancelled, 96},       {S::ItemBought, 192},
         {S::ItemCancelled, 96}, {S::HistoryThisReceipt, 192}, {S::HistoryEarlierReceipt, 96}, {S::HistoryOtherProduct, 96},
         {S::Restart, 96},       {S::LapsePasses, 192},        {S::WorldChange, 96},           {S::Reconnect, 96},
         {S::HistoryLate, 192},  {S::HistoryLost, 192},
         {S::AnswerBoughtThenRestart, 96}, {S::AnswerBoughtSharedReceipt, 96},
         {S::DiskFull, 48}, {S::HistorySilent, 96}, {S::AskAgain, 192},
         {S::DeclinedPastTheBound, 1}, {S::PaidUpToTheBound, 1}},
        3);
    return events;
}

// What the walk's steps are told apart by: the events as the platform model names them, with the product
// asked for or filled from and the purchase a word goes to.
const testsupport::PurchasePlatformModel& LedgerDescriber()
{
    static const testsupport::PurchasePlatformModel describer(WalkProducts());
    return describer;
}

const std::vector<PurchaseEvent>& EveryLedgerEvent()
{
    static const std::vector<PurchaseEvent> events = testsupport::DistinctEvents(WalkEvents());
    return events;
}

class LedgerStep : public testsupport::ClientStep<NoModel, LedgerWalk> {
public:
    // Each event dealt to every run its count of times, then drawn as often as its weight says.
    PurchaseEvent event = testsupport::DealtInput(Event(), EveryLedgerEvent(), [](const PurchaseEvent& each) {
        return LedgerDescriber().Describe(each);
    });

    void show(std::ostream& os) const override { os << LedgerDescriber().Describe(event); }

private:
    // Drawn alike at every size (an integer range would keep to the list's first events while the
    // walks are short).
    static const rc::Gen<PurchaseEvent>& Event()
    {
        static const rc::Gen<PurchaseEvent> event = rc::gen::elementOf(WalkEvents());
        return event;
    }
    std::string Kind() const override { return LedgerDescriber().Describe(event); }
    void Act(LedgerWalk& walk) const override { walk.fault = walk.host.Play(event); }
};

class PurchaseLedgerWalkTest : public testsupport::HeadlessTest {};

TEST_F(PurchaseLedgerWalkTest, EveryWalkOrdersEachPaymentOnceAndTellsEachScreenOnlyItsOwnWord)
{
    // Under AddressSanitizer a fifth of them, as the optimised build walks them all.
    const testsupport::WalkLimits limits{
        .walks = 100000, .maxSteps = 12, .kinds = LedgerDescriber().Kinds(EveryLedgerEvent()), .sanitizedShare = 5};
    testsupport::CheckWalks(limits, [] {
        LedgerWalk walk;
        rc::state::check(NoModel{}, walk, rc::state::gen::execOneOfWithArgs<LedgerStep>());
        // Nothing waits for good: once the platform answers all it will, every payment told is ordered.
        if (const std::string fault = walk.host.Settle(); !fault.empty())
            RC_FAIL(fault);
    });
}

// The shortest walks that once failed, each on a host of its own. Since the ledger answers only this
// run's asks: an "already owned" naming a kept receipt while the history is silent, told "Try again
// later?"; the finish of a product whose payment its screen was still to order, listed again, then a
// restart; a partial list's entry taken as the receipt of a payment told by its item state after a
// restart that lost a write, its own never asked for again; the ledger at its bound full of payments the
// history lists while a sale's entry could not be taken, which held their product's finish; an "already
// owned" naming a sale's receipt while a payment of its product told without one waited for its receipt;
// a sale made elsewhere listed late and taken for the payment of a purchase being checked, told
// confirmed; an "already owned" naming no payment while a lapsed purchase of another product could also
// be the one it answered, told not paid once the history listed neither; a sale made elsewhere whose
// receipt text a bought answer for another product's purchase shared, taken for the payment of a
// purchase of its product asked while a list was owed, told paid on the console; after writes that
// failed from the start, a sale the disk never kept taken at the next start for the payment of a
// purchase read back, so that its own answer with another product's receipt was taken for that payment
// said again (a payment lost), or its pending answer told to the next purchase's screen; the same at a
// start whose purchase took such a sale's entry, its own answer naming the receipt of a sale listed with
// it taken for that sale's answer said again (a payment lost); an "already owned" naming a receipt not
// yet known, of a payment told by its item state, while two purchases of its product could be the one it
// answered, both told not paid once the history named that payment; a purchase being checked, paid by a
// guess (a sale's entry), told neither paid nor unpaid before its own bought answer came, and never
// after; a purchase paid whose order a restart cut off, its entry after the restart a guess, so that the
// next purchase's answer was checked and settled unknown (the model then held the first purchase's word
// as sure across the restart); an item state kept before a purchase was asked, or a sale's said again
// after it, taken at the list for that purchase's own word, which ended its guess and told it paid; an
// item state while an "already owned" naming nothing that either of two purchases could take was kept,
// held for the history (the model then held the item state sure); with the ledger at its bound, a payment
// whose answer the bound left untold, listed after a restart beside a sale an item state kept without a
// receipt told, taken for that sale and its purchase told not paid; and an "already owned" naming a kept
// answer, which the history settled by paying one of several purchases, leaving the one it answered to be
// told not paid; after a restart that lost a sale's record, a purchase asked before the first list took
// that sale for its payment, so that its own payment, listed, was taken for the next purchase's (the
// model then held the next purchase's word sure); a pending answer for a purchase a failure that may have
// been its own had lapsed, its screen never told; after a full disk lost a sale's order, a purchase asked
// at the next start and being checked took that sale's entry for its payment, told paid on the console;
// an "already owned" a full disk kept from save.dat, its purchase told not paid after the restart (and,
// with the disk whole, a purchase being checked read back beside a payment of its product, whose outcome
// the model then demanded); a purchase being checked after a start paid by the first list's entry, a
// guess, whose outcome the model then demanded; after a restart that followed failed writes, a sale
// the run before was told and never saved taken for the payment of a purchase asked before the run's
// first list ended, so that its own answer was told to the next purchase's screen (the model then knew
// whether writes had failed, which no client can); a purchase being checked, paid by such a guess, whose
// own cancel came, never told it was not paid; an "already owned" naming a receipt text a paid purchase
// of another product shares, while a bought answer with that text said again was kept, left untaken by
// the one purchase waiting; with the ledger at its bound, a sale's item state left there while a finish of
// its product waited for a full disk, that finish sent as the list naming the sale was on its way. Before:
// payments lost or ordered twice
// over lists asked before a payment, read in part or answered twice, screens kept waiting or told
// another's word (the walks' model then copied the client's rule of which list end counts). The first
// entry: a word left at the bound after a restart that followed failed writes, the ledger read back full
// of what the run before was told (the model, which tells a list's payments only once read, then held
// that none of it was kept).
TEST_F(PurchaseLedgerWalkTest, ASampleOfWalksOrdersEachPaymentOnce)
{
    using S = PurchaseStep;
    const std::vector<std::vector<PurchaseEvent>> sample = {
        {{S::HistoryLost, 0}, {S::AskAgain, 0}, {S::ItemBought, 2}, {S::Ask, 0}, {S::SameAnswerAgain, 2},
         {S::LapsePasses, 0}, {S::Ask, 2}, {S::AnswerFailed, 1}},
        {{S::Ask, 0}, {S::PaidUpToTheBound, 1}, {S::DiskFull, 0}, {S::AnswerBoughtThenRestart, 1}},
        {{S::HistorySilent, 0}, {S::Ask, 0}, {S::HistoryOtherProduct, 2}, {S::HistoryOtherProduct, 2},
         {S::AnswerOwned, 2}, {S::ItemBought, 1}, {S::Ask, 1}, {S::SameAnswerAgain, 0}},
        {{S::AskAgain, 0}, {S::HistorySilent, 0}, {S::HistoryOtherProduct, 0}, {S::LapsePasses, 0}, {S::Ask, 1},
         {S::AnswerOwnedNamingNothing, 0}, {S::ItemBought, 1}},
        {{S::HistorySilent, 0}, {S::ItemBought, 1}, {S::HistoryOtherProduct, 1}, {S::ItemBought, 1}, {S::Ask, 1},
         {S::SameAnswerAgain, 1}},
        {{S::Ask, 2}, {S::LapsePasses, 0}, {S::HistoryLost, 0}, {S::Ask, 0}, {S::AnswerBought, 0},
         {S::AnswerBoughtThenRestart, 0}, {S::Ask, 0}, {S::AnswerBoughtThenRestart, 0}},
        {{S::HistoryLost, 0}, {S::HistoryOtherProduct, 0}, {S::ItemBought, 0}, {S::HistoryLost, 0}, {S::Ask, 0},
         {S::SameAnswerAgain, 2}, {S::LapsePasses, 0}, {S::AnswerBoughtThenRestart, 0}},
        {{S::HistorySilent, 0}, {S::AskAgain, 0}, {S::ItemBought, 1}, {S::AskAgain, 0}, {S::SameAnswerAgain, 1},
         {S::LapsePasses, 0}, {S::Ask, 0}, {S::AnswerOwned, 1}},
        {{S::DiskFull, 0}, {S::HistoryOtherProduct, 1}, {S::AnswerBoughtThenRestart, 1}, {S::Ask, 1},
         {S::HistoryOtherProduct, 1}, {S::AnswerBoughtSharedReceipt, 0}},
        {{S::DiskFull, 0}, {S::ItemBought, 1}, {S::HistoryOtherProduct, 2}, {S::AnswerBoughtThenRestart, 1},
         {S::Ask, 1}, {S::Restart, 0}, {S::AnswerBoughtSharedReceipt, 2}},
        {{S::DiskFull, 0}, {S::HistoryOtherProduct, 0}, {S::AnswerBoughtThenRestart, 1}, {S::Ask, 0},
         {S::Restart, 0}, {S::Ask, 2}, {S::AnswerPending, 1}},
        {{S::AskAgain, 0}, {S::LapsePasses, 0}, {S::HistoryLost, 0}, {S::HistoryOtherProduct, 1}, {S::HistoryLate, 0},
         {S::Ask, 2}, {S::AnswerBoughtSharedReceipt, 1}},
        {{S::ItemBought, 1}, {S::Ask, 2}, {S::LapsePasses, 0}, {S::Ask, 1}, {S::AnswerOwnedNamingNothing, 0}},
        {{S::Ask, 1}, {S::LapsePasses, 0}, {S::AskAgain, 0}, {S::HistorySilent, 0}, {S::AnswerBought, 0},
         {S::LapsePasses, 0}, {S::AskAgain, 0}, {S::AnswerOwned, 0}},
        {{S::HistoryLost, 0}, {S::HistoryThisReceipt, 0}, {S::LapsePasses, 0}, {S::Ask, 0},
         {S::AnswerBoughtThenRestart, 0}},
        {{S::DiskFull, 0}, {S::HistoryLost, 1}, {S::ItemBought, 0}, {S::Restart, 0}, {S::ItemBought, 0},
         {S::HistoryOtherProduct, 1}},
        {{S::HistoryLate, 0}, {S::PaidUpToTheBound, 0}, {S::ItemBought, 2}, {S::ItemBought, 1}},
        {{S::HistoryLost, 0}, {S::ItemBought, 0}, {S::HistoryOtherProduct, 0}, {S::AskAgain, 0}, {S::AnswerOwned, 2}},
        {{S::HistorySilent, 0}, {S::ItemBought, 1}, {S::HistoryOtherProduct, 1}, {S::Ask, 1}, {S::SameAnswerAgain, 1}},
        {{S::ItemBought, 0}, {S::Ask, 0}, {S::AnswerBoughtThenRestart, 2}},
        {{S::Ask, 0}, {S::AnswerOwned, 0}, {S::Ask, 2}, {S::HistoryLate, 0}, {S::SameAnswerAgain, 2},
         {S::AnswerBoughtSharedReceipt, 1}},
        {{S::ItemBought, 0}, {S::Ask, 1}, {S::HistoryLost, 1}, {S::AnswerBoughtSharedReceipt, 0},
         {S::AnswerBoughtThenRestart, 1}},
        {{S::Ask, 0}, {S::LapsePasses, 0}, {S::Ask, 1}, {S::HistoryLost, 0}, {S::AnswerBought, 2},
         {S::AnswerBoughtThenRestart, 1}},
        {{S::HistoryLate, 1}, {S::HistoryOtherProduct, 1}, {S::ItemBought, 1}, {S::HistoryLost, 1},
         {S::LapsePasses, 0}, {S::AnswerBoughtThenRestart, 0}},
        {{S::HistoryLate, 1}, {S::HistoryEarlierReceipt, 0}, {S::Ask, 0}, {S::LapsePasses, 0}, {S::Ask, 1},
         {S::HistoryLost, 0}, {S::AnswerBought, 0}, {S::HistoryLost, 0}, {S::Restart, 0}},
        {{S::HistoryLost, 0}, {S::HistoryThisReceipt, 0}, {S::Restart, 0}, {S::Ask, 1}, {S::HistoryThisReceipt, 0},
         {S::HistoryLost, 0}, {S::Ask, 0}, {S::AnswerBought, 2}},
        {{S::Ask, 2}, {S::LapsePasses, 0}, {S::HistoryLate, 0}, {S::Ask, 1}, {S::AnswerBought, 2}, {S::ItemBought, 0},
         {S::SameAnswerAgain, 1}},
        {{S::HistoryLost, 1}, {S::HistoryOtherProduct, 0}, {S::Ask, 0}, {S::LapsePasses, 0}, {S::ItemBought, 2},
         {S::Ask, 2}, {S::AnswerPending, 1}},
        {{S::HistoryLate, 1}, {S::HistoryOtherProduct, 0}, {S::Ask, 0}, {S::HistoryEarlierReceipt, 0}, {S::Ask, 1},
         {S::ItemCancelled, 1}, {S::AnswerPending, 2}},
        {{S::HistoryLost, 1}, {S::HistoryOtherProduct, 2}, {S::Ask, 2}, {S::LapsePasses, 0}, {S::AnswerFailed, 1},
         {S::Ask, 0}, {S::AnswerCancelled, 0}},
        {{S::Ask, 1}, {S::HistoryLost, 1}, {S::AnswerOwned, 1}, {S::ItemBought, 1}, {S::HistoryLost, 1},
         {S::ItemBought, 1}, {S::Ask, 1}, {S::SameAnswerAgain, 0}},
        {{S::HistoryLost, 1}, {S::ItemBought, 0}, {S::ItemBought, 2}, {S::SameAnswerAgain, 1}, {S::Ask, 0},
         {S::ItemBought, 2}},
        {{S::Ask, 1}, {S::LapsePasses, 0}, {S::HistoryLate, 1}, {S::HistoryOtherProduct, 2}, {S::Ask, 0},
         {S::AnswerFailed, 0}, {S::AnswerBought, 2}},
        {{S::Ask, 0}, {S::HistoryLost, 0}, {S::HistoryOtherProduct, 0}, {S::AnswerBoughtSharedReceipt, 1},
         {S::Ask, 1}, {S::AnswerOwned, 0}},
        {{S::Ask, 2}, {S::HistoryLost, 1}, {S::HistoryOtherProduct, 2}, {S::AnswerBoughtSharedReceipt, 0},
         {S::HistoryLate, 0}, {S::Ask, 1}, {S::AnswerBoughtSharedReceipt, 1}},
        {{S::HistoryLost, 0}, {S::HistoryOtherProduct, 0}, {S::ItemBought, 0}, {S::HistoryLost, 1}, {S::Ask, 2},
         {S::AnswerBoughtSharedReceipt, 2}, {S::SameAnswerAgain, 1}},
        {{S::HistoryLost, 1}, {S::HistoryOtherProduct, 0}, {S::Ask, 1}, {S::AnswerBoughtSharedReceipt, 2},
         {S::HistoryLate, 0}, {S::ItemBought, 1}, {S::ItemBought, 0}},
        {{S::Ask, 1}, {S::LapsePasses, 0}, {S::Ask, 0}, {S::HistoryLost, 1}, {S::AnswerOwned, 1},
         {S::AnswerBoughtSharedReceipt, 0}},
        {{S::Ask, 1}, {S::LapsePasses, 0}, {S::Ask, 2}, {S::HistoryLate, 1}, {S::AnswerOwned, 1},
         {S::AnswerBoughtSharedReceipt, 1}, {S::Ask, 0}},
        {{S::HistoryLost, 0}, {S::HistoryOtherProduct, 2}, {S::Ask, 2}, {S::HistoryOtherProduct, 2},
         {S::HistoryLost, 0}, {S::AnswerOwned, 0}, {S::Ask, 2}, {S::AnswerOwned, 2}},
        {{S::HistoryLost, 0}, {S::HistoryOtherProduct, 2}, {S::Ask, 2}, {S::Restart, 0}, {S::HistoryLost, 0},
         {S::AnswerBought, 2}, {S::Ask, 1}, {S::AnswerCancelled, 0}},
        {{S::Ask, 0}, {S::HistoryLate, 1}, {S::PaidUpToTheBound, 2}, {S::HistoryEarlierReceipt, 0},
         {S::HistoryThisReceipt, 1}},
        {{S::Ask, 2}, {S::LapsePasses, 0}, {S::Ask, 2}, {S::LapsePasses, 0}, {S::Ask, 0}, {S::AnswerCancelled, 2},
         {S::HistoryLate, 2}, {S::AnswerBought, 1}, {S::AnswerOwned, 1}},
        {{S::Ask, 2}, {S::PaidUpToTheBound, 0}, {S::AnswerFailed, 2}, {S::HistoryThisReceipt, 0}, {S::LapsePasses, 0},
         {S::Ask, 0}},
        {{S::HistoryLost, 1}, {S::HistoryEarlierReceipt, 0}, {S::ItemBought, 2}, {S::HistoryLate, 0},
         {S::SameAnswerAgain, 0}, {S::HistoryLate, 0}, {S::AnswerBoughtThenRestart, 1}, {S::Ask, 2},
         {S::ItemBought, 1}},
        {{S::Ask, 2}, {S::DeclinedPastTheBound, 1}, {S::AnswerBoughtSharedReceipt, 1}, {S::LapsePasses, 0},
         {S::Ask, 2}},
        {{S::Ask, 0}, {S::AnswerBought, 0}, {S::HistoryLate, 1}, {S::HistoryThisReceipt, 0}, {S::PaidUpToTheBound, 0},
         {S::LapsePasses, 0}, {S::PaidUpToTheBound, 1}, {S::LapsePasses, 0}, {S::PaidUpToTheBound, 2},
         {S::LapsePasses, 0}, {S::PaidUpToTheBound, 0}, {S::LapsePasses, 0}, {S::PaidUpToTheBound, 1},
         {S::LapsePasses, 0}, {S::PaidUpToTheBound, 2}, {S::LapsePasses, 0}, {S::PaidUpToTheBound, 0},
         {S::LapsePasses, 0}, {S::PaidUpToTheBound, 1}, {S::LapsePasses, 0}, {S::Restart, 0}},
        {{S::Ask, 2}, {S::AnswerBought, 1}, {S::HistoryLost, 1}, {S::ItemBought, 2}, {S::AskAgain, 0},
         {S::PaidUpToTheBound, 0}, {S::AnswerBoughtThenRestart, 2}},
        {{S::HistoryLost, 1}, {S::AskAgain, 0}, {S::PaidUpToTheBound, 2}, {S::AnswerOwned, 2}, {S::Ask, 0},
         {S::AnswerOwned, 0}, {S::Restart, 0}},
        {{S::DiskFull, 0}, {S::HistoryOtherProduct, 2}, {S::AnswerBoughtThenRestart, 1}, {S::Ask, 2},
         {S::HistoryOtherProduct, 1}, {S::Ask, 2}, {S::ItemBought, 1}},
        {{S::ItemBought, 1}, {S::Ask, 0}, {S::Ask, 1}, {S::LapsePasses, 0}, {S::AskAgain, 0}, {S::AnswerFailed, 1},
         {S::SameAnswerAgain, 0}, {S::AnswerPending, 0}},
        {{S::DiskFull, 0}, {S::ItemBought, 0}, {S::Restart, 0}, {S::ItemBought, 0}, {S::AskAgain, 0},
         {S::HistoryLate, 0}, {S::SameAnswerAgain, 1}},
        {{S::ItemBought, 2}, {S::HistorySilent, 0}, {S::Ask, 2}, {S::SameAnswerAgain, 2}, {S::DiskFull, 0},
         {S::AnswerOwnedNamingNothing, 2}, {S::Restart, 0}},
        {{S::Ask, 2}, {S::ItemBought, 0}, {S::AskAgain, 0}, {S::SameAnswerAgain, 1}, {S::Restart, 0}},
        {{S::Restart, 0}, {S::HistorySilent, 0}, {S::Ask, 0}, {S::LapsePasses, 0}, {S::Ask, 2},
         {S::HistoryThisReceipt, 2}, {S::AnswerBought, 0}},
        {{S::DiskFull, 0}, {S::HistoryOtherProduct, 2}, {S::AnswerBoughtThenRestart, 0}, {S::Ask, 2},
         {S::HistoryEarlierReceipt, 0}, {S::Ask, 2}, {S::AnswerBoughtThenRestart, 1}},
        {{S::HistoryLost, 0}, {S::AskAgain, 0}, {S::HistoryOtherProduct, 0}, {S::LapsePasses, 0}, {S::Ask, 1},
         {S::AnswerOwned, 1}, {S::AnswerCancelled, 1}},
        {{S::HistorySilent, 0}, {S::AskAgain, 0}, {S::HistoryOtherProduct, 2}, {S::AnswerBoughtSharedReceipt, 0},
         {S::Ask, 1}, {S::SameAnswerAgain, 2}, {S::AnswerOwned, 2}},
        {{S::PaidUpToTheBound, 2}, {S::DiskFull, 0}, {S::ItemBought, 2}, {S::HistorySilent, 0}, {S::ItemBought, 2}},
    };
    for (const std::vector<PurchaseEvent>& sequence : sample) {
        LedgerWalk walk;
        SCOPED_TRACE(walk.platform.Describe(sequence));
        for (const PurchaseEvent& event : sequence)
            ASSERT_EQ(walk.host.Play(event), "") << walk.platform.Describe(event) << m_system.DebugOutput().Text();
        EXPECT_EQ(walk.host.Settle(), "") << m_system.DebugOutput().Text();
    }
}

}  // namespace
