// The purchase flow's history: its asks and the wait for an awaited list, its entries and list ends,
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
    // An entry names a payment the platform has not finished, whichever list brings it (one asked for
    // earlier may come after another's end): the ledger decides.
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
    const bool wasAwaited = m_historyAwaited;
    const PurchaseDecisions decisions = m_ledger.OnHistoryEnd(wasAwaited, Now());
    // The end of a list that was being read when the history was asked is not the asked list's, which is
    // still awaited (and asked again past its deadline).
    m_historyAwaited = wasAwaited && m_ledger.AwaitsList();
    if (!m_historyAwaited)
        m_historyWaitMs = kHistoryWaitMs;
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
    for (const std::string& productId : m_ledger.TakeProductsToFinish())
        m_port.RequestFinish(productId);
}

void PurchaseFlow::AskHistory(bool awaitList)
{
    LogMessage("Syncing purchases...");
    if (awaitList || m_historyAwaited) {
        m_ledger.OnHistoryAsked(!m_historyAwaited);
        m_historyAwaited = true;
        m_historyAskedAt = Now();
        // The list now owed goes into save.dat before the request goes out: after a restart its end may
        // still come, and must not be taken for the end of a list asked then.
        KeepLedger(true);
    }
    m_port.RequestHistory();
}

void PurchaseFlow::AskHistoryAndFinish(const std::string& productId)
{
    m_itemToFinish = productId;
    AskHistory(false);
}

void PurchaseFlow::AskHistoryIfWanted()
{
    if (m_historyAwaited) {
        if (m_ledger.WantsHistory())
            AskHistoryAgain("something new waits for it");
        else if (Now() - m_historyAskedAt > m_historyWaitMs)
            AskHistoryAgain("its list did not come in time");
        return;
    }
    if (m_ledger.WantsHistory())
        AskHistory(true);
    else
        AskHistoryForCheckedLapsed();
}

void PurchaseFlow::AskHistoryForCheckedLapsed()
{
    // A list asked before such a purchase lapsed says nothing of it, and none may be asked after: the
    // player would wait for ever for the outcome promised. Asked once a purchase, so that a list that
    // cannot settle it (it names a payment of its product some other purchase may own) is not asked
    // again and again.
    bool ask = false;
    for (const PurchaseLedger::Record& record : m_ledger.Records()) {
        if (record.checking && record.state == PurchaseState::Lapsed && record.id != m_ledger.Watched() &&
            m_checkedAskedFor.insert(record.id).second)
            ask = true;
    }
    if (!ask)
        return;
    LogMessage("The purchase history is asked for the outcome of a lapsed purchase told it is being checked");
    AskHistory(true);
}

void PurchaseFlow::AskHistoryAgain(const char* why)
{
    LogMessage("The purchase history is asked again: %s (waited %u ms)", why, Now() - m_historyAskedAt);
    m_historyWaitMs = std::min(2 * m_historyWaitMs, kMaxHistoryWaitMs);
    AskHistory(false);
}

void PurchaseFlow::OnWorldEntered()
{
    if (m_historyAwaited)
        AskHistoryAgain("a world was entered");
}
