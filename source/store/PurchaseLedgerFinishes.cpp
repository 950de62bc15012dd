// The purchase ledger's part in finishing products at the platform: each history entry it decided on
// is noted with what it decided, so that the finishes wait on the ledger's own judgement of the
// history's asks and list ends; see PurchaseLedger.h and PurchaseFinishes.h.
#include "source/store/PurchaseLedger.h"

#include "source/store/IAPManager.h"

#include <algorithm>

namespace {

// A decision that tells the watching screen its purchase was bought: the screen records the order.
bool LeavesOrderToScreen(const PurchaseDecision& decision)
{
    return decision.toScreen &&
           (decision.told == PurchaseResult::Purchased || decision.told == PurchaseResult::AlreadyOwned);
}

}  // namespace

HistoryEntryDecision PurchaseLedger::OnHistoryEntry(const std::string& productId, const std::string& receipt,
                                                    bool orderHasReceipt, uint32_t now)
{
    HistoryEntryDecision entry = DecideHistoryEntry(productId, receipt, orderHasReceipt, now);
    if (!entry.taken && IAPManager::IsProductId(productId)) {
        // Left for the platform to list again: it holds its product unfinished, also past a restart.
        m_untakenHeld = true;
        m_untakenSinceAsk = true;
    }
    // A payment not taken is left for the platform to list again, as is one its screen is still to
    // order until it has; the platform finishes every listed payment of a product at once, so the
    // finish waits for the frame's last entry.
    const bool leftToScreen =
        entry.taken && std::any_of(entry.decisions.begin(), entry.decisions.end(), LeavesOrderToScreen);
    m_finishes.OnEntry(productId, receipt, entry.taken, leftToScreen);
    return entry;
}
