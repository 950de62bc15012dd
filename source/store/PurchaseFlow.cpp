// The purchase flow's purchases, the platform's words on them, the screen that watches one and the
// frame's clock; see PurchaseFlow.h. The history's asks and lists are in PurchaseFlowHistory.cpp.
#include "source/store/PurchaseFlow.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kOutcomeFlagged = 1;

constexpr uint32_t kUnexpectedPurchased = 2;
constexpr uint32_t kUnexpectedHistoryEntry = 3;
constexpr uint32_t kUnexpectedCancelled = 4;

}  // namespace

int32_t PurchaseFlow::WholeNumber(float value) { return TruncateToInt(value); }

uint32_t PurchaseFlow::Ask(const std::string& productId)
{
    const uint32_t purchase = m_ledger.Ask(productId, Now());
    if (purchase == 0)
        return 0;
    m_productId = productId;
    KeepLedger(true);
    return purchase;
}

void PurchaseFlow::SendPurchase(const std::string& extra)
{
    m_sentAt = Now();
    m_fakeReplyArmed = true;
    m_port.RequestPurchase(m_productId, extra);
}

bool PurchaseFlow::BeginOrder(uint32_t purchase)
{
    const bool toOrder = m_ledger.OnScreenOrders(purchase, Now());
    // The order's own saving writes the ledger with it (before the platform hears of the finish).
    KeepLedger(false);
    FinishOnceOrdered();
    return toOrder;
}

void PurchaseFlow::OnScreenGone(uint32_t purchase, bool storeAnswers)
{
    if (!Watches(purchase))
        return;
    // Nobody is left to tell of a failure.
    m_fakeReplyArmed = false;
    CarryOut(m_ledger.OnScreenGone(purchase, storeAnswers, Now()));
    FinishOnceOrdered();
}

void PurchaseFlow::FinishOnceOrdered()
{
    if (const std::string productId = m_ledger.TakeFinishOnceOrdered(); !productId.empty())
        m_port.RequestFinish(productId);
}

void PurchaseFlow::ReadBack(VariantDB& settings)
{
    m_ledger.ReadBack(settings, Now());
    m_fakeReplyArmed = false;
    m_productId.clear();
    m_historyAwaited = false;
    m_historyWaitMs = kHistoryWaitMs;
    m_checkedAtLapse = 0;
    m_checkedAskedFor.clear();
    KeepLedger(false);
}

void PurchaseFlow::OnClock()
{
    const uint32_t now = Now();
    if (m_ledger.OnClock(now))
        KeepLedger(true);
    // A purchase being checked that is lapsed unsettled once its time is up: its screen closes, and the
    // outcome is told later. Told so once, also where a failure that may have been its word lapsed it
    // before (its screen, told it is being checked, would otherwise wait on with nothing to come).
    const PurchaseLedger::Record* watched = m_ledger.Find(m_ledger.Watched());
    if (watched && watched->state == PurchaseState::Lapsed && now - watched->askedAt >= PurchaseLedger::kLapseMs &&
        watched->checking && std::exchange(m_checkedAtLapse, watched->id) != watched->id)
        m_port.TellScreen(watched->id, PurchaseResult::Checking, {}, false);
    AskHistoryIfWanted();
    FinishListed();
    if (!m_fakeReplyArmed || now - m_sentAt <= kFakeReplyDelayMs)
        return;
    LogMessage("Doing fake reply");
    m_fakeReplyArmed = false;
    // The reply names the purchase it stands in for, so that it is never taken for the platform's word.
    m_port.PostFailureReply(m_ledger.Watched());
}

PurchaseDecisions PurchaseFlow::OnPurchaseResult(float outcomeNumber, float detailNumber, const std::string& text,
                                                 uint32_t forPurchase)
{
    const int32_t outcome = WholeNumber(outcomeNumber);
    if (outcome == kFakeReplyOutcome && text == kFakeReplyText && forPurchase != 0) {
        const PurchaseDecisions decisions = m_ledger.OnFailureReply(forPurchase, text, Now());
        CarryOut(decisions);
        return decisions;
    }
    const PurchaseResult result = PurchaseResultOf(outcome, WholeNumber(detailNumber));
    const PurchaseDecisions decisions = m_ledger.OnResult(result, text, m_port.OrderHasReceipt(text), Now());
    const bool flagged =
        outcome == kOutcomeFlagged &&
        std::any_of(decisions.begin(), decisions.end(), [](const PurchaseDecision& d) { return d.toScreen; });
    CarryOut(decisions, flagged);
    return decisions;
}

PurchaseDecisions PurchaseFlow::OnItemState(float stateNumber, const std::string& productId)
{
    const int32_t state = WholeNumber(stateNumber);
    if (state == kStateEndOfList) {
        LogMessage("END_OF_LIST while getting an item update state?");
        return {};
    }
    if (state == kStateRefunded)
        LogMessage("Got item refund message. item: %s", productId.c_str());
    const PurchaseDecisions decisions = m_ledger.OnItemState(state, productId, Now());
    CarryOut(decisions);
    return decisions;
}

void PurchaseFlow::CarryOut(const PurchaseDecisions& decisions, bool flagged)
{
    const auto orders = [](const PurchaseDecision& d) { return !d.toScreen && OrdersWithoutScreen(d.action); };
    // An order's own saving writes the ledger with it, so the ledger is written first.
    KeepLedger(std::none_of(decisions.begin(), decisions.end(), orders));
    for (const PurchaseDecision& decision : decisions) {
        if (decision.toScreen) {
            // A word came: the failure reply would only overwrite it.
            m_fakeReplyArmed = false;
            m_port.TellScreen(decision.record, decision.told, decision.reply, flagged);
        }
        if (orders(decision))
            m_port.EmitUnexpectedPurchase(decision.byHistory ? kUnexpectedHistoryEntry : kUnexpectedPurchased,
                                          decision.productId, decision.receipt);
        else if (decision.action == PurchaseAction::ReportCancel)
            m_port.EmitUnexpectedPurchase(kUnexpectedCancelled, decision.productId, {});
    }
    TellScreenIfChecking(decisions);
    TellCheckedOutcomes();
    AskHistoryIfWanted();
}

void PurchaseFlow::TellScreenIfChecking(const PurchaseDecisions& decisions)
{
    const uint32_t watched = m_ledger.Watched();
    const bool kept = std::any_of(decisions.begin(), decisions.end(),
                                  [](const PurchaseDecision& d) { return d.action == PurchaseAction::KeepWord; });
    if (!kept || watched == 0 || m_port.ScreenHasUnreadWord() || !m_ledger.WatchedMayTakeKeptWord())
        return;
    // Its word may be the one kept: no failure is faked over it, and the player is told the outcome.
    m_fakeReplyArmed = false;
    m_ledger.TellsChecking(watched);
    // Kept in save.dat at once, so that a restart still tells the outcome.
    KeepLedger(true);
    m_port.TellScreen(watched, PurchaseResult::Checking, {}, false);
}

void PurchaseFlow::TellCheckedOutcomes()
{
    // The ledger keeps each purchase told it is being checked until it is settled and told here.
    const std::vector<PurchaseLedger::CheckedOutcome> outcomes = m_ledger.TakeCheckedOutcomes();
    for (const PurchaseLedger::CheckedOutcome& checked : outcomes) {
        m_checkedAskedFor.erase(checked.record);
        if (checked.toldOnScreen)
            continue;
        m_port.TellPlayer(checked.paid ? "`oThe store confirmed your purchase of " + checked.productId +
                                             ": its gems are on their way.``"
                                       : "`oThe store says your purchase of " + checked.productId + " was not paid.``");
    }
    // The word given is kept no longer than it is owed.
    if (!outcomes.empty())
        KeepLedger(true);
}
