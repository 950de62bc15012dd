// The platform's store as the purchase tests play it, the truth of every purchase it took, and what
// the client's answers to it must be: the test's own model of a client that never guesses.
//
// The platform runs any number of purchases at once: each one the client asked for waits for its
// final word until an event gives it one (an event names the purchase by `which`, the newest waiting
// first), so a lapsed purchase may still be answered while a newer one waits. Its words are the
// engine messages a platform gives (results, item states, history lists), queued as answers; it
// answers every history request with the whole list of the payments it has not finished (product and
// receipt), and a finish request of a product finishes what the lists showed of it. A history request
// is answered in the same step unless a step said otherwise of the next one: after the frames of the
// next step, only after a restart, twice, partly or never; a list is what was unfinished when it was
// asked for. A complete list ends every purchase that no longer held buying up, unpaid, of a product
// it names no payment of: no word of it comes any more. Receipts are "receipt 1", "receipt 2", ...,
// one of them at times paying for two products.
//
// What the client must do, in the platform's terms: every payment the platform told it of is one
// order naming its product (its product and receipt at most once), and nothing unpaid is ordered; a purchase is
// refused while one it asked for waits within the lapse, and never once that one has a final word the
// client could not mistake; a screen hears only its own purchase's word (or the failure reply), and
// hears it in the same step when the word could be no other purchase's. A word could be no other's
// when every other purchase the client asked for has a word it could not mistake (the model keeps
// which are so, as "sure"), for a word that names no product, or every other of its product, for one
// that names it; an item state could also be a payment of its product said again (to the client,
// also one an item state said again since the last complete list may have been, or one told by its
// item state alone whose receipt it may have taken from another payment's entry, until a list asked
// after that entry ends complete). A history list
// settles a payment it shows as a word naming product and receipt, except for a purchase asked while
// a list was owed (asked for with no complete one since, in this run or before a restart): a sale of
// its product made elsewhere before it, listed late, would look the same to the client. A failure the client could
// mistake may stop the waiting purchase (of its product, for a cancel) holding buying up. Past the
// records the ledger keeps, nothing the client was told of a payment is forgotten; a purchase is refused
// for the ledger's bound only while it may hold that many records it cannot forget (a payment told, and
// a word on it kept, each), and the history's entries it could not take are left for the platform to
// list again: it finishes none of them.
//
// A run of the earlier version between two of this one may lose what that version could not hold
// (EarlierPurchaseSave.h): the words kept for the history, the records past its size or with marks it
// did not know (a payment the history finished, one taken for a sale made elsewhere), its fingerprint-less
// receipts and the count of lapsed purchases forgotten (the lists owed outlast it in a variable of
// their own). Of a purchase whose record it
// dropped (the model calls it lost), the client may take a late word for another purchase's, and order
// a payment once more or under the product of the purchase it took it for, or take it for another
// payment said again, which then waits unordered for the next history read; everything else holds as
// before: no payment is ordered twice that the earlier version kept, nothing unpaid is ordered, every
// paid receipt it kept is still known after it, and every payment told is ordered once the platform
// has answered everything.
#pragma once

#include "platform/store/IPurchaseStore.h"
#include "source/store/PurchaseLedger.h"
#include "tests/support/game/EarlierPurchaseSave.h"

#include <cstdint>
#include <deque>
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
    // How the platform answers its next history request: late (`which` 0 after the step's frames, 1
    // only after a restart of the game, 2 at once and again after the frames), or lost (0 never, 1
    // partly: its first entries and no end, 2 never).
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
    // The game restarts into a run of the earlier version, which reads save.dat as it can and writes it
    // back in its form (EarlierPurchaseSave.h), and then into this one.
    RestartThroughEarlierVersion,
    // As that, where the earlier version asks for a purchase of product `which` (when none of its own
    // waits) and stops before the platform's word: the platform answers it to this version.
    EarlierVersionLeavesPurchaseOpen,
};
inline constexpr size_t kPurchaseStepCount = static_cast<size_t>(PurchaseStep::EarlierVersionLeavesPurchaseOpen) + 1;

// One event: the client's own (an ask of product `which`, a restart, ...) or the platform's word on
// its waiting purchase `which` (0 the newest; counted round), on its paid purchase `which` said again,
// or a sale it made on its own (on another device) of product `which` among those the client waits
// for no word on.
struct PurchaseEvent {
    PurchaseStep step = PurchaseStep::Ask;
    uint8_t which = 0;
};

const char* PurchaseStepName(PurchaseStep step);
// The name of every step, in the list's order: the kinds a walk of the purchases must give.
std::vector<std::string> PurchaseStepNames();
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
    // The frames after a step's event pass: the history lists held for after them come (after the
    // event's own words). The game restarted: those held for after a restart come with the next frames,
    // and the word of a payment whose order the restart may have cut off comes again.
    void FramesPassed();
    void Restarted();
    // Nothing is held or lost any more: every later history request is answered in the same step.
    void AnswerEverythingFromNowOn();
    // At the walk's end, once the platform answered all it will: every payment is told and ordered.
    std::string CheckEverythingOrdered(const std::vector<PurchaseOrder>& orders) const;
    // The lapse bound passed on the client's clock.
    void LapsePassed();

    // What the client did, checked as it happens; each returns what is wrong, empty when nothing is.
    // An ask, refused or not (its purchase, when not, reaches Purchase); `atHeldBound` when the ledger
    // refused it for its bound of records it cannot forget, `atRememberedBound` for its bound of finished
    // payments it remembers (only while that many are finished and a list asked for has not ended).
    std::string Asked(bool refused, bool atHeldBound = false, bool atRememberedBound = false);
    // The client's record of the purchase just asked for: what a run of the earlier version is told
    // it kept of it by.
    void AskedAs(uint32_t record);
    // The earlier version asked for a purchase of `productId` before the restart (its first answer
    // comes to this version).
    void AskedInEarlierRun(const std::string& productId);
    // A run of the earlier version passed over save.dat at the restart (after Restarted): what it kept,
    // and the ledger this version then read back.
    void RanEarlierVersion(const EarlierPurchases& kept, const PurchaseLedger& readBack);
    // The client reads answer `at` of those it took last.
    void Reading(size_t at)
    {
        m_readingAt = at;
        ReadUpTo(at + 1);
    }
    // The client says which answer it reads (Reading) before it reads it: what a list's end tells it is
    // then known as it reads the end, after the requests it made while reading the list's entries, which
    // make it take the end for that of the list being read (else as the list is delivered).
    void ReadsAnswersOneByOne() { m_readsOneByOne = true; }
    // The client, at its ledger's bound, left a word of a payment (by its receipt, or an item state of
    // `productId`; `entry` where the word was a history entry, which names both) for the platform to
    // tell again: what is wrong with that.
    std::string LeftAtBound(const std::string& productId, const std::string& receipt, bool entry);
    // While on, the platform answers no history request (each is lost).
    void AnswerNoHistory(bool on) { m_answersNoHistory = on; }
    // A screen opened for the purchase just asked for; it went.
    void ScreenOpened();
    void ScreenGone();
    // The screen watching was told `result` with `reply`.
    std::string ScreenTold(PurchaseResult result, const std::string& reply);
    // After the step: the screen has heard what it must have, and the orders are those the payments
    // call for.
    std::string CheckStep(const std::vector<PurchaseOrder>& orders) const;
    // The ledger a restart read back holds every paid receipt the client was told and the platform has
    // not finished, naming its product.
    std::string CheckReadBack(const PurchaseLedger& ledger) const;

    size_t PaidCount() const;
    size_t PaidCount(const std::string& productId) const;
    // The payments told whose knowledge a run of the earlier version dropped (of `productId`).
    size_t LostPaidCount() const;
    size_t LostPaidCount(const std::string& productId) const;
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
        bool listed = false;
        bool finished = false;
        // Its lapse has not passed.
        bool withinLapse = false;
        // The client got a word on it that it could not mistake.
        bool sure = false;
        // A failure that could be its word came while it waited: the client may have stopped holding
        // buying up for it.
        bool mayHaveLapsed = false;
        // Asked while a history list was owed to the client, or before a restart: a sale of its product
        // made elsewhere before it, listed late, looks to the client like its payment, so its own entry
        // in a list is a word the client can mistake.
        bool askedWhileListOwed = false;
        // The paid word the platform says again.
        std::optional<platform::store::StoreAnswer> repeat;
        // The game restarts before the client may have recorded its order: the platform says its word
        // again at the start, as it does of a payment it has not finished.
        bool toldAgainAtStart = false;
        // The client's record of it, where it asked for it (0 while not known).
        uint32_t record = 0;
        // A run of the earlier version dropped what the client knew of it.
        bool lost = false;
        // The client, at its ledger's bound, left its word for the platform to tell again: listed, it
        // looks to the client like a sale made elsewhere.
        bool leftAtBound = false;
    };

    Taken* Waiting(uint8_t which);
    std::vector<const Taken*> NotSure(const std::string* productId) const;
    bool OnlyNotSure(const Taken& purchase, bool ofProduct) const;
    bool HasUnfinishedPayment(const std::string& productId, const Taken* besides) const;
    bool HasPaymentWithoutReceipt() const;
    // Pays `purchase` with a new receipt, or with `sharedReceipt` where it is not empty.
    std::string Pay(Taken& purchase, const std::string& sharedReceipt = {});
    static void SetWord(Taken& purchase, PurchaseResult word);
    // A word on `purchase` that the client can mistake for no other's, or one it can.
    void Said(Taken& purchase, bool sure, bool final);
    void Queue(uint32_t type, float first, float second, const std::string& text);
    // A failure on a purchase of `productId` (any, when null) that the client could mistake.
    void UnsureFailure(const std::string* productId);
    void SellOnItsOwn(uint8_t which, bool told);
    size_t IndexOf(const Taken& purchase) const;

    enum class HistoryManner : uint8_t { SameStep, AfterFrames, AfterRestart, Twice, Partly, Never };
    // A history list as it was asked for: the purchases it names, and those that no longer held
    // buying up then.
    struct HistoryList {
        std::vector<size_t> entries;
        std::vector<size_t> released;
        bool complete = true;
        bool afterRestart = false;
        // The request it answers, counted from 1.
        uint32_t request = 0;
    };
    void Deliver(const HistoryList& list);
    // What the client knows once it read the end of the list that answers `request`, and once it read the
    // answers it took up to `end` (where it says which it reads).
    void ClientReadsEnd(uint32_t request);
    void ReadUpTo(size_t end);
    // The lists held for after a restart come with the next frames.
    void ReleaseHeldLists();
    // Orders against the payments told: exactly one each, or, while a payment may wait for a history
    // list still owed, at most one each and one each of those the client could mistake for no other.
    std::string CheckOrders(const std::vector<PurchaseOrder>& orders, bool exact) const;
    HistoryManner m_nextManner = HistoryManner::SameStep;
    // A history request was not answered in full, and no complete list asked since came.
    bool m_historyOwed = false;
    // The requests made; the newest one never answered in full; the newest one a complete list answered.
    uint32_t m_requests = 0;
    uint32_t m_newestUnanswered = 0;
    uint32_t m_newestAnswered = 0;
    // The requests whose list has not ended (held, lost, or answered only in part).
    std::set<uint32_t> m_requestsUnended;
    // As the client knows it: a request was made and no complete list came since (in this run); a
    // request was made since the last complete list or restart (the client then takes a list's end
    // as complete); and a list owed before a restart has not been followed by one the client took as
    // complete.
    bool m_listAwaited = false;
    bool m_requestedSinceEnd = false;
    bool m_listMayBeOwed = false;
    // Also as the client knows it: the requests since it last took a list's end as its own, and the
    // ends of lists requested before a restart that it takes for theirs (the first ones after it), not
    // for the end of a list it asked since.
    uint32_t m_asksSinceEnd = 0;
    uint32_t m_endsOwedEarlier = 0;
    // Products whose item state was said again since the last complete list: the client may take it
    // for a new payment, so a list's entry of the product is no word it cannot mistake, nor an item
    // state of it (that payment's, said again, to the client).
    std::set<std::string> m_itemStatesSaidAgain;
    // Products a list's entry was delivered of while a payment of theirs was told only by its item
    // state, by the requests made until then: the client may take the entry for that payment's receipt
    // though it is another's (the list may be older), and then takes an item state of the product for
    // that payment's said again, until a list asked after the entry ends and it takes that end as
    // complete.
    std::map<std::string, uint32_t> m_receiptsMayBeUnlisted;
    // As the client knows it: part of a list was read and no end came (where the client says which answer
    // it reads, also an entry of a whole list whose end it has yet to read); the history was asked
    // meanwhile, so the next end is taken for that list's.
    bool m_readingList = false;
    bool m_readListEndsFirst = false;
    std::vector<HistoryList> m_heldLists;
    bool m_answersEverything = false;
    bool m_answersNoHistory = false;
    // A payment the client finished at the platform though it did not take its entry.
    std::string m_finishFault;

    std::vector<std::string> m_products;
    std::vector<Taken> m_purchases;
    std::vector<platform::store::StoreAnswer> m_answers;
    // The answers the client took last, which it may still be reading, and the one it reads.
    std::vector<platform::store::StoreAnswer> m_inFlight;
    size_t m_readingAt = 0;
    // Where the client says which it reads: how many of them it has read, and the requests of the lists
    // whose ends it has yet to read, oldest first.
    bool m_readsOneByOne = false;
    size_t m_readUpTo = 0;
    std::deque<uint32_t> m_endsUnread;
    int m_receipts = 0;
    // The purchase the screen watches, by index, and the word it must hear before the step ends.
    std::optional<size_t> m_watched;
    PurchaseResult m_owedWord = PurchaseResult::None;
    bool m_screenTold = false;
};

}  // namespace testsupport
