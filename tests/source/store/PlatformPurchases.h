// A platform store as the purchase tests play it, and what its words call for. It runs one purchase
// at a time: the newest one the client asked for, until that has its final word (a new purchase
// abandons one it never answered). A sequence's events become the platform's words (purchase results,
// item states, history entries) for that purchase, or, with none outstanding, the words a platform
// says again (the newest paid purchase's result or item state, an entry of its history); it keeps
// which purchases it took money for, so that a test can check the client's orders (one per payment,
// naming its product, none without one), its refusals (only while a purchase waits, and never past
// the lapse) and what each purchase's screen was told. Receipts are "receipt 1", "receipt 2", ...
#pragma once

#include "platform/store/IPurchaseStore.h"
#include "source/store/PurchaseLedger.h"

#include <cstdint>
#include <string>
#include <vector>

namespace purchasetest {

enum class Event : uint8_t {
    AskFirst,
    AskSecond,
    AnswerBought,
    AnswerOwned,
    AnswerFailed,
    AnswerCancelled,
    ItemBought,
    HistoryThisReceipt,
    HistoryEarlierReceipt,
    Restart,
    LapsePasses,
    WorldChange,
    Reconnect,
};

const char* EventName(Event event);
// Every sequence of `length` events drawn from `events`, in a fixed order.
std::vector<std::vector<Event>> AllSequences(const std::vector<Event>& events, size_t length);
std::string Describe(const std::vector<Event>& sequence);

// An order the client made, by the product it names and the receipt it carries.
struct Order {
    std::string productId;
    std::string receipt;
};

class PlatformPurchases {
public:
    // The products the client buys: the first and the second ("ask first", "ask second").
    PlatformPurchases(std::string first, std::string second);

    const std::string& ProductOf(Event ask) const { return ask == Event::AskSecond ? m_second : m_first; }
    // The client's purchase request for `productId` reached the platform.
    void Asked(const std::string& productId);
    // The platform's words for `event`; none for the client's own events.
    std::vector<platform::store::StoreAnswer> Words(Event event);
    // Time passed beyond the lapse bound, or the client restarted: what the platform pays from now on
    // was not just paid.
    void LapsePassed();
    void Restarted();

    // Whether the client should refuse a purchase now: one waits for its word, asked since the lapse.
    bool HoldsBuyingUp() const;
    // The last word on the newest purchase the client asked for, as its screen tells it; None before any.
    PurchaseResult WordOnNewest() const;
    // The purchases the platform took money for.
    size_t PaidCount() const;
    // Empty when `orders` are those the payments call for; else what is wrong.
    std::string CheckOrders(const std::vector<Order>& orders) const;

private:
    struct Purchase {
        std::string productId;
        std::string receipt;
        bool paid = false;
        // The client asked for it (not one the platform sold on its own).
        bool asked = false;
        bool final = false;
        bool lapsed = false;
        PurchaseResult word = PurchaseResult::None;
        // Paid since the last lapse or restart.
        bool justPaid = false;
        // Its receipt came with one of the platform's words.
        bool receiptTold = false;
    };

    Purchase* Outstanding();
    Purchase* NewestPaid(size_t skip = 0);
    // Its receipt, which the word about to be given tells.
    static const std::string& Tell(Purchase& purchase);
    std::string Pay(Purchase& purchase);

    std::string m_first;
    std::string m_second;
    std::vector<Purchase> m_purchases;
    int m_receipts = 0;
};

}  // namespace purchasetest
