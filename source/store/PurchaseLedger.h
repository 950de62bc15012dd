// The purchase ledger: one record per real-money purchase, from the moment the platform's store is
// asked for it (or reports one it was never asked for) to its order for the game server, so that
// every purchase the platform takes money for becomes exactly one order naming its product. The
// platform's answers are ambiguous on their own: a purchase result names no product, an item state
// no receipt, and either may come twice, late, or after the other. So each answer is matched to the
// record it belongs to (by receipt, by product, or as the one purchase waiting), and one table
// (kPurchaseRules in PurchaseLedger.cpp) says what each input does to a record in each state; one
// function moves a record and logs the move. One purchase at a time waits for its answer, and for
// at most kLapseMs: then it lapses, buying is free again, and a late word still orders it under its
// product. The records are kept as one saved variable (kSavedLedgerVar), read back at start; a
// settled record ages out once the ledger holds kMaxRecords. The ledger decides; its owner (the
// purchase manager) tells the screen and raises the unexpected purchases. Game thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class VariantDB;

// The result codes the purchase menu reads.
enum class PurchaseResult : int32_t {
    None = 0,
    Failed = 1,
    Purchased = 2,
    AlreadyOwned = 3,
    Pending = 5,
};

enum class PurchaseState : uint8_t {
    // The platform was asked; no word has come.
    Asked,
    // The platform holds it (its answer said pending); its final word is to come.
    Pending,
    // Paid, told by its result (its receipt known); the screen watching it is to record its order.
    Bought,
    // Paid, told by its item state (no receipt); the screen watching it is to record its order.
    BoughtByItemState,
    // Paid and ordered.
    Ordered,
    // Paid and ordered from its item state; its result, with the receipt, may still come.
    OrderedByItemState,
    // Its result carried the receipt of an earlier order: nothing new was paid.
    Owned,
    // Refused, cancelled or failed: nothing was paid.
    Declined,
    // No word came within kLapseMs: it no longer holds buying up, and a late word still orders it.
    Lapsed,
};

// What the platform, the screen or the clock says of a purchase.
enum class PurchaseInput : uint8_t {
    // A result, bought or already owned, whose receipt no order of this client carries.
    Bought,
    // A result, bought or already owned, whose receipt an order of this client carries.
    BoughtAgain,
    PendingResult,
    FailedResult,
    // The manager's own failure reply: no answer came in time to tell the screen.
    FailureReply,
    ItemBought,
    // An item state: cancelled or refunded.
    ItemCancelled,
    // A purchase-history entry whose receipt no order of this client carries.
    HistoryEntry,
    // The screen watching a bought purchase records its order.
    ScreenOrders,
    ScreenGone,
    // The screen went where the platform's store answers no purchase: nothing can still come.
    ScreenGoneNoStore,
    LapseBound,
};

enum class PurchaseAction : uint8_t {
    // Nothing changes: a word said again, or a word for no purchase that needs one.
    Ignore,
    // It is pending; its screen is told so.
    TellPending,
    // Paid: its screen records the order, or, with no screen, it is ordered as an unexpected purchase.
    SettleBought,
    SettleBoughtByItemState,
    // Its screen is told the result, but the order exists already.
    SettleOwned,
    // The receipt of a purchase ordered from its item state: no second order.
    AttachReceipt,
    // Nothing paid; its screen is told it failed.
    Decline,
    // Its screen is told it failed; the purchase still waits for its answer.
    TellFailure,
    // The screen records the order.
    Order,
    // The screen went with the result unread: ordered as an unexpected purchase.
    OrderUnread,
    Lapse,
    // Paid for no purchase of this client: ordered as an unexpected purchase, and recorded so that the
    // same word again orders nothing.
    OrderNew,
    OrderNewByItemState,
    // A cancel for no purchase of this client: reported, nothing ordered.
    ReportCancel,
};

// What the ledger decided for one input.
struct PurchaseDecision {
    PurchaseAction action = PurchaseAction::Ignore;
    // The record concerned, 0 for none.
    uint32_t record = 0;
    // Its product; empty when no product is known.
    std::string productId;
    // The receipt to order it with.
    std::string receipt;
    // The screen watching the purchase is to be told.
    bool toScreen = false;
};

class PurchaseLedger {
public:
    // How long one purchase may hold buying up without a word from the platform.
    static constexpr uint32_t kLapseMs = 60000;
    // Records kept; past this the oldest settled one ages out.
    static constexpr size_t kMaxRecords = 32;
    static constexpr const char* kSavedLedgerVar = "purchases";
    // The variable an earlier version kept the product of its open purchase in.
    static constexpr const char* kSavedOpenPurchaseVar = "openPurchase";

    struct Record {
        uint32_t id = 0;
        std::string productId;
        PurchaseState state = PurchaseState::Asked;
        // A fingerprint of its receipt, empty while none is known (or the receipt was empty).
        std::string receiptKey;
        // Its receipt, while its screen is still to order it.
        std::string receipt;
        uint32_t askedAt = 0;
        // When it was paid, or the start of the run for one paid before it.
        uint32_t paidAt = 0;
    };

    // A new purchase of `productId`, watched by the screen that asks: its record's id, or 0 (refused,
    // with a log line) while another purchase waits for its word.
    uint32_t Ask(const std::string& productId, uint32_t now);
    // A purchase result and its text (the receipt). `orderHasReceipt` says whether a pending order
    // outside the ledger carries the receipt.
    PurchaseDecision OnResult(PurchaseResult result, const std::string& receipt, bool orderHasReceipt, uint32_t now);
    PurchaseDecision OnFailureReply(uint32_t record, uint32_t now);
    // An item state of `productId`: 0 purchased, 1 cancelled, 2 refunded (any other: ignored).
    PurchaseDecision OnItemState(int32_t state, const std::string& productId, uint32_t now);
    PurchaseDecision OnHistoryEntry(const std::string& productId, const std::string& receipt, bool orderHasReceipt,
                                    uint32_t now);
    // The screen records the order of bought purchase `record`: whether it is to make one.
    bool OnScreenOrders(uint32_t record, uint32_t now);
    // The screen watching `record` went: the decision (an unread bought result is to be ordered).
    PurchaseDecision OnScreenGone(uint32_t record, bool storeAnswers, uint32_t now);
    // Lapses a purchase that waited kLapseMs; true when one did.
    bool OnClock(uint32_t now);

    // The purchase the screen watches, 0 for none.
    uint32_t Watched() const { return m_watched; }
    // Whether a purchase waits for its word, so that no other may start.
    bool HoldsBuyingUp() const;
    const std::vector<Record>& Records() const { return m_records; }
    const Record* Find(uint32_t id) const;

    // The saved form: one line a record ("id|state|product|receipt fingerprint"). A purchase whose
    // order its screen had still to record is kept as asked, so that the platform's word on it, told
    // again after a restart, orders it.
    std::string Serialize() const;
    // Replaces the records with those of `settings` (kSavedLedgerVar, and the product an earlier
    // version left open); a damaged line is skipped with a log line. Nothing is watched; what waited
    // waits from `now`, and what was paid is no longer taken to be the one just paid.
    void ReadBack(VariantDB& settings, uint32_t now);

private:
    Record* FindRecord(uint32_t id);
    Record* Open();
    // The newest record in `states` (a mask of PurchaseState bits) that `matches`, or null.
    template <typename Matches> Record* Newest(uint32_t states, Matches matches);
    PurchaseDecision Decide(PurchaseInput input, Record* record, const std::string& productId,
                            const std::string& receipt, uint32_t now);
    Record& Add(const std::string& productId, PurchaseState state, uint32_t now);
    void Move(Record& record, PurchaseState to, const char* why);

    std::vector<Record> m_records;
    uint32_t m_watched = 0;
    uint32_t m_nextId = 1;
};

const char* PurchaseStateName(PurchaseState state);
// The result a purchase result's outcome and detail numbers give: 0 bought (pending with detail 5),
// 7 already owned, any other a failure.
PurchaseResult PurchaseResultOf(int32_t outcome, int32_t detail);
// Whether `action` orders the purchase as an unexpected one when no screen is told of it.
bool OrdersWithoutScreen(PurchaseAction action);
