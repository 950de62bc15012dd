// The purchase ledger: one record per real-money purchase, from the moment the platform's store is
// asked for it (or tells of one it was never asked for) to its order for the game server. The
// platform's words are ambiguous on their own: a result names no product, an item state no receipt,
// either may come twice, late or after the other, one receipt text may pay for two products, and
// only the purchase history names product and receipt together. What the ledger promises:
//
// 1. Every payment the platform tells (a result, an item state, a history entry) becomes exactly one
//    order naming its product, nothing unpaid is ordered, and a restart at any point loses none: the
//    records and the words kept are one journal in save.dat, written with the order it leads to, before
//    a purchase goes to the platform and before any finish there (PurchaseFlow). [PurchaseLedgerWalkTest,
//    StorePurchaseWalkTest, PurchaseKeptWordsTest.APurchaseToldBoughtWhoseOrderWasNotSavedIsOrderedAfterARestart,
//    PurchaseLedgerTest.AfterFailedWritesTheNextStartsHistoryOrdersEveryPayment,
//    PurchaseFailedWriteTest.APaymentToldWhileWritesFailIsFinishedOnlyOnceItsOrderIsOnTheDisk,
//    PurchaseFailedWriteTest.AFinishHeldForTheDiskWaitsForAListAfterAWordLeftUntakenOrKept,
//    PurchaseWordsTest.AnAlreadyOwnedAnswerWithoutAReceiptOrdersNoSecondGemsForTheOrderedPayment]
// 2. A word is taken only where exactly one open or lapsed purchase can own it; otherwise it is kept
//    and the history asked. A negative conclusion (a purchase ended unpaid, a kept word dropped, a
//    payment finished and forgotten) comes only from the end of a list asked in this run after the
//    word it concerns; the first list asked after a start, read to its end, settles what it does not
//    name. No start can tell whether the run before failed to write: in its first list, an entry no
//    result named pays a purchase being checked only as a guess, and a purchase being checked read back
//    beside a payment of its product (its lost word may have been "already owned") is never told unpaid.
//    [PurchaseWordsTest.ALateAnswerTwoPurchasesCouldTakeIsSettledByTheHistory,
//    PurchaseSilentHistoryTest.AfterARestartTheFirstListSettlesACheckedPurchase,
//    PurchaseFailedWriteTest.APaymentTheDiskNeverTookIsNotToldAsTheNextStartsPurchase,
//    PurchaseFailedWriteTest.AnAlreadyOwnedAnswerTheDiskNeverTookIsToldNoOutcomeAfterTheRestart]
// 3. One purchase holds buying up at a time, for at most kLapseMs from its ask, which a restart does not
//    start again (a start that cannot know the moment holds it a minute from the start); a screen hears
//    only its own purchase's word, or that the word is being checked and later the outcome (on the
//    screen, or on the console once it has gone; where its word cannot be told apart from another's,
//    that it is settled). [PurchaseRestartStormTest.ACheckedPurchaseHearsItIsSettledHoweverOftenTheGameRestarts,
//    PurchaseHoldAcrossRestartsTest.RestartedEveryFewSecondsAPurchaseHoldsBuyingOnlyForItsMinute,
//    PurchaseHoldAcrossRestartsTest.AStartHoldsBuyingForWhatRemainsOfTheWaitingPurchasesMinute,
//    PurchasesInAnyOrderTest.APurchaseNoWordReachesLapsesAndALateAnswerIsStillItsOwn,
//    PurchaseKeptWordsTest.AnAlreadyOwnedNamingAKeptReceiptIsCheckedAndToldOnceSettled,
//    PurchaseCheckedOutcomeTest.ACheckedPurchasesOutcomeIsToldOnceItsScreenHasGone]
// 4. The history is wanted at a word kept, at the ledger's size, at a checked purchase's lapse, at a
//    finish of the product of a checked purchase only a list can settle (lapsed, or paid by a guess) and
//    at a start that owes a list or left a saved line out, and past its deadline where a finished payment
//    is listed again; the flow asks it then, again past its deadline and
//    at a world entered. [PurchaseKeptWordsTest.AKeptWordOutlastsARestartAndIsAskedAtTheStart,
//    PurchaseKeptWordsTest.AnUnansweredHistoryIsAskedAgainWhileTheScreenSaysItIsChecking,
//    PurchaseDamagedSaveTest.ASavedPurchaseIsOrderedOnceAndBuyingIsFreedWhateverTheLinesRoundIt,
//    PurchaseDamagedSaveTest.ALedgerFullOfLapsedPurchasesAsksAgainAnAskTheRefusalMadeThatWasDropped,
//    PurchaseFinishIgnoredTest.AListedPaymentNeverFinishedIsAskedAgainAtTheDeadlineNotAtEveryEnd,
//    PurchaseFinishAfterRestartTest.TheOutcomeComesWithinADeadlineOfTheFinishAndAsksStayPacedWithout]
// 5. The bounds forget only what no later word can concern (declined and owned purchases; a paid one
//    only once a list asked after it names no payment of its product), never a purchase waiting,
//    lapsed, kept or being checked, and a refused purchase or word names the bound that refused it.
//    [PurchaseLedgerTest.TheBoundForgetsWhatNoWordConcernsAndNeverAPaidReceipt,
//    PurchaseBoundsTest.AtTheHeldBoundAPurchaseIsRefusedAndTheHistoryIsStillOrdered]
//
// Where they are kept: the table of what each input does in each state and the platform's words
// (PurchaseLedgerTable.cpp, PurchaseLedgerWords.cpp), the history's asks, entries and ends
// (PurchaseLedgerHistory.cpp), the saved form (PurchaseLedgerSaved.cpp) and the bounds
// (PurchaseLedgerBounds.cpp). The ledger decides; its owner (the purchase flow) tells the screen, raises
// the unexpected purchases, keeps the ledger in save.dat and asks the platform. Game thread only.
#pragma once

#include "source/store/PurchaseFinishes.h"

#include <cstdint>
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
    // save.dat could not be written: a purchase goes to the platform only once its record is on disk
    // (PurchaseFlow).
    NotSaved,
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
    // The flow's own failure reply: no answer came in time to tell the screen.
    FailureReply,
    ItemBought,
    // An item state: cancelled or refunded.
    ItemCancelled,
    // A purchase-history entry whose product and receipt no order carries.
    HistoryEntry,
    // The screen watching a bought purchase records its order.
    ScreenOrders,
    ScreenGone,
    // The screen went where the platform's store answers no purchase, or the purchase never went to
    // the platform: nothing can still come.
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
    // The purchase's screen is told its word is being checked with the history (promise 3).
    TellChecking,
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
    // Records kept; past this the ledger forgets what no later word can concern, and wants the history.
    static constexpr size_t kMaxRecords = 64;
    // Records held at most, when none can be forgotten: past this no purchase starts and a new word is
    // left for the platform to tell again, with a log line naming the bound.
    static constexpr size_t kMaxHeldRecords = 2 * kMaxRecords;
    // A payment ordered makes a record past kMaxHeldRecords, up to this: its order is not refused for the
    // records of payments a list still names (their product's finish may wait for a payment left untaken
    // at the bound, which only this order takes).
    static constexpr size_t kMaxOrderedRecords = 4 * kMaxHeldRecords;
    // The longest receipt a kept word holds; a longer one is left for the platform to tell again.
    static constexpr size_t kMaxKeptReceiptBytes = 32768;
    // The saved variable of the journal (PurchaseLedgerSaved.cpp).
    static constexpr const char* kSavedLedgerVar = "purchases";

    struct Record {
        uint32_t id = 0;
        // Empty while not known (a kept word, or a lapsed purchase a build before this one counted only).
        std::string productId;
        PurchaseState state = PurchaseState::Asked;
        // The digest of its receipt (ReceiptKey), empty while none is known; a line of the build before
        // this one may name it by that build's 16-digit fingerprint instead.
        std::string receiptKey;
        // Its whole receipt: while its screen is still to order it, and for a kept word.
        std::string receipt;
        // A kept word's result: bought or already owned.
        PurchaseResult word = PurchaseResult::None;
        uint32_t askedAt = 0;
        // The moment it was asked by the wall clock (milliseconds since 1970), 0 where not known: a
        // purchase read back waiting holds buying up for what remains of its minute from then (saved).
        int64_t askedAtWall = 0;
        // This run's asks for the history before its state came, or, paid, before a list last named
        // it: the end of a list asked after them settles what that list does not name (promise 2).
        int64_t since = 0;
        // Its word may have come as another purchase's of its product: its screen is never told it, nor
        // the player that it was not paid.
        bool uncertain = false;
        // A kept word whose text came with a bought and an already-owned result: where the text pays
        // two products, which result is whose is not known (not saved, as above).
        bool resultsDiffer = false;
        // A kept word named by an "already owned" that the purchase the screen then watched may take:
        // that purchase, once the history pays another with the word, was owned (not saved, as above).
        uint32_t ownedAnswerTo = 0;
        // A kept word the purchase the screen then watched was told it may own, being checked: where the
        // history pays one of several purchases with it, that one is paid (not saved, as above).
        uint32_t checkedFor = 0;
        // A kept word was last said when the records below this id were there: only those may own it
        // (read back, every record read may).
        uint32_t saidBefore = 0;
        // Paid by a history entry taken for its word though the entry may be another payment of its
        // product (a sale made elsewhere, listed late): its own word may still come, so it stays among
        // the purchases a word could be until a list asked since names no payment of its product.
        bool guessed = false;
        // Asked while a list was owed (asked for and not ended, in this run, or by the run before this
        // one), or after a start before this run's first list ended (m_startUnlisted): that list may name
        // a sale of its product made elsewhere before it, which looks like its payment (not saved: every
        // record read back is so, as save.dat keeps nothing of the lists around its ask, nor whether
        // writes after its last one failed, and a payment the disk never took looks like its payment too).
        bool askedWhileListOwed = false;
        // Its screen was told it is being checked: it is not forgotten until its outcome is told
        // (TakeCheckedOutcomes), also after a restart; paid by a guess, until its own word comes, or a list
        // names no payment of its product and it is forgotten, told it is settled.
        bool checking = false;
        // Ordered for no purchase of this client from a word no result said (an item state, or a history
        // entry no kept answer stood for): a result naming its receipt is no word of it said again, but
        // another purchase's, its text paying two products (not saved: read back, its result may have been
        // said before a restart lost its purchase's record).
        bool noResultSaid = false;
        // Lapsed or paid by a guess, and being checked, the history was asked at once after its product's
        // listed payments were finished: where the next list still names one (a finish the platform ignored,
        // or has not yet taken), it is asked again only at the history's deadline, not at every finish (not
        // saved).
        bool askedPastFinish = false;
    };

    // A new purchase of `productId`, watched by the screen that asks: its record's id, or 0 (refused,
    // with a log line) while another purchase waits for its word or the ledger is full.
    // `wallNow` is the wall clock's moment (PurchaseFlowPort::WallClockMs), saved with the record.
    uint32_t Ask(const std::string& productId, uint32_t now, int64_t wallNow);
    // What would refuse a new purchase now.
    PurchaseRefusal RefusalOfNewPurchase() const;
    // The purchase just asked never went to the platform (its record could not be saved): nothing can
    // come of it.
    void Withdraw(uint32_t record, uint32_t now);
    // A purchase result and its text (the receipt). `orderHasReceipt` says whether a pending order
    // outside the ledger carries the receipt.
    PurchaseDecisions OnResult(PurchaseResult result, const std::string& receipt, bool orderHasReceipt, uint32_t now);
    PurchaseDecisions OnFailureReply(uint32_t record, const std::string& reply, uint32_t now);
    // An item state of `productId`: 0 purchased, 1 cancelled, 2 refunded (any other: ignored).
    PurchaseDecisions OnItemState(int32_t state, const std::string& productId, uint32_t now);
    // Also notes which product the entry leaves to finish at the platform (see TakeProductsToFinish).
    HistoryEntryDecision OnHistoryEntry(const std::string& productId, const std::string& receipt, bool orderHasReceipt,
                                        uint32_t now);
    // The end of a history list: it answers this run's oldest ask not answered yet (the platform answers
    // in order), and settles what the list did not name of what came before that ask (promise 2). An end
    // while every ask has its end answers none, and settles nothing.
    PurchaseDecisions OnHistoryEnd(uint32_t now);
    // The history was asked of the platform.
    void OnHistoryAsked();
    // Whether an ask of this run has had no end yet; and whether something waits for that end, a word
    // kept, a payment or a purchase being checked that no end counted past its state has settled yet, or
    // a ledger past its size:
    // only then is the history asked again past its deadline (an ask the platform dropped is never
    // answered, and nothing is asked again once nothing waits).
    bool AwaitsList() const { return m_ends < m_asks; }
    bool WaitsForList() const;
    // The screen records the order of bought purchase `record`: whether it is to make one.
    bool OnScreenOrders(uint32_t record, uint32_t now);
    // The screen watching `record` went: the decision (an unread bought result is to be ordered).
    PurchaseDecisions OnScreenGone(uint32_t record, bool storeAnswers, uint32_t now);
    // Lapses a purchase that waited kLapseMs, and tells a watched one being checked so at its lapse.
    PurchaseDecisions OnClock(uint32_t now);
    // A start where the platform's store answers no purchase: what an earlier run left waiting (the game
    // closed while a purchase waited) can hear nothing more, so it is declined and holds buying up no
    // longer.
    PurchaseDecisions OnStartWithoutStore(uint32_t now);

    // Which products the history's entries leave to finish at the platform (PurchaseFinishes.h), fed here
    // with the ledger's own judgement of the entries and the lists' ends. The products to finish now that
    // the frame's (or the list's) entries are read, with the one whose payment its screen was to order
    // once ordered or the screen went; a finish asked for beside the entries, which goes out with the
    // products to finish once nothing holds its product. The flow finishes each product taken: a purchase
    // being checked of it that only a list settles wants the history (promise 4).
    std::vector<std::string> TakeProductsToFinish();
    void AskFinish(const std::string& productId) { m_finishes.OnFinishAsked(productId); }

    // The purchase the screen watches, 0 for none.
    uint32_t Watched() const { return m_watched; }
    // Whether a purchase waits for its word, so that no other may start.
    bool HoldsBuyingUp() const;
    // Whether something waits for a list asked from now on (promise 4), and none was asked since.
    bool WantsHistory() const { return m_historyWanted; }
    // Whether a list is wanted once the history's deadline has passed (a payment finished and listed still),
    // and none was asked since.
    bool WantsHistoryLater() const { return m_historyWantedLater; }
    const std::vector<Record>& Records() const { return m_records; }
    const Record* Find(uint32_t id) const;

    // A purchase told it was being checked, now settled, whose outcome the player is to be told.
    struct CheckedOutcome {
        uint32_t record = 0;
        std::string productId;
        bool paid = false;
        // Its screen heard its word itself: nothing more is to be told. Or its screen, still open, could not
        // be told its word apart from another's: it is told again that it is checked, and closes.
        bool toldOnScreen = false;
        bool closesScreen = false;
        // Its word may have come as another purchase's: whether it was paid is not known, and nothing is
        // told that may not be so, only that it is settled.
        bool unknown = false;
    };
    // The purchases told they were being checked that are settled now; each is told once.
    std::vector<CheckedOutcome> TakeCheckedOutcomes();

    // The journal's saved form (PurchaseLedgerSaved.cpp): one line a record, "id|state|product|receipt
    // digest|flags|kept receipt", with "|asked at" (its wall-clock moment) for a purchase waiting, and
    // "history-owed" where a list is owed or wanted, so that the next start asks for one. A purchase
    // whose order its screen had still to record is kept as asked, so that the platform's word on it,
    // told again after a restart, orders it.
    std::string Serialize() const;
    // Replaces the records with those of `settings`, in this form or that of the build before this one; a
    // damaged line is skipped with a log line, and no more than the ledger holds is read; a line left out
    // so wants the history, which settles what it was. Nothing is
    // watched; what waited holds buying up for what remains of its minute by the wall clock (`wallNow`),
    // and, where its moment is not known or lies ahead (the clock set back), for a minute from `now`.
    void ReadBack(VariantDB& settings, uint32_t now, int64_t wallNow);

    // The digest a receipt is known again by: 64 hexadecimal digits of its SHA-256, empty for an
    // empty receipt.
    static std::string ReceiptKey(const std::string& receipt);

private:
    // What a word says, as the decisions on it pass it on.
    struct Word {
        std::string productId;
        std::string receipt;
        PurchaseResult told = PurchaseResult::None;
        std::string reply;
        bool byHistory = false;
        // A history entry a kept result stood for: a result of its payment was said.
        bool resultSaid = false;
    };

    // The table (PurchaseLedgerTable.cpp).
    PurchaseDecision Decide(PurchaseInput input, Record* record, const Word& word, uint32_t now);
    void Move(Record& record, PurchaseState to, const char* why);
    // Tells the watched purchase its word is being checked, once, where `word`, kept (or kept before and
    // said again now), may be its own.
    void TellCheckingIfWatchedMayOwn(const Record& word, PurchaseDecisions& decisions);
    PurchaseDecision TellChecking(Record& record);

    // The platform's words (PurchaseLedgerWords.cpp).
    // A word only `record` can take (none, for a word no record takes): decided as the table says.
    PurchaseDecision TakeWord(PurchaseInput input, Record* record, const Word& word, uint32_t now);
    PurchaseDecisions OnReceiptlessResult(const Word& word, uint32_t now);
    PurchaseDecisions OnBoughtResult(const Word& word, bool orderHasReceipt, uint32_t now);
    PurchaseDecisions LapseOpenOnUnsureFailure(PurchaseInput input, const std::string& productId, uint32_t now);
    // A word only the one purchase in `guessed` can take, where no purchase waits for its own: as a
    // result is said only of a purchase asked here, and no sale is made elsewhere of a product whose
    // purchase here waits, it is that purchase's own word, and the payment ordered with it was such a
    // sale; its guess ends (`paid` where the word says it paid or was owned; where it says it was not, a
    // player told it is being checked is told so). Whether it was taken so.
    bool TakeAsGuessedsOwnWord(const std::vector<Record*>& guessed, const char* word, bool paid);
    PurchaseDecisions Keep(const Word& word, uint32_t now);
    Record* FindRecord(uint32_t id);
    Record* Open();
    template <typename Matches> std::vector<Record*> All(uint32_t states, Matches matches);
    // The records that could still take a word with no product: waiting and lapsed purchases.
    std::vector<Record*> Unanswered();
    std::vector<Record*> UnansweredOf(const std::string& productId);
    // Whether `receipt` (its digest `key`) is `record`'s.
    static bool HasReceipt(const Record& record, const std::string& receipt, const std::string& key);
    // The records paid with `receipt`, of any product.
    std::vector<Record*> PaidWith(const std::string& receipt, const std::string& key);
    // Whether the platform may still tell a payment of `productId` again: a paid record of it is held
    // (one is forgotten only once a list asked after it no longer names it).
    bool MayRepeatPayment(const std::string& productId);
    // The paid purchases whose own word may still come (see Record::guessed), of `productId` where given.
    std::vector<Record*> Guessed(const std::string* productId = nullptr);
    Record* KeptWord(const std::string& key);
    // A kept word without a receipt that a history entry of `productId` settles (one of the product,
    // else one that names none), or null.
    Record* ReceiptlessWordFor(const std::string& productId);

    // The history (PurchaseLedgerHistory.cpp).
    HistoryEntryDecision DecideHistoryEntry(const std::string& productId, const std::string& receipt,
                                            bool orderHasReceipt, uint32_t now);
    PurchaseDecisions SettleHistoryEntry(const Word& entry, uint32_t now);
    // What the list ending now did not name of what came before the ask `ask` it answers.
    void SettleUnlisted(int64_t ask);
    // Whether the list being read was asked after `record`'s state came: its end would settle it.
    bool ListAskedAfter(const Record& record) const { return m_ends < m_asks && record.since <= m_ends; }
    // Whether a list asked in this run, or by the run before it, has not ended.
    bool ListOwed() const { return AwaitsList() || m_startOwed; }

    // The bounds (PurchaseLedgerBounds.cpp).
    // A new record, or null (with a log line) when the ledger is full of what it cannot forget.
    Record* Add(const std::string& productId, PurchaseState state, uint32_t now);
    bool ForgetOne();
    bool CanForgetOne() const;
    bool Forgettable(const Record& record) const;
    // Room for one more record read back at the bound, by forgetting one; false (with a log line naming
    // `what`) when none can be.
    bool MakeRoomWhileReading(const Record& record, const std::string& what);
    uint32_t NextId();

    std::vector<Record> m_records;
    uint32_t m_watched = 0;
    uint32_t m_nextId = 1;
    bool m_historyWanted = false;
    bool m_historyWantedLater = false;
    // This run's asks for the history, and the ends that answered them, oldest first: the platform answers
    // in order, so after n ends every ask up to the n-th has had its end or never will (a list the platform
    // drops is never answered after a later one).
    int64_t m_asks = 0;
    int64_t m_ends = 0;
    // The run before this one left a list owed, and no list asked in this one has ended yet (saved).
    bool m_startOwed = false;
    // Read back at a start, and no list asked in this run has ended yet (not saved: it holds at every
    // start). No start can tell whether the run before failed to write a payment it was told, which this
    // run's first list names as one no word of this run said: a purchase asked meanwhile may take it for
    // its payment, and a purchase being checked takes it only as a guess.
    bool m_startUnlisted = false;
    // The products the entries read since the last end named.
    std::set<std::string> m_listedProducts;
    // Not saved: after a restart the platform lists again what it has not finished.
    PurchaseFinishes m_finishes;
    // The outcomes of purchases paid by a guess, settled as their records go: by their own word saying
    // they were not paid, or by a list naming no payment of their product, which leaves unknown whether
    // they were paid; to be told (TakeCheckedOutcomes, in the same decision's carrying out).
    std::vector<CheckedOutcome> m_outcomesOfGuesses;
};

const char* PurchaseStateName(PurchaseState state);
// The result a purchase result's outcome and detail numbers give: 0 bought (pending with detail 5),
// 7 already owned, any other a failure.
PurchaseResult PurchaseResultOf(int32_t outcome, int32_t detail);
// Whether `action` orders the purchase as an unexpected one when no screen is told of it.
bool OrdersWithoutScreen(PurchaseAction action);
