// Which products the purchase manager asks the platform to finish after the purchase history's
// entries, and when. The platform finishes every listed payment of a product at once, so a product is
// finished once the entries of a frame (or the list) are read: not while an entry of it the ledger did
// not take is in the list (that payment would be finished unordered), and not while its screen is still
// to order a payment an entry handed to it (a restart before the order would leave it unordered). That
// one is finished once ordered, or once its screen goes. Game thread only.
#pragma once

#include <set>
#include <string>
#include <vector>

class PurchaseFinishes {
public:
    // A history entry of `productId` the ledger decided on: whether it took the payment, and whether
    // the screen watching its purchase is to order it.
    void OnEntry(const std::string& productId, bool taken, bool leftToScreen);
    // The products to finish now that the frame's (or the list's) entries are read, each once.
    std::vector<std::string> TakeListed();
    // The list ended: what it did not take no longer holds its product unfinished.
    void OnListEnd() { m_untaken.clear(); }
    // The product whose payment its screen was to order, once ordered or the screen went; empty for none.
    std::string TakeOnceOrdered();
    // The game starts afresh.
    void Clear();

private:
    std::set<std::string> m_listed;
    std::set<std::string> m_untaken;
    std::string m_onceOrdered;
};
