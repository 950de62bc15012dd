// Which products the purchase manager asks the platform to finish after the purchase history's
// entries, and when. The platform finishes every payment of a product any of its lists showed, at
// once, so a product is finished once the entries of a frame (or the list) are read: not while a
// listed payment of it the ledger did not take is unfinished (that payment would be finished
// unordered), and not while its screen is still to order a payment an entry handed to it (a restart
// before the order would leave it unordered). That one is finished once ordered, or once its screen
// goes. A payment not taken holds its product unfinished until an entry of it is taken, or until a
// complete list asked after it was seen names it no more (it is no longer the platform's to finish): a
// list asked before it, which may end later, does not name it and says nothing of it. At most
// kMaxUntaken payments not taken are kept apart; past them no product is finished until a complete
// list asked since ends. A finish asked for beside the entries (the purchase screen's, at a list's end)
// is held alike, and goes out once nothing holds its product. The purchase ledger is its one keeper:
// it feeds the entries it decided on, and the asks and list ends as it judges them
// (PurchaseLedger::OnHistoryAsked, OnHistoryEnd). Game thread only.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

class PurchaseFinishes {
public:
    static constexpr size_t kMaxUntaken = 512;

    // A history entry of `productId` with `receipt` the ledger decided on: whether it took the payment,
    // and whether the screen watching its purchase is to order it.
    void OnEntry(const std::string& productId, const std::string& receipt, bool taken, bool leftToScreen);
    // A finish of `productId` asked for beside the history's entries: it goes out with the products to
    // finish once nothing holds its product (the platform would finish a held payment with it).
    void OnFinishAsked(const std::string& productId);
    // The products to finish now that the frame's (or the list's) entries are read, and the finishes
    // asked for that nothing holds any more, each once.
    std::vector<std::string> TakeListed();
    // The history was asked for; `opensWait` for the first ask of a wait (as PurchaseLedger::OnHistoryAsked).
    void OnHistoryAsked(bool opensWait);
    // A list ended; `complete` when it is the awaited list's end (as PurchaseLedger::OnHistoryEnd).
    void OnListEnd(bool complete);
    // The product whose payment its screen was to order, once ordered or the screen went; empty for none.
    std::string TakeOnceOrdered();
    // The game starts afresh; `untakenBefore` where an earlier run may have left listed payments untaken
    // (PurchaseLedger::MayHoldUntakenEntries): then no product is finished until a list asked since has
    // ended.
    void Clear(bool untakenBefore = false);

private:
    struct Untaken {
        std::string productId;
        std::string receipt;
        // A wait for the history opened since it was seen: that wait's complete list would name it.
        bool askedSince = false;
        // Named again by a list read since then.
        bool namedAgain = false;
    };

    // Whether a payment of `productId` is kept unfinished: one not taken, or one its screen is to order.
    bool Holds(const std::string& productId) const;

    std::set<std::string> m_listed;
    std::set<std::string> m_asked;
    std::vector<Untaken> m_untaken;
    // More payments were not taken than kMaxUntaken: every product is held unfinished, and whether a
    // wait for the history opened since.
    bool m_holdAll = false;
    bool m_holdAllAskedSince = false;
    // Every product is held from the start (an earlier run left payments untaken), until a list asked
    // since has ended: it names again those still unfinished, which are then kept apart.
    bool m_holdFromStart = false;
    bool m_holdFromStartAskedSince = false;
    std::string m_onceOrdered;
};
