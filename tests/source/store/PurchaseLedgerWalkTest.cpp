// Seeded random walks of the platform's words over three products through the purchase ledger and
// its smallest host (PurchaseLedgerHost.h), each step checked against the platform model: what each
// screen is told, which orders are made (one per payment told, naming its product, none unpaid),
// when buying is refused, and what the saved ledger holds after a restart, also one through a run of
// the earlier version (EarlierPurchaseSave.h) and once the ledger is filled past its size or to its
// bound. A failing walk is shrunk and printed with the run's seed.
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

// The events a walk draws from, each as often as its weight says: asks and the platform's words on
// them come more often than restarts and world changes, as in play, and the fills of the ledger, a
// few hundred purchases each, once in a few thousand steps. One draw a step, from a list made
// once (a generator made anew each step costs a walk more than its run).
const std::vector<PurchaseEvent>& WalkEvents()
{
    using S = PurchaseStep;
    static const std::vector<PurchaseEvent> events = testsupport::WeightedEvents(
        {{S::Ask, 384},          {S::AnswerBought, 288},       {S::SameAnswerAgain, 192},      {S::AnswerOwned, 192},
         {S::AnswerPending, 192}, {S::AnswerFailed, 192},      {S::AnswerCancelled, 96},       {S::ItemBought, 192},
         {S::ItemCancelled, 96}, {S::HistoryThisReceipt, 192}, {S::HistoryEarlierReceipt, 96}, {S::HistoryOtherProduct, 96},
         {S::Restart, 96},       {S::LapsePasses, 192},        {S::WorldChange, 96},           {S::Reconnect, 96},
         {S::HistoryLate, 192},  {S::HistoryLost, 192},
         {S::AnswerBoughtThenRestart, 96}, {S::AnswerBoughtSharedReceipt, 96},
         {S::DiskFull, 48}, {S::HistorySilent, 96}, {S::AskAgain, 192},
         {S::DeclinedPastTheBound, 1}, {S::PaidUpToTheBound, 1}},
        3);
    return events;
}

class LedgerStep : public testsupport::ClientStep<NoModel, LedgerWalk> {
public:
    PurchaseEvent event = *Event();

    void show(std::ostream& os) const override
    {
        os << testsupport::PurchasePlatformModel(WalkProducts()).Describe(event);
    }

private:
    // Drawn alike at every size (an integer range would keep to the list's first events while the
    // walks are short).
    static const rc::Gen<PurchaseEvent>& Event()
    {
        static const rc::Gen<PurchaseEvent> event = rc::gen::elementOf(WalkEvents());
        return event;
    }
    std::string Kind() const override { return testsupport::PurchaseStepName(event.step); }
    void Act(LedgerWalk& walk) const override { walk.fault = walk.host.Play(event); }
};

class PurchaseLedgerWalkTest : public testsupport::HeadlessTest {};

TEST_F(PurchaseLedgerWalkTest, EveryWalkOrdersEachPaymentOnceAndTellsEachScreenOnlyItsOwnWord)
{
    // Under AddressSanitizer a fifth of them, as the optimised build walks them all.
    const testsupport::WalkLimits limits{
        .walks = 100000, .maxSteps = 12, .kinds = testsupport::PurchaseStepNames(), .sanitizedShare = 5};
    testsupport::CheckWalks(limits, [] {
        LedgerWalk walk;
        rc::state::check(NoModel{}, walk, rc::state::gen::execOneOfWithArgs<LedgerStep>());
        // Nothing waits for good: once the platform answers all it will, every payment told is ordered.
        if (const std::string fault = walk.host.Settle(); !fault.empty())
            RC_FAIL(fault);
    });
}

// The shortest walks that once failed, each on a host of its own. Payments lost: a finish of the
// product before its screen recorded the order, then a restart; one receipt text for two products, said
// again while the first is kept and settled by a list asked for before the second; and settled by a
// partial list's entry of the other product; a payment the history hands to its screen, then a restart
// before the order (the platform names it again only when the history is asked); an item state's
// payment told while a list was awaited, given another sale's receipt by an entry of a list asked
// before it. Payments ordered twice: a lapsed purchase paid by an item state while a list asked before
// it was awaited, which that list did not name, said again; and an item state's payment told while a
// list was awaited, given another sale's receipt by a partial list's entry, said again. Screens kept
// waiting or told another's word: a purchase paid by a sale's history entry whose own word came after
// (an item state bought, a cancel, a failure, or a bought or already-owned answer while no other
// purchase waits) before the next purchase's word; a kept item state settled by an entry of a list that never ended, then said again to a new purchase's screen; an
// already-owned answer naming another product's order's receipt while only a purchase of a third
// product waits (one receipt text may pay for two products); an already-owned answer and a bought one
// with one receipt text, which a list then names for two products (either word may be either's), then
// an ask. And the model's own faults: after a restart with a list owed, the first list's end is the
// earlier run's to the client; an item state said again before a partial list leaves a new purchase's
// item state unsure; a sale listed late may be taken for a purchase whose failure the client could not
// tell from another's; a bought answer with a receipt text the client was told for another product's
// payment may be that answer said again. And since: a payment the full ledger left in a list, finished
// with its product's entries of a list asked before it that came after; an already-owned answer dropped
// by the end of a list answered twice, then named by the history; a list owed before a run of the
// earlier version taken as ended by a late list's end after it; the purchase a screen watches
// forgotten past the ledger's size, its screen never told; a payment's finish dropped by a run of the
// earlier version, so that the item state of a purchase of its product after it (left open by that
// version, or asked on its screen) was kept as that payment's said again; a screen told its purchase
// is being checked after a failure that may have been its word lapsed it, left waiting with nothing to
// come; a list asked before more payments were finished and forgotten than the ledger remembers, which
// came after a restart and named the oldest. And the model's: the end of a list while whose entries
// were read the history was asked again is, to the client, the end of the list being read, which
// settles nothing it does not name.
TEST_F(PurchaseLedgerWalkTest, ASampleOfWalksOrdersEachPaymentOnce)
{
    using S = PurchaseStep;
    const std::vector<std::vector<PurchaseEvent>> sample = {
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
    };
    for (const std::vector<PurchaseEvent>& sequence : sample) {
        LedgerWalk walk;
        SCOPED_TRACE(walk.platform.Describe(sequence));
        for (const PurchaseEvent& event : sequence)
            ASSERT_EQ(walk.host.Play(event), "") << walk.platform.Describe(event);
        EXPECT_EQ(walk.host.Settle(), "");
    }
}

}  // namespace
