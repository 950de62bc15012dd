// The purchase flow's purchases, the platform's words on them, the screen that watches one, the
// frame's clock and the ledger's writes; see PurchaseFlow.h. The history's asks and lists are in
// PurchaseFlowHistory.cpp.
#include "source/store/PurchaseFlow.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/Log.h"

#include <algorithm>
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
    // A purchase goes to the platform only once its record is on disk: after a restart the waiting
    // record has the history asked, which names a payment the restart may have cut off. The player's
    // try, which the refusal asked for once the disk is freed, tries the owed write again at once.
    if (m_writeFailed && !WriteLedger()) {
        LogMessage("save.dat could not be written; %s is not bought until it can", productId.c_str());
        return 0;
    }
    const uint32_t purchase = m_ledger.Ask(productId, Now(), m_port.WallClockMs());
    if (purchase == 0)
        return 0;
    if (!WriteLedger()) {
        LogMessage("save.dat could not be written; purchase %u (%s) does not go to the store", purchase,
                   productId.c_str());
        m_ledger.Withdraw(purchase, Now());
        KeepLedger();
        return 0;
    }
    m_productId = productId;
    return purchase;
}

PurchaseRefusal PurchaseFlow::RefusalOfNewPurchase() const
{
    const PurchaseRefusal refusal = m_ledger.RefusalOfNewPurchase();
    return refusal == PurchaseRefusal::None && m_writeFailed ? PurchaseRefusal::NotSaved : refusal;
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
    KeepLedger();
    return toOrder;
}

void PurchaseFlow::OnScreenGone(uint32_t purchase, bool storeAnswers)
{
    if (!Watches(purchase))
        return;
    // Nobody is left to tell of a failure.
    m_fakeReplyArmed = false;
    CarryOut(m_ledger.OnScreenGone(purchase, storeAnswers, Now()));
}

void PurchaseFlow::ReadBack(VariantDB& settings, bool storeAnswers)
{
    m_ledger.ReadBack(settings, Now(), m_port.WallClockMs());
    m_fakeReplyArmed = false;
    m_productId.clear();
    m_itemToFinish.clear();
    m_historyWaitMs = kHistoryWaitMs;
    m_writtenText.clear();
    m_writeOwed = false;
    m_writeFailed = false;
    KeepLedger();
    if (!storeAnswers)
        CarryOut(m_ledger.OnStartWithoutStore(Now()));
}

void PurchaseFlow::OnClock()
{
    const uint32_t now = Now();
    // The clock changes the ledger only where it decides something (a lapse): a frame that decides nothing
    // has nothing to write.
    if (const PurchaseDecisions lapsed = m_ledger.OnClock(now); !lapsed.empty())
        CarryOut(lapsed);
    if (m_writeOwed && (!m_writeFailed || now - m_writeTriedAt >= kWriteRetryMs))
        WriteLedger();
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
    // The ledger goes to disk before a screen or the console hears what it decided; an order's own
    // saving writes the ledger with it.
    if (std::any_of(decisions.begin(), decisions.end(), orders))
        KeepLedger();
    else
        WriteLedger();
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
    TellCheckedOutcomes();
    AskHistoryIfWanted();
}

void PurchaseFlow::TellCheckedOutcomes()
{
    // The ledger keeps each purchase told it is being checked until it is settled and told here.
    const std::vector<PurchaseLedger::CheckedOutcome> outcomes = m_ledger.TakeCheckedOutcomes();
    for (const PurchaseLedger::CheckedOutcome& checked : outcomes) {
        if (checked.closesScreen)
            m_port.TellScreen(checked.record, PurchaseResult::Checking, {}, false);
        if (checked.toldOnScreen)
            continue;
        // Told it would hear once its purchase is settled, the player does, with nothing that may not be so:
        // whatever was paid is ordered (promise 1 of PurchaseLedger.h).
        if (checked.unknown) {
            LogMessage("Purchase %u (%s): settled, though its word may have been another purchase's, or the payment "
                       "taken for it another's; the player is told neither paid nor unpaid",
                       checked.record, checked.productId.c_str());
            m_port.TellPlayer("`oThe store has settled your purchase of " + checked.productId +
                              ": any gems it paid for are on their way.``");
            continue;
        }
        m_port.TellPlayer(checked.paid ? "`oThe store confirmed your purchase of " + checked.productId +
                                             ": its gems are on their way.``"
                                       : "`oThe store says your purchase of " + checked.productId + " was not paid.``");
    }
    // The word given is kept no longer than it is owed.
    if (!outcomes.empty())
        WriteLedger();
}

void PurchaseFlow::KeepLedger()
{
    const std::string text = m_ledger.Serialize();
    m_port.KeepLedger(text, false);
    m_writeOwed = m_writeOwed || text != m_writtenText;
}

bool PurchaseFlow::WriteLedger()
{
    std::string text = m_ledger.Serialize();
    if (!m_writeOwed && text == m_writtenText)
        return true;
    m_writeTriedAt = Now();
    m_writeFailed = !m_port.KeepLedger(text, true);
    if (m_writeFailed) {
        m_writeOwed = true;
        LogMessage("The purchase ledger could not be written to save.dat; it is tried again, and nothing is finished "
                   "at the store meanwhile");
        return false;
    }
    m_writeOwed = false;
    m_writtenText = std::move(text);
    return true;
}
