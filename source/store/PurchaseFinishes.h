// Which products the purchase flow asks the platform to finish after the purchase history's entries,
// and when. The platform finishes every payment of a product any of its lists showed, at once, so a
// product listed is finished only once its list has ended (an end that answers an ask of this run): a
// list read only in part may leave out a payment of the product an earlier run was told and could not
// save, which a finish would drop unordered. Not while a listed payment of it the ledger did not take is
// unfinished (that payment would be finished unordered), and not while its screen is still to order a
// payment an entry handed to it (a restart before the order would leave it unordered): that one is
// finished once ordered, or once its screen goes. A payment not taken holds its product until an entry
// of it is taken, or until the end of a list asked after it was seen names it no more (it is no longer
// the platform's to finish); a word of a payment the ledger could not take (an item state or result left
// at its bound) holds its product (every product, where it names none) until a list asked after it has
// ended. At most kMaxUntaken payments not taken are kept apart; past them no product
// is finished until a list asked since has ended. A finish asked for beside the entries (the purchase
// screen's, at a list's end) is held alike, and goes out once nothing holds its product. The purchase
// ledger is its one keeper: it feeds the entries it decided on, with its count of this run's asks, and
// the asks the lists' ends answer. Game thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class PurchaseFinishes {
public:
    static constexpr size_t kMaxUntaken = 512;

    // A history entry of `productId` with `receipt` the ledger decided on, after `asks` asks of this run:
    // whether it took the payment, and whether the screen watching its purchase is to order it.
    void OnEntry(const std::string& productId, const std::string& receipt, bool taken, bool leftToScreen,
                 int64_t asks);
    // A word of a payment of `productId` (an item state, or a result naming no product, `productId`
    // empty) the ledger could not take, after `asks` asks of this run: left for the platform to tell
    // again, it holds its product's finish (every product's, where it names none) until a list asked
    // after it has ended. A list already on its way may name that payment, which a finish sent before
    // the client reads it would drop unordered; a list asked after it names it, taken or held as any
    // entry, or it is no longer the platform's to finish.
    void OnWordLeft(const std::string& productId, int64_t asks);
    // A finish of `productId` asked for beside the history's entries: it goes out with the products to
    // finish once nothing holds its product (the platform would finish a held payment with it).
    void OnFinishAsked(const std::string& productId);
    // The products to finish now, each once: those whose list has ended and that nothing holds, and the
    // finishes asked for that nothing holds any more.
    std::vector<std::string> TakeListed();
    // The end of the list that answers this run's ask `ask` (counted from 1; 0 where it answers none):
    // the products it listed may be finished, and a payment not taken that was seen before that ask and
    // that the list did not name is no longer the platform's to finish.
    void OnListEnd(int64_t ask);
    // The screen ordered the payment an entry left to it, or went: its product is finished with the
    // others its list listed.
    void OnceOrdered();

private:
    struct Untaken {
        std::string productId;
        std::string receipt;
        // The asks of this run before it was seen.
        int64_t seenAfter = 0;
        // Named again by the list being read.
        bool namedAgain = false;
        // Not an entry but a word left untaken (OnWordLeft): no entry names it again.
        bool word = false;
    };

    // Whether a payment of `productId` is kept unfinished: one not taken, or one its screen is to order.
    bool Holds(const std::string& productId) const;

    // The products listed whose list has not ended, and those whose list has.
    std::set<std::string> m_listed;
    std::set<std::string> m_ended;
    std::set<std::string> m_asked;
    std::vector<Untaken> m_untaken;
    // More payments were not taken than kMaxUntaken, after this run's ask m_holdAllAfter: every product
    // is held unfinished until a list asked since has ended.
    bool m_holdAll = false;
    int64_t m_holdAllAfter = 0;
    // The product of the payment its screen is to order, and whether its list has ended.
    std::string m_onceOrdered;
    bool m_onceOrderedListEnded = false;
};
