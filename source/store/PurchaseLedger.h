// The purchase ledger: one record per real-money purchase, from the moment the platform's store is
// asked for it (or reports one it was never asked for) to its order for the game server, so that
// every purchase the platform takes money for becomes exactly one order naming its product. The
// platform's answers are ambiguous on their own: a purchase result names no product, an item state
// no receipt, either may come twice, late, or after the other, and one receipt text may stand for
// purchases of two products. So each answer is matched by what it carries (its receipt, its product)
// to the records that could take it, and only where exactly one can is it taken: one table
// (kPurchaseRules in PurchaseLedger.cpp) says what each input does to a record in each state, and
// one function moves a record and logs the move. Where several records could take a word (a waiting
// purchase and a lapsed one, two of one product, a receipt an order carries and a purchase of
// another product), the ledger does not choose: it keeps the word, as a record of its own and in
// save.dat (a result with its receipt, an item state with its product, a result with neither), and
// wants the platform's purchase history, whose entries name product and receipt, to settle it. A
// complete history (a list read to its end while one was awaited) settles what it does not name too:
// a kept word no entry names is dropped (the platform has finished that payment, or it was one said
// again; as one ask may be answered twice, an entry naming a dropped answer's receipt later is still
// that answer's payment, as it was said), a paid receipt it does not list is finished, and a lapsed purchase no entry paid ended
// unpaid and takes no later word. An entry with a receipt never seen, taken as the word of the one
// purchase of its product that waits, may be a sale made elsewhere: that purchase's own word may
// still come, so it still counts among the purchases a later word could be (and says so in save.dat)
// until a complete history lists no unfinished payment of its product. A purchase's screen hears
// only a word that is surely its own purchase's.
//
// One purchase at a time waits for its word, and for at most kLapseMs (pending or not): then it
// lapses, buying is free again, and its late word is still its own. A failure that could be its word
// or another's lapses it at once. Receipts are known again by a SHA-256 digest. The records are kept
// as one saved variable (kSavedLedgerVar), read back at start; a record that needs nothing an earlier
// version did not know is written in that version's form, with the 64-bit fingerprint it knew
// receipts by, and its digest beside it in a variable of its own (kSavedDigestsVar), so that an
// earlier version still knows every paid receipt it can hold. Past kMaxRecords the ledger forgets
// first what no later word can concern (declined and owned purchases, paid ones the history has
// finished, whose receipts it still remembers for a list asked before their finish), then the oldest
// lapsed purchase that was never paid (remembered as a count by product until a complete history
// names no payment of its product, so that its late word is still no one else's); a paid receipt the
// history has not finished, a waiting purchase, one whose player was told it is being checked and a kept
// word are never forgotten. At most kMaxRememberedPayments finished payments are remembered: past them one
// is forgotten only where no history list owed can name it, and meanwhile no new purchase starts (the
// refusal names that bound). The ledger decides; its owner (the purchase manager) tells the screen,
// raises the unexpected purchases and asks the platform for the history. Game thread only.
#pragma once

#include "source/store/PurchaseFinishes.h"

#include <cstdint>
#include <map>
#include <set>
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
    // Not the platform's: a word that may be the purchase's own is checked with the purchase history.
    Checking = 6,
};

// What refuses a new purchase.
enum class PurchaseRefusal : uint8_t {
    None,
    // Another purchase waits for its word.
    OneWaits,
    // The ledger holds kMaxHeldRecords it cannot forget until the purchase history settles them.
    LedgerFull,
    // The ledger remembers kMaxRememberedPayments finished payments it forgot, and a history list still
    // owed may name the oldest of them: forgetting one more paid purchase would lose one, and that list
    // would order it again. Buying is free again once the lists owed have ended.
    RememberedFull,
};

enum class PurchaseState : uint8_t {
    // The platform was asked; no word has come.
    Asked,
    // The platform holds it (its answer said pending); its final word is to come.
    Pending,
    // Paid, told with its receipt; the screen watching it is to record its order.
    Bought,
    // Paid, told without its receipt (an item state); the screen watching it is to record its order.
    BoughtByItemState,
    // Paid and ordered.
    Ordered,
    // Paid and ordered without its receipt, which a result or the history may still tell.
    OrderedByItemState,
    // Its answer named the receipt of an earlier order: nothing new was paid.
    Owned,
    // Refused, cancelled or failed: nothing was paid.
    Declined,
    // No word came within kLapseMs: it no longer holds buying up, and a late word is still its own.
    Lapsed,
    // Not a purchase but a word kept for the history to settle: a result whose receipt no single
    // record could take (its product unknown), an item state several purchases of its product could
    // take (its product known, no receipt), or a result without a receipt (neither known).
    Unsettled,
};

// What the platform, the screen or the clock says of the one record a word was matched to.
enum class PurchaseInput : uint8_t {
    // A result, bought or already owned, with a receipt no order carries.
    Bought,
    // An "already owned" result naming the receipt of an order of its product.
    Owned,
    PendingResult,
    FailedResult,
    // The manager's own failure reply: no answer came in time to tell the screen.
    FailureReply,
    ItemBought,
    // An item state: cancelled or refunded.
    ItemCancelled,
    // A purchase-history entry whose product and receipt no order carries.
    HistoryEntry,
    // The screen watching a bought purchase records its order.
    ScreenOrders,
    ScreenGone,
    // The screen went where the platform's store answers no purchase: nothing can still come.
    ScreenGoneNoStore,
    LapseBound,
    // A failure or cancel that could be the waiting purchase's or another's: it may be answered, so it
    // no longer holds buying up, and still takes its own word.
    UnsureFailure,
};

enum class PurchaseAction : uint8_t {
    // Nothing changes: a word said again, or a word for no purchase that needs one.
    Ignore,
    // It is pending; its screen is told so.
    TellPending,
    // Paid: its screen records the order, or, with no screen, it is ordered as an unexpected purchase.
    SettleBought,
    SettleBoughtByItemState,
    // Its screen is told it was owned; the order exists already.
    SettleOwned,
    // The receipt of a purchase paid without one: no second order.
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
    // A word no single record can take: kept, and the history wanted.
    KeepWord,
};

// What the ledger decided for one record.
struct PurchaseDecision {
    PurchaseAction action = PurchaseAction::Ignore;
    // The record concerned, 0 for none.
    uint32_t record = 0;
    // Its product; never empty for an action that orders.
    std::string productId;
    // The receipt to order it with.
    std::string receipt;
    // The screen watching the purchase is to be told `told`, with `reply` as the reply text.
    bool toScreen = false;
    PurchaseResult told = PurchaseResult::None;
    std::string reply;
    // Settled by a purchase-history entry (an unexpected purchase it orders is a history entry).
    bool byHistory = false;
};

using PurchaseDecisions = std::vector<PurchaseDecision>;

// What the ledger decided for a purchase-history entry, and whether it took the payment the entry
// names (ordered it, or knew its order): one it did not take is left for the platform to list again.
struct HistoryEntryDecision {
    PurchaseDecisions decisions;
    bool taken = false;
};

class PurchaseLedger {
public:
    // How long one purchase may hold buying up without its final word from the platform.
    static constexpr uint32_t kLapseMs = 60000;
    // Records kept; past this the ledger forgets what it can (see above).
    static constexpr size_t kMaxRecords = 64;
    // Records held at most, when none can be forgotten: past this no purchase starts and a new word is
    // left for the platform to tell again, with a log line naming the bound, and the history is wanted.
    static constexpr size_t kMaxHeldRecords = 2 * kMaxRecords;
    // The finished payments forgotten whose receipts are remembered: a list asked before their finish, which
    // still names them, may come as late as the platform holds it, and a client may have finished several
    // ledgers' worth of them by then. Past these, one is forgotten only where no list owed can name it.
    static constexpr size_t kMaxRememberedPayments = 4 * kMaxHeldRecords;
    // The longest receipt a kept word holds; a longer one is left for the platform to tell again.
    static constexpr size_t kMaxKeptReceiptBytes = 32768;
    static constexpr const char* kSavedLedgerVar = "purchases";
    // The SHA-256 digests of the receipts of records saved in the earlier version's form, which names
    // them by their 64-bit fingerprint: "id|fingerprint|digest" a line, and "finished|id|fingerprint" for
    // one the history finished. An earlier version never reads it, and leaves it as it was, so that what it
    // kept of those records is known again as it was after its run.
    static constexpr const char* kSavedDigestsVar = "purchaseDigests";
    // Whether a history list is owed and how many list ends may still come, as the ledger's own lines
    // say ("owed|<ends>"), in a variable an earlier version never reads, so that they outlast its run:
    // the ends of lists asked before it may still come after it, and settle nothing they do not name.
    static constexpr const char* kSavedListsOwedVar = "purchaseListsOwed";
    // The paid receipts the ledger knows, of its records and of the finished payments it remembers
    // ("product|digest" a line), and whether it left a history entry untaken ("untaken"), in a variable
    // an earlier version never reads, so that they outlast its run: it keeps fewer records, and none of
    // the payments remembered, while the platform may still list them (read only where it wrote last).
    static constexpr const char* kSavedPaidKnownVar = "purchasesPaidKnown";
    // The variable an earlier version kept the product of its open purchase in.
    static constexpr const char* kSavedOpenPurchaseVar = "openPurchase";

    struct Record {
        uint32_t id = 0;
        // Empty while not known (a kept word, or a purchase an earlier version saved without one).
        std::string productId;
        PurchaseState state = PurchaseState::Asked;
        // The digest of its receipt, empty while none is known (or the receipt was empty); a record read
        // back from an earlier version's line without its digest has that version's fingerprint here.
        std::string receiptKey;
        // The earlier version's fingerprint of its receipt, where this version saw the receipt (or read
        // the fingerprint back): what the earlier version's form of its line names it by.
        std::string earlierKey;
        // Its whole receipt: while its screen is still to order it, and for a kept word.
        std::string receipt;
        // A kept word's result: bought or already owned.
        PurchaseResult word = PurchaseResult::None;
        // Its word may have come as another purchase's of its product: its screen is never told (not
        // saved: after a restart no screen watches it).
        bool uncertain = false;
        // A kept word whose receipt text came with a bought and an already-owned result: where the text
        // pays two products, which result is whose is not known (not saved: after a restart no screen
        // watches a purchase it may settle).
        bool resultsDiffer = false;
        // The history listed it and it was finished: the platform tells it no more.
        bool finished = false;
        // Paid by a history entry taken for its word though the entry may be another payment of its
        // product (a sale made elsewhere, listed late): its own word may still come, so it stays among
        // the purchases a word could be until a complete history names no unfinished payment of its
        // product, or the history shows a result of its product that only it can have said.
        bool guessed = false;
        // There when the awaited history was asked for (paid and not finished, a kept word or a lapsed
        // purchase), and not settled by a list yet: a complete list settles it (not saved).
        bool awaitingListing = false;
        // Asked while a history list was owed (asked for, and no complete one come since, in this run or
        // an earlier one): that list may still come and name a sale of its product made elsewhere before
        // it, which looks like its payment (not saved: a record read back is so while a list is owed).
        bool askedWhileListOwed = false;
        // Its screen was told it is being checked with the history: it is not forgotten until its outcome
        // is told (TakeCheckedOutcomes), also after a restart (saved).
        bool checking = false;
        uint32_t askedAt = 0;
    };

    // A new purchase of `productId`, watched by the screen that asks: its record's id, or 0 (refused,
    // with a log line) while another purchase waits for its word or the ledger is full.
    uint32_t Ask(const std::string& productId, uint32_t now);
    // What would refuse a new purchase now.
    PurchaseRefusal RefusalOfNewPurchase() const;
    // A purchase result and its text (the receipt). `orderHasReceipt` says whether a pending order
    // outside the ledger carries the receipt.
    PurchaseDecisions OnResult(PurchaseResult result, const std::string& receipt, bool orderHasReceipt, uint32_t now);
    PurchaseDecisions OnFailureReply(uint32_t record, const std::string& reply, uint32_t now);
    // An item state of `productId`: 0 purchased, 1 cancelled, 2 refunded (any other: ignored).
    PurchaseDecisions OnItemState(int32_t state, const std::string& productId, uint32_t now);
    // Also notes which product the entry leaves to finish at the platform, and when (see TakeProductsToFinish).
    HistoryEntryDecision OnHistoryEntry(const std::string& productId, const std::string& receipt, bool orderHasReceipt,
                                        uint32_t now);
    // The end of a history list; `complete` when it ends a list that was awaited, so that what it did
    // not name is settled too (see above). The end of a list that was being read when the history was
    // asked is that list's, not the asked one's, as is the end of a list an earlier run asked for
    // while ends of those may still come: the asked list is still awaited (AwaitsList).
    PurchaseDecisions OnHistoryEnd(bool complete, uint32_t now);
    // The history was asked of the platform: what is wanted of it is on its way. `opensWait` for the
    // first ask of a wait (not an ask again while a list is awaited).
    void OnHistoryAsked(bool opensWait);
    // Whether a history list asked for has not ended yet.
    bool AwaitsList() const { return m_listAwaited; }
    // The screen records the order of bought purchase `record`: whether it is to make one.
    bool OnScreenOrders(uint32_t record, uint32_t now);
    // The screen watching `record` went: the decision (an unread bought result is to be ordered).
    PurchaseDecisions OnScreenGone(uint32_t record, bool storeAnswers, uint32_t now);
    // Lapses a purchase that waited kLapseMs; true when one did.
    bool OnClock(uint32_t now);

    // Which products the history's entries leave to finish at the platform, and when (PurchaseFinishes.h),
    // kept here as the ledger judges the history's asks and list ends, so that what holds a payment
    // unfinished waits for the list the ledger takes as complete and for no other. The products to finish
    // now that the frame's (or the list's) entries are read; the one whose payment its screen was to
    // order, once ordered or the screen went (empty for none); a finish asked for beside the entries,
    // which goes out with the products to finish once nothing holds its product.
    std::vector<std::string> TakeProductsToFinish() { return m_finishes.TakeListed(); }
    std::string TakeFinishOnceOrdered() { return m_finishes.TakeOnceOrdered(); }
    void AskFinish(const std::string& productId) { m_finishes.OnFinishAsked(productId); }

    // The purchase the screen watches, 0 for none.
    uint32_t Watched() const { return m_watched; }
    // Whether a purchase waits for its word, so that no other may start.
    bool HoldsBuyingUp() const;
    // Whether something waits for the history to settle it (a new kept word, the ledger past its size,
    // an already-owned answer naming a kept receipt) and the history has not been asked since.
    bool WantsHistory() const { return m_historyWanted; }
    // Whether a word is kept for the history to settle.
    bool HasKeptWords() const;
    // Whether a kept word may be the word of the purchase the screen watches, which still waits for
    // its own: a word kept since it was asked that names no product, or its product.
    bool WatchedMayTakeKeptWord() const;
    const std::vector<Record>& Records() const { return m_records; }
    const Record* Find(uint32_t id) const;
    // Whether a paid purchase of `productId` with `receipt` the history finished is remembered though
    // its record was forgotten past the ledger's size.
    bool RemembersFinished(const std::string& productId, const std::string& receipt) const
    {
        return RemembersFinished(productId, receipt, ReceiptKey(receipt));
    }
    // Whether a history entry this ledger did not take (left for the platform to list again) may still be
    // unfinished at the platform: a complete list asked since it was seen has not ended without one
    // (saved: a late list of an earlier run, naming a payment taken, would finish it with that one).
    bool MayHoldUntakenEntries() const { return m_untakenHeld; }
    // Lapsed purchases forgotten since the history was last read, whose late word may still come.
    uint32_t ForgottenLapsed() const { return m_forgottenLapsed; }
    // The finished payments forgotten whose receipts are remembered, and how many of them a history list
    // still owed may name.
    size_t RememberedPayments() const { return m_forgottenPaid.size(); }
    size_t RememberedPaymentsOwed() const;

    // The screen watching `record` was told it is being checked: its outcome is owed to the player.
    void TellsChecking(uint32_t record);
    // A purchase told it was being checked, now settled, whose outcome the player is to be told.
    struct CheckedOutcome {
        uint32_t record = 0;
        std::string productId;
        bool paid = false;
        // Its screen heard its word itself: nothing more is to be told.
        bool toldOnScreen = false;
    };
    // The purchases told they were being checked that are settled now; each is told once.
    std::vector<CheckedOutcome> TakeCheckedOutcomes();

    // The saved form: one line a record, in the earlier version's form ("id|state|product|fingerprint")
    // where the record needs nothing that version did not know, else in this version's ("id|state|
    // product|receipt digest|flags|kept receipt"), the count of forgotten lapsed purchases (and, after
    // the records, how many were of each product), whether a history list is owed and how many list
    // ends may still come (and how many lists no end answered), the purchases told they are being checked,
    // whether an entry was left untaken, the finished payments it forgot (and how many of them the lists
    // owed may name), and last a line that marks this version's
    // form (a ledger without it was written by an earlier version: ReadBack asks the history for what
    // that may have dropped). A purchase whose order its screen had still to record is kept as asked, so
    // that the platform's word on it, told again after a restart, orders it.
    std::string Serialize() const;
    // The digests of the receipts of the records Serialize writes in the earlier form, and their finishes
    // (kSavedDigestsVar).
    std::string SerializeDigests() const;
    // All three into `settings` (the digests' and the lists' variables go when they hold nothing).
    void Save(VariantDB& settings) const;
    // Replaces the records with those of `settings` (kSavedLedgerVar and kSavedDigestsVar, and the
    // product an earlier version left open, and, where an earlier version wrote the ledger last, the
    // lists owed before its run); a damaged line is skipped with a log line. Nothing is
    // watched; what waited waits from `now`.
    void ReadBack(VariantDB& settings, uint32_t now);

    // The digest a receipt is known again by: 64 hexadecimal digits of its SHA-256, empty for an
    // empty receipt.
    static std::string ReceiptKey(const std::string& receipt);
    // The earlier version's fingerprint of a receipt: 16 hexadecimal digits of its FNV-1a, empty for an
    // empty receipt.
    static std::string EarlierReceiptKey(const std::string& receipt);

private:
    // What a word says, as the decisions on it pass it on.
    struct Word {
        std::string productId;
        std::string receipt;
        PurchaseResult told = PurchaseResult::None;
        std::string reply;
        bool byHistory = false;
    };

    HistoryEntryDecision DecideHistoryEntry(const std::string& productId, const std::string& receipt,
                                            bool orderHasReceipt, uint32_t now);
    Record* FindRecord(uint32_t id);
    Record* Open();
    template <typename Matches> std::vector<Record*> All(uint32_t states, Matches matches);
    // The records that could still take a word with no product: waiting and lapsed purchases.
    std::vector<Record*> Unanswered();
    std::vector<Record*> UnansweredOf(const std::string& productId);
    // Whether a receipt digest (or a digest of an earlier version) is `record`'s.
    bool HasReceipt(const Record& record, const std::string& receipt, const std::string& key) const;
    // The records paid with `receipt`, of any product.
    std::vector<Record*> PaidWith(const std::string& receipt, const std::string& key);
    // The paid purchases of `productId` the history has not finished: the platform may tell them again.
    bool HasUnfinishedPayment(const std::string& productId);
    // The paid purchases whose own word may still come (see Record::guessed), of `productId` where given.
    std::vector<Record*> Guessed(const std::string* productId = nullptr);
    // A word only the one purchase in `guessed` can take, where no purchase waits for its own: as a
    // result is said only of a purchase asked here, and no sale is made elsewhere of a product whose
    // purchase here waits, it is that purchase's own word, and the payment ordered with it was such a
    // sale; its guess ends. Whether it was taken so (one guessed, none forgotten).
    bool TakeAsGuessedsOwnWord(const std::vector<Record*>& guessed, const char* word);
    Record* KeptWord(const std::string& key);
    // A kept word without a receipt that a history entry of `productId` settles (one of the product,
    // else one that names none), or null.
    Record* ReceiptlessWordFor(const std::string& productId);
    PurchaseDecisions OnReceiptlessResult(const Word& word, uint32_t now);
    PurchaseDecisions LapseOpenOnUnsureFailure(PurchaseInput input, const std::string& productId, uint32_t now);
    PurchaseDecisions OnBoughtResult(const Word& word, bool orderHasReceipt, uint32_t now);
    PurchaseDecisions SettleHistoryEntry(const Word& word, uint32_t now);
    // What a complete history did not name: kept words dropped, receipts finished, lapsed purchases
    // ended unpaid.
    void SettleUnlisted();
    PurchaseDecision Keep(const Word& word, uint32_t now);
    PurchaseDecision Decide(PurchaseInput input, Record* record, const Word& word, uint32_t now);
    // A new record, or null (with a log line) when the ledger is full of what it cannot forget.
    Record* Add(const std::string& productId, PurchaseState state, uint32_t now);
    bool ForgetOne(bool lapsedToo = true);
    // Whether a finished payment can be forgotten: its receipt remembered without losing one a list owed
    // may name.
    bool CanForgetFinished(const Record& record) const;
    // Whether at the ledger's size only finished payments could make room, and none can without losing a
    // remembered receipt a list owed may name.
    bool RememberedBoundHolds() const;
    // An end of a history list was read: `answersAnAsk` where it came while a list was awaited (an ask of
    // this run's has been answered).
    void ListEnded(bool answersAnAsk);
    // Room for one more record read back at the bound, by forgetting one; false (with a log line naming
    // `what`) when none can be.
    bool MakeRoomWhileReading(const std::string& what);
    bool CanForgetOne() const;
    // A history entry of `productId` is taken as a forgotten lapsed purchase's payment.
    void TakeForgottenLapsed(const std::string& productId);
    // A paid purchase of `productId` the history finished, forgotten: its receipt digest is kept (the
    // newest few ledgers' worth of them), so that an entry of a list asked before the finish reached the
    // platform, which still names it, is known to have its order.
    void RememberFinished(const std::string& productId, const std::string& receiptKey);
    bool RemembersFinished(const std::string& productId, const std::string& receipt, const std::string& key) const;
    uint32_t NextId();
    void Move(Record& record, PurchaseState to, const char* why);
    void ReadDigests(VariantDB& settings);
    std::string SerializePaidKnown() const;
    // After a run of the earlier version: the paid receipts this version knew before it, that no record
    // read back carries, are remembered as finished payments a list owed may name.
    void ReadPaidKnown(VariantDB& settings);

    struct ForgottenPayment {
        std::string productId;
        std::string receiptKey;
        // The newest ask of this run when it was forgotten (0 for none; -1 for one an earlier run forgot
        // that no list owed could name): a list asked up to it may name it.
        int64_t asksBefore = 0;
        // A complete list asked since it was forgotten ended without naming it: the platform no longer
        // lists it (its finish may have waited, held by a payment left untaken), nor will a list asked
        // from now on.
        bool unlisted = false;
        bool askedSince = false;
        bool namedAgain = false;
    };
    // Whether no list still to come can name `payment`: every list asked up to its forgetting has ended,
    // and a complete list asked since did not name it.
    bool NamedByNoListOwed(const ForgottenPayment& payment) const
    {
        return payment.unlisted && payment.asksBefore < m_firstAskOwed;
    }
    // The oldest remembered payment no list owed can name, or end.
    std::vector<ForgottenPayment>::iterator DroppableRemembered();

    // A kept answer a complete list named no entry of, dropped: the platform may answer one ask twice,
    // so that list may have been one asked before the answer came, and an entry naming its receipt after
    // is the payment the answer told, as it told it.
    struct DroppedWord {
        uint32_t id = 0;
        std::string receiptKey;
        PurchaseResult word = PurchaseResult::None;
    };

    std::vector<Record> m_records;
    std::vector<ForgottenPayment> m_forgottenPaid;
    // The newest kMaxRecords of them (not saved: after a restart no screen watches a purchase one may
    // settle).
    std::vector<DroppedWord> m_droppedWords;
    uint32_t m_watched = 0;
    uint32_t m_nextId = 1;
    uint32_t m_forgottenLapsed = 0;
    // Those by product (empty where not known), and as they were when the awaited list was asked for:
    // a complete list ends those of a product it names no payment of.
    std::map<std::string, uint32_t> m_forgottenLapsedOf;
    std::map<std::string, uint32_t> m_forgottenLapsedAtAsk;
    bool m_historyWanted = false;
    // The products the history lists read since it was last asked for named.
    std::set<std::string> m_listedProducts;
    // The products whose kept item state a history entry settled before a complete list ended (one kept
    // item state stands for every one of its kind, and the entry may be another payment's than the one
    // it was said of, which only the rest of the list names), or whose entry, in a list that may be
    // older, was taken as the receipt of a payment told only by an item state (that payment's own
    // receipt may still be unlisted): until a complete list ends, an item state of the product may be
    // that payment's said again.
    std::set<std::string> m_itemStatesMayBeUnlisted;
    // Those of the second kind whose entry came since the history was last asked: only a list asked
    // after it surely names that payment's receipt, so they join the others at the next ask.
    std::set<std::string> m_itemStatesUnlistedTillAsked;
    // A history list was asked for and has not ended: its entries are what the platform has unfinished.
    bool m_listAwaited = false;
    // An entry was read since the last end: a list is being read.
    bool m_readingList = false;
    // The history was asked while a list was being read: the next end is that list's, which may be
    // older than what the ask was for.
    bool m_readListEndsFirst = false;
    // An earlier run asked for a list and no complete one has come since: it may still come (saved).
    bool m_listMayBeOwed = false;
    // The ends of lists earlier runs asked for that may still come before any this run asks for: none
    // of them ends this run's list (saved, with this run's asks, as the ends a later run may be owed).
    uint32_t m_endsOwedEarlier = 0;
    // The asks of this run since one of its lists ended.
    uint32_t m_asksSinceEnd = 0;
    // The asks of this run, counted; those no end has answered yet; and the lists earlier runs asked for
    // that no end had answered (saved, with this run's, at most kMaxListEndsOwed). The platform may answer
    // lists out of order, one late past the end of a later one, so that only a count of ends shows that
    // every list asked up to a point has come; an end that comes while none is awaited may be a list
    // answered twice, and answers none. The lists of earlier runs end before this run's own (as
    // m_endsOwedEarlier has it): those not ended by then are lost. A remembered payment forgotten after
    // an ask (or, where earlier runs' lists are owed, at all) may be named until every list asked up to it
    // has ended: the asks up to m_firstAskOwed - 1 have.
    int64_t m_asks = 0;
    uint32_t m_asksUnended = 0;
    uint32_t m_earlierListsUnended = 0;
    int64_t m_firstAskOwed = 1;
    // A history entry was not taken and may be unfinished at the platform (saved); one was since the
    // history was last asked for.
    bool m_untakenHeld = false;
    bool m_untakenSinceAsk = false;
    // Not saved: after a restart the platform lists again what it has not finished.
    PurchaseFinishes m_finishes;
};

const char* PurchaseStateName(PurchaseState state);
// The result a purchase result's outcome and detail numbers give: 0 bought (pending with detail 5),
// 7 already owned, any other a failure.
PurchaseResult PurchaseResultOf(int32_t outcome, int32_t detail);
// Whether `action` orders the purchase as an unexpected one when no screen is told of it.
bool OrdersWithoutScreen(PurchaseAction action);
