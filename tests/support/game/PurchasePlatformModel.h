// The platform's store as the purchase tests play it, the truth of every purchase it took, and what a
// player must be told of them: the test's own model, written from the platform's and the player's side.
//
// The platform (PurchasePlatformModel.cpp) runs any number of purchases at once: each one the client
// asked for waits for its final word until an event gives it one (an event names the purchase by
// `which`, the newest waiting first), so a lapsed purchase may still be answered while a newer one
// waits, also after a restart. Its words are the engine messages a platform gives (results, item
// states, history lists), queued as answers. It answers a history request of this run only, in the
// order asked, with the whole list of the payments it had not finished when asked (product and
// receipt), at once unless a step said otherwise of the next one: after the step's frames, partly (its
// first entries and no end) or never; a restart drops every request not answered and every answer
// the client had not read (they die with the process that made it: what such a list named is listed
// again to the next run's request). A finish request of a product finishes what the lists showed of
// it. A list whose end is to come ends, as it is made, every purchase that no longer held buying up,
// unpaid, of a product it names no payment of: no word of it comes any more, also before the list
// arrives. Receipts are "receipt 1", "receipt 2", ..., one of them at times paying for two products.
//
// What the client must do (PurchasePlayerChecks.cpp), in the platform's and the player's terms:
// - Orders: every payment the platform told it of is one order naming its product (its product and
//   receipt at most once), and nothing unpaid is ordered; at the walk's end, once the platform answered
//   all it will and the longest deadline passed, every payment told is ordered.
// - Buying: a purchase is refused while one it asked for waits within the lapse, and never once none may.
// - Screens: a screen hears only its own purchase's word, or that its word is being checked (only once a
//   word was said since it was asked), and never the failure reply (no word in time) once the platform
//   said, in a result or an item state, that its purchase was paid or owned. A word that could be no
//   other purchase's must be heard, or ordered, in the step it comes in. Where a walk reads the player's
//   screen apart from what the purchase manager tells its listeners, the same holds of what the screen
//   shows (the product it names included), and a screen that closes must have shown such a word, or
//   that its purchase is being checked, which leaves the outcome to the console.
// - The console: a purchase told it is being checked hears its outcome later, on its screen or as a line
//   naming its product and the truth (paid or owned, or not paid, of as many purchases of the product as
//   such lines say), by the walk's end where its own word was one the client could not mistake.
// - The disk: after a restart save.dat holds every paid receipt the client was told, unless the platform
//   finished it; where a write failed, what the client had only in memory (an order, a word it was told)
//   counts as lost, and the platform, which finishes nothing listed the client has not taken, tells it
//   again.
// A word could be no other's when every other purchase the client asked for has a word it could not
// mistake (the model keeps which are so, as "sure"), for a word that names no product, or every other of
// its product, for one that names it; and no word the client holds of the product may stand for it: an
// item state, while a payment of its product was told and no list the client can know was asked since
// names no payment of it; a history entry, while a payment of its product was told without a receipt, or
// an item state of it the client could mistake was said and no list asked since has ended (as one is, to
// the client, by an "already owned" naming nothing that it could mistake, for every product), or the
// purchase was asked while a list was owed (a sale of its product made elsewhere before it, listed late,
// would look the same), as, to the client, is any purchase asked before a restart (save.dat keeps
// nothing of the lists around its ask, nor whether writes after it failed), or after one before an end of
// the new run (a payment the run before was told that a failed write kept off the disk would look the
// same, and no start can tell whether writes failed); and a paid purchase whose order a restart cut
// off has no sure word until the platform says its own again. The k-th end a run
// reads answers, at the latest, its k-th request: what a list names no payment of is settled for the
// client only by an end whose count passes the requests made before it. Past the records the ledger
// keeps, nothing the client was told of a payment is forgotten; a purchase is refused for the ledger's
// bound only while it may hold that many records it cannot forget, and the history's entries it could
// not take are left for the platform to list again: it finishes none of them.
#pragma once

#include "platform/store/IPurchaseStore.h"
#include "source/store/PurchaseLedger.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

enum class PurchaseStep : uint8_t {
    Ask,
    AnswerBought,
    SameAnswerAgain,
    AnswerOwned,
    // Answers "already owned" on the waiting purchase `which` naming no payment (as a platform that sends
    // none with that answer does), where one of its product is unfinished; else nothing.
    AnswerOwnedNamingNothing,
    AnswerPending,
    AnswerFailed,
    AnswerCancelled,
    ItemBought,
    ItemCancelled,
    HistoryThisReceipt,
    HistoryEarlierReceipt,
    HistoryOtherProduct,
    Restart,
    LapsePasses,
    WorldChange,
    Reconnect,
    // How the platform answers its next history request: late (after the step's frames), or lost
    // (`which` 0 never, 1 partly: its first entries and no end).
    HistoryLate,
    HistoryLost,
    // Answers bought on the waiting purchase `which`; the game restarts once the client has its word and
    // before its screen records the order.
    AnswerBoughtThenRestart,
    // Answers bought on the waiting purchase `which` with the receipt of the newest payment of another
    // product that pays for none of this one (a new one where there is none): one receipt text for two
    // payments.
    AnswerBoughtSharedReceipt,
    // Purchases from product `which` on, each asked and declined (or left to lapse where one waits),
    // one past the records the ledger keeps: it forgets what no later word concerns, never a payment.
    DeclinedPastTheBound,
    // Purchases from product `which` on, each asked and paid (left to lapse where one waits), while the
    // history answers none of the client's requests, until the ledger is at its bound of records it
    // cannot forget: a purchase is then refused for that bound.
    PaidUpToTheBound,
    // save.dat can no longer be written (a full disk) until the game next restarts.
    DiskFull,
    // The platform answers no history request until the game next restarts (a player without network).
    HistorySilent,
    // An ask of the product asked last again (a player buys the same pack again).
    AskAgain,
};
inline constexpr size_t kPurchaseStepCount = static_cast<size_t>(PurchaseStep::AskAgain) + 1;

// One event: the client's own (an ask of product `which`, a restart, ...) or the platform's word on
// its waiting purchase `which` (0 the newest; counted round), on its paid purchase `which` said again,
// or a sale it made on its own (on another device) of product `which` among those the client waits
// for no word on.
struct PurchaseEvent {
    PurchaseStep step = PurchaseStep::Ask;
    uint8_t which = 0;

    bool operator==(const PurchaseEvent&) const = default;
};

const char* PurchaseStepName(PurchaseStep step);
// The events of `events` once each, in their order: what a walk that draws from `events` may give.
std::vector<PurchaseEvent> DistinctEvents(const std::vector<PurchaseEvent>& events);
// Whether the event is the server's restore of the purchases (the history read on its request).
bool RestoresPurchases(PurchaseStep step);

// Each step `weight` times, with each of the `whichCount` values of `which`: the list a walk draws its
// events from, a step as often as its weight says.
struct WeightedStep {
    PurchaseStep step;
    int weight;
};
std::vector<PurchaseEvent> WeightedEvents(const std::vector<WeightedStep>& steps, uint8_t whichCount);

// Every sequence of `length` events drawn from `events`, in a fixed order.
std::vector<std::vector<PurchaseEvent>> AllSequences(const std::vector<PurchaseEvent>& events, size_t length);

// An order the client made, by the product it names and the receipt it carries.
struct PurchaseOrder {
    std::string productId;
    std::string receipt;
};

class PurchasePlatformModel final : public platform::store::IPurchaseStore {
public:
    static constexpr const char* kFakeReplyText = "Faked order for testing: error";

    explicit PurchasePlatformModel(std::vector<std::string> products);

    const std::vector<std::string>& Products() const { return m_products; }
    std::string Describe(const PurchaseEvent& event) const;
    std::string Describe(const std::vector<PurchaseEvent>& sequence) const;
    // What Describe names the events of `events`, once each: the kinds a walk of them gives, which tell
    // apart the products asked for and the purchases the platform's words go to.
    std::vector<std::string> Kinds(const std::vector<PurchaseEvent>& events) const;

    // The client's requests.
    void Purchase(const std::string& productId, const std::string& extra) override;
    void RequestHistory() override;
    void FinishItem(const std::string& productId) override;
    void RequestItemDetails(const std::string&) override {}
    void ReportPurchase(const std::string&, const std::string&, const std::string&) override {}
    std::vector<platform::store::StoreAnswer> TakeAnswers() override;
    bool AnswersPurchases() const override { return true; }

    // The platform's part of an event: its words, queued. The client's own events change nothing here.
    void Play(const PurchaseEvent& event);
    // The frames after a step's event passed: the history lists held for after them come (after the
    // event's own words), in the order asked.
    void FramesPassed();
    // The game restarted: every request not answered is dropped, as is every answer the client had not
    // read (the last `unread` it took, and those queued for it), and the word of a payment whose order
    // the restart may have cut off comes again. `writesFailed` where save.dat could not be written in
    // the run that ended; `ordersKept` the orders save.dat holds: of a payment without one, what the
    // client knows is then only what the platform tells it again.
    void Restarted(bool writesFailed, const std::vector<PurchaseOrder>& ordersKept, size_t unread = 0);
    // The client read save.dat back as it started, as a real one does at every start, its first too.
    void ClientStarted() { m_readBackAtStart = true; }
    // Nothing is held or lost any more: every later history request is answered in the same step.
    void AnswerEverythingFromNowOn();
    // The lapse bound passed on the client's clock.
    void LapsePassed();
    // The client reads answer `at` of those it took last (where it says so before each; otherwise it has
    // read all it took by the time it takes the next): what the answer tells is known to it from then on,
    // after the history requests it made while reading the ones before.
    void Reading(size_t at)
    {
        m_readingAt = at;
        ReadUpTo(at + 1);
    }

    // What the client did, checked as it happens; each returns what is wrong, empty when nothing is
    // (PurchasePlayerChecks.cpp).
    // An ask, refused or not (its purchase, when not, reaches Purchase); `atHeldBound` when the ledger
    // refused it for its bound of records it cannot forget.
    std::string Asked(bool refused, bool atHeldBound = false);
    // The client, at its ledger's bound, left a word of a payment (by its receipt, or an item state of
    // `productId`; `entry` where the word was a history entry, which names both) for the platform to
    // tell again: what is wrong with that.
    std::string LeftAtBound(const std::string& productId, const std::string& receipt, bool entry);
    // While on, the platform answers no history request (each is lost).
    void AnswerNoHistory(bool on) { m_answersNoHistory = on; }
    // A screen opened for the purchase just asked for; it went. Where the player's screen is read apart
    // from what the purchase manager tells its listeners (`shownApart`), a word the screen must hear must
    // be both told and shown.
    void ScreenOpened(bool shownApart = false);
    void ScreenGone();
    // The screen went by itself (not with the process): what is wrong with a word it owed, then as
    // ScreenGone.
    std::string ScreenClosed();
    // The screen watching was told `result` with `reply`.
    std::string ScreenTold(PurchaseResult result, const std::string& reply);
    // The player's screen showed `result` naming `productId` (empty where what it shows names none, as
    // the failure does).
    std::string ScreenShowed(PurchaseResult result, const std::string& productId);
    // The client's console told the player `line`.
    std::string ConsoleTold(const std::string& line);
    // After the step: the screen has heard what it must have, and the orders are those the payments
    // call for.
    std::string CheckStep(const std::vector<PurchaseOrder>& orders) const;
    // At the walk's end, once the platform answered all it will and a deadline passed: every payment
    // told is ordered, and every purchase told it is being checked has heard its outcome.
    std::string CheckEverythingSettled(const std::vector<PurchaseOrder>& orders) const;
    // The paid receipts save.dat must hold, as the next start reads them back: each paid receipt the
    // client was told, naming its product, unless the platform finished it or the client's last write
    // failed. The ledger read back from save.dat is `readBack`.
    std::string CheckSaved(const PurchaseLedger& readBack) const;

    size_t HeldByTheClient() const;
    size_t PaidCount() const;
    size_t PaidCount(const std::string& productId) const;
    bool ScreenWatches() const { return m_watched.has_value(); }

private:
    struct Taken {
        std::string productId;
        bool asked = false;
        bool paid = false;
        bool final = false;
        // The word its screen is to hear, and every word said of it so far (the screen may hear one
        // before the next comes).
        PurchaseResult word = PurchaseResult::None;
        std::vector<PurchaseResult> said;
        std::string receipt;
        // The client was told of the payment, and of its receipt.
        bool paymentTold = false;
        bool receiptTold = false;
        // The run before a restart was told of it and a write failed since: save.dat, as the client reads
        // it back, may still hold what that run knew of it (a record it cannot forget), or not.
        bool mayBeReadBack = false;
        bool listed = false;
        bool finished = false;
        // Its lapse has not passed.
        bool withinLapse = false;
        // The client got a word on it that it could not mistake.
        bool sure = false;
        // A failure that could be its word came while it waited: the client may have stopped holding
        // buying up for it.
        bool mayHaveLapsed = false;
        // The requests of the run made before its lapse passed: only an end counted past them settles it
        // for the client.
        uint32_t releasedAfter = 0;
        // A word the client could mistake was said while it could be this purchase's: an end naming no
        // payment of its product tells the client nothing sure of it.
        bool entangled = false;
        // A sale made elsewhere, listed late, may have been taken for its payment: its own payment, listed,
        // may then look to the client like the payment of another purchase of its product.
        bool mayHaveTakenASale = false;
        // Asked while a history list was owed: a sale of its product made elsewhere before it, listed
        // late, looks to the client like its payment, so its own entry in a list is a word the client
        // can mistake.
        bool askedWhileListOwed = false;
        // The paid word the platform says again.
        std::optional<platform::store::StoreAnswer> repeat;
        // The game restarts before the client may have recorded its order: the platform says its word
        // again at the start, as it does of a payment it has not finished.
        bool toldAgainAtStart = false;
        // The client, at its ledger's bound, left its word for the platform to tell again: listed, it
        // looks to the client like a sale made elsewhere.
        bool leftAtBound = false;
        // Its screen was told it is being checked, and it has not heard its outcome yet; or it was, and
        // save.dat may have kept that or not (a write failed since).
        bool outcomeOwed = false;
        bool outcomeMayBeOwed = false;
        bool everChecked = false;
        // The platform said of it that it was paid or owned (a result or an item state): its screen may
        // no longer hear the failure reply, which says no word came.
        bool paidWordSaid = false;
        // The platform's words said before it was asked.
        size_t wordsBefore = 0;
    };

    // The platform's words (PurchasePlatformModel.cpp).
    Taken* Waiting(uint8_t which);
    std::vector<const Taken*> NotSure(const std::string* productId) const;
    bool OnlyNotSure(const Taken& purchase, bool ofProduct) const;
    bool HasUnfinishedPayment(const std::string& productId, const Taken* besides) const;
    // A payment told to the client without its receipt (of `productId` where given), besides `besides`.
    bool HasPaymentWithoutReceipt(const std::string* productId = nullptr, const Taken* besides = nullptr) const;
    // Whether the client may still hold a payment of `productId` it was told, which an item state of it
    // could be said again of.
    bool ClientMayHoldPayment(const std::string& productId) const;
    // Pays `purchase` with a new receipt, or with `sharedReceipt` where it is not empty.
    std::string Pay(Taken& purchase, const std::string& sharedReceipt = {});
    void TellPayment(const Taken& purchase);
    static void SetWord(Taken& purchase, PurchaseResult word);
    // A result or item state that says `purchase` was paid or owned.
    static void SayPaid(Taken& purchase, PurchaseResult word);
    // A word on `purchase` that the client can mistake for no other's, or one it can.
    void Said(Taken& purchase, bool sure, bool final, bool namesProduct = false);
    // Queues an answer; `onRead` is what it tells the client, run once the client has read it.
    void Queue(uint32_t type, float first, float second, const std::string& text, std::function<void()> onRead = {});
    void ReadUpTo(size_t end);
    // What the client knows once it has read the answer queued last, besides what it knew.
    void OnRead(std::function<void()> tells);
    // A failure on a purchase of `productId` (any, when null) that the client could mistake.
    void UnsureFailure(const std::string* productId);
    void SellOnItsOwn(uint8_t which, bool told);
    void SayAnItemStateOf(const std::string& productId, bool sure);
    size_t IndexOf(const Taken& purchase) const;
    bool ListOwed() const;

    enum class HistoryManner : uint8_t { SameStep, AfterFrames, Partly, Never };
    // A history list as it was asked for: the purchases it names, and those that no longer held
    // buying up then.
    struct HistoryList {
        std::vector<size_t> entries;
        std::vector<size_t> released;
        HistoryManner manner = HistoryManner::SameStep;
    };
    // The lists owed, in the order asked, from the front as far as none waits for the frames (or, with
    // `framesPassed`, all).
    void DeliverLists(bool framesPassed);
    void Deliver(const HistoryList& list);

    // The watched screen heard `result` (`how`: told or shown); `noWordInTime` where it may stand for no
    // word in time, as the failure reply does.
    std::string ScreenHeard(PurchaseResult result, const std::string& how, bool noWordInTime);
    // What is wrong with the word the watched screen owes, where it was not yet told, or told and not
    // shown (then `notShown` and the word); with `checkingAnswers`, that its purchase is being checked
    // answers it too.
    std::string OwedWordFault(const std::string& notShown, bool checkingAnswers = false) const;

    // Orders against the payments told: exactly one each, or, while a payment may wait for a history
    // list still owed, at most one each and one each of those the client could mistake for no other.
    std::string CheckOrders(const std::vector<PurchaseOrder>& orders, bool exact) const;

    HistoryManner m_nextManner = HistoryManner::SameStep;
    std::deque<HistoryList> m_lists;
    // This run's requests and the ends delivered; whether the client read save.dat back at this run's start.
    uint32_t m_requests = 0;
    uint32_t m_ends = 0;
    bool m_readBackAtStart = false;
    // The products named by the entries delivered since the last end.
    std::set<std::string> m_namedSinceEnd;
    // Of each product, the requests made before a payment of it was last told or listed, and whether an
    // end counted past them named none of it since; the requests made before an item state of it the
    // client could mistake was said, until an end counted past them comes.
    std::map<std::string, uint32_t> m_paymentToldAfter;
    std::set<std::string> m_productCleared;
    std::map<std::string, uint32_t> m_unsureItemStateAfter;
    bool m_answersEverything = false;
    bool m_answersNoHistory = false;
    bool m_silentTillRestart = false;
    // A payment the client finished at the platform though it did not take its entry.
    std::string m_finishFault;

    std::vector<std::string> m_products;
    std::vector<Taken> m_purchases;
    struct QueuedAnswer {
        platform::store::StoreAnswer answer;
        std::function<void()> onRead;
    };
    std::vector<QueuedAnswer> m_answers;
    // The answers the client took last, which it may still be reading, how many it has read, and the one
    // it reads.
    std::vector<QueuedAnswer> m_inFlight;
    size_t m_readUpTo = 0;
    size_t m_readingAt = 0;
    // The console's outcomes told, by product: confirmed, and not paid.
    std::map<std::string, size_t> m_confirmedTold;
    std::map<std::string, size_t> m_unpaidTold;
    int m_receipts = 0;
    // The platform's words said (results, item states, history entries).
    size_t m_words = 0;
    // The purchase the screen watches, by index, and the word it must hear before the step ends.
    std::optional<size_t> m_watched;
    PurchaseResult m_owedWord = PurchaseResult::None;
    bool m_screenTold = false;
    bool m_shownApart = false;
    bool m_screenShown = false;
    // The screen was told, and showed, that its purchase is being checked.
    bool m_checkingTold = false;
    bool m_checkingShown = false;
};

}  // namespace testsupport
