// The purchase flow's history: its asks and the deadline of an awaited list, its entries and list ends,
// and the products finished at the platform after them; see PurchaseFlow.h.
#include "source/store/PurchaseFlow.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

HistoryEntryDecision PurchaseFlow::OnHistoryAnswer(float stateNumber, const std::string& entry)
{
    const int32_t state = WholeNumber(stateNumber);
    if (state == kStateEndOfList) {
        OnListEnd();
        return {};
    }
    if (state == kStateCancelled || state == kStateRefunded) {
        LogMessage("Got canceled or refunded (%d) when asking about previous purchases.  That's weird.", state);
        return {};
    }
    // An entry names a payment the platform has not finished: the ledger decides.
    if (state != kStatePurchased)
        return {};
    const auto [productId, receipt] = ReadHistoryEntry(entry);
    HistoryEntryDecision decided = m_ledger.OnHistoryEntry(productId, receipt, m_port.OrderHasReceipt(receipt), Now());
    CarryOut(decided.decisions);
    if (!decided.taken)
        LogMessage("The purchase history's %s is not taken; it is left unfinished for the store to list again",
                   productId.c_str());
    return decided;
}

PurchaseFlow::HistoryEntry PurchaseFlow::ReadHistoryEntry(const std::string& text)
{
    const size_t bar = text.find('|');
    if (bar == std::string::npos)
        return {text, {}};
    HistoryEntry entry{text.substr(0, bar), text};
    const std::string marker = entry.productId + "|";
    for (size_t at = entry.receipt.find(marker); at != std::string::npos; at = entry.receipt.find(marker, at))
        entry.receipt.erase(at, marker.size());
    return entry;
}

void PurchaseFlow::OnListEnd()
{
    // The list's last entries are finished as a frame's are, before its end settles what it names no more.
    FinishListed();
    // The platform answers: an ask still owed (one it may have dropped) is waited for anew from now.
    if (m_ledger.AwaitsList()) {
        m_historyAskedAt = Now();
        m_historyWaitMs = kHistoryWaitMs;
    }
    const PurchaseDecisions decisions = m_ledger.OnHistoryEnd(Now());
    // Asked for with this read, it waits while a listed payment of its product is held unfinished: the
    // platform would finish that payment with it, unordered.
    if (!m_itemToFinish.empty()) {
        m_ledger.AskFinish(std::exchange(m_itemToFinish, {}));
        FinishListed();
    }
    CarryOut(decisions);
}

void PurchaseFlow::FinishListed()
{
    // Not while the ledger's last words are off the disk: a restart would find the payment finished and
    // its record gone.
    if (m_writeOwed)
        return;
    for (const std::string& productId : m_ledger.TakeProductsToFinish())
        m_port.RequestFinish(productId);
}

void PurchaseFlow::AskHistory()
{
    LogMessage("Syncing purchases...");
    m_ledger.OnHistoryAsked();
    m_historyAskedAt = Now();
    // The list now owed goes into save.dat before the request goes out: the next start owes one.
    WriteLedger();
    m_port.RequestHistory();
}

void PurchaseFlow::AskHistoryAndFinish(const std::string& productId)
{
    m_itemToFinish = productId;
    AskHistory();
}

void PurchaseFlow::AskHistoryIfWanted()
{
    if (m_ledger.AwaitsList()) {
        if (m_ledger.WantsHistory())
            AskHistoryAgain("something new waits for it");
        else if (m_ledger.WaitsForList() && Now() - m_historyAskedAt > m_historyWaitMs)
            AskHistoryAgain("its list did not come in time");
        return;
    }
    if (m_ledger.WantsHistory()) {
        m_historyWaitMs = kHistoryWaitMs;
        m_relistWaitMs = kHistoryWaitMs;
        AskHistory();
    } else if (m_ledger.WantsHistoryLater() && Now() - m_historyAskedAt > m_relistWaitMs) {
        // A finished payment listed again: the platform may not have taken the finish yet, or ignores it.
        LogMessage("The purchase history is asked again: a payment finished is still listed (waited %u ms)",
                   Now() - m_historyAskedAt);
        m_relistWaitMs = std::min(2 * m_relistWaitMs, kMaxHistoryWaitMs);
        AskHistory();
    }
}

void PurchaseFlow::AskHistoryAgain(const char* why)
{
    LogMessage("The purchase history is asked again: %s (waited %u ms)", why, Now() - m_historyAskedAt);
    m_historyWaitMs = std::min(2 * m_historyWaitMs, kMaxHistoryWaitMs);
    AskHistory();
}

void PurchaseFlow::OnWorldEntered()
{
    if (m_ledger.WaitsForList())
        AskHistoryAgain("a world was entered");
}
