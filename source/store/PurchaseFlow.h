// The purchase flow, as far as it is the platform's store and the purchase ledger's and no
// application's: a purchase goes to the platform as a request, the platform's answers (purchase
// results, item states, history entries and list ends) become the ledger's inputs, and the ledger's
// decisions are carried out through the port (PurchaseFlowPort.h): the watching screen told, a
// purchase nobody watches ordered as an unexpected one, the ledger kept with the saved settings.
//
// The history is asked for when the ledger wants it (the same read as the session's restore of the
// purchases), and an awaited list that has not come within its deadline is asked again (twice as long
// each time, up to kMaxHistoryWaitMs), at a world entered and whenever the ledger wants it anew; the
// end of a list that is not the awaited one's leaves it awaited. A product is finished at the platform
// only where the ledger took the payments the history listed of it, when the ledger says so
// (PurchaseLedger::TakeProductsToFinish), a finish the purchase screen asks for with a history read
// included. While a word the watched purchase may take is kept, its screen is told that the purchase is
// being checked, and once the ledger settled it, a console line tells the player the outcome of a
// purchase so told whose screen has gone. Without an answer within kFakeReplyDelayMs a purchase hears
// the failure reply, which names the purchase it stands in for, and tells its screen without ending
// it. The purchase manager (IAPManager.h) and the ledger's test host both run this one flow. Game
// thread only.
#pragma once

#include "source/store/PurchaseFlowPort.h"
#include "source/store/PurchaseLedger.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

class VariantDB;

class PurchaseFlow {
public:
    // How long a purchase waits for the platform's answer before the failure reply.
    static constexpr uint32_t kFakeReplyDelayMs = 3000;
    // How long a history list is awaited before it is asked again; each ask again waits twice as long,
    // up to kMaxHistoryWaitMs.
    static constexpr uint32_t kHistoryWaitMs = 5000;
    static constexpr uint32_t kMaxHistoryWaitMs = 80000;
    // The failure reply, as a purchase result: its outcome and text.
    static constexpr int32_t kFakeReplyOutcome = 6;
    static constexpr const char* kFakeReplyText = "Faked order for testing: error";

    explicit PurchaseFlow(PurchaseFlowPort& port) : m_port(port) {}
    PurchaseFlow(const PurchaseFlow&) = delete;
    PurchaseFlow& operator=(const PurchaseFlow&) = delete;

    // A new purchase of `productId`, watched by the screen that asks: its number, or 0 (refused, with a
    // log line) while another purchase waits for its word or the ledger is full. Its record is kept.
    uint32_t Ask(const std::string& productId);
    // The purchase just asked goes to the platform with `extra`; the failure reply is due past
    // kFakeReplyDelayMs.
    void SendPurchase(const std::string& extra);
    // The watcher of bought purchase `purchase` records its order: false when the purchase has its
    // order already (its result named the receipt of an earlier one), so that none is made.
    bool BeginOrder(uint32_t purchase);
    // Whether `purchase` is the one a screen watches.
    bool Watches(uint32_t purchase) const { return purchase != 0 && purchase == m_ledger.Watched(); }
    // The screen watching `purchase` has gone: a bought result it left unread is ordered as an unexpected
    // purchase, and, where the platform's store answers no purchase (`storeAnswers` false), nothing can
    // still come, so the purchase is over. Any other number changes nothing.
    void OnScreenGone(uint32_t purchase, bool storeAnswers);

    // The platform's answers, as its messages carry them (numbers are truncated toward zero); each
    // returns what the ledger decided, for whoever checks it.
    // A purchase result (28): outcome, detail and text; `forPurchase` names the purchase a failure
    // reply stands in for (0 for the platform's own word).
    PurchaseDecisions OnPurchaseResult(float outcome, float detail, const std::string& text, uint32_t forPurchase);
    // An item state (29): 0 purchased, 1 cancelled, 2 refunded, of `productId`.
    PurchaseDecisions OnItemState(float state, const std::string& productId);
    // A history answer (45): state 0 an entry, "<product>|<rest>", the rest (every "<product>|" taken out)
    // its receipt; -1 a list's end.
    HistoryEntryDecision OnHistoryAnswer(float state, const std::string& text);

    // A history entry's text, "<product>|<rest>": its product, and as its receipt the rest with every
    // "<product>|" taken out (the platform repeats the product within it); without a bar, all of it is
    // the product and the receipt is empty.
    struct HistoryEntry {
        std::string productId;
        std::string receipt;
    };
    static HistoryEntry ReadHistoryEntry(const std::string& text);

    // Logs "Syncing purchases..." and asks the platform for the history; with `awaitList` (the session's
    // restore of the purchases, or the ledger's want) a list is awaited from now on: asked again past
    // its deadline, and its end settles what it does not name. An ask while one is awaited is an ask
    // again of it.
    void AskHistory(bool awaitList);
    // Asks the history, and finishes `productId` at the next list's end unless a listed payment of it is
    // held unfinished then; it then waits for the hold to go.
    void AskHistoryAndFinish(const std::string& productId);
    // Whether a history list is awaited.
    bool AwaitsHistory() const { return m_historyAwaited; }
    // The session entered a world (after a world change or a reconnect): an awaited list is asked again.
    void OnWorldEntered();
    // Asks the history where the ledger wants it, and asks again an awaited list past its deadline.
    void AskHistoryIfWanted();

    // A frame: a purchase that waited too long lapses, the history is asked as wanted, the products the
    // frame's entries leave are finished, and the failure reply is posted once a purchase has waited
    // longer than kFakeReplyDelayMs.
    void OnClock();
    // The purchases as `settings` (the saved settings, just read) keep them; the flow starts afresh. The
    // history is not asked yet (AskHistoryIfWanted).
    void ReadBack(VariantDB& settings);

    const PurchaseLedger& Ledger() const { return m_ledger; }

private:
    // The platform's item states, as its item-state and history answers number them.
    static constexpr int32_t kStateEndOfList = -1;
    static constexpr int32_t kStatePurchased = 0;
    static constexpr int32_t kStateCancelled = 1;
    static constexpr int32_t kStateRefunded = 2;

    // A number parameter as the platform means it: truncated toward zero, taken wide (a value beyond the
    // int holds at its ends, and one that is no number is 0).
    static int32_t WholeNumber(float value);
    uint32_t Now() const { return m_port.Now(); }
    void OnListEnd();
    // Tells the screen, or orders the purchase as an unexpected one, as the ledger decided, and asks the
    // platform for the history when the ledger wants it; `flagged` where the answer decided on was.
    void CarryOut(const PurchaseDecisions& decisions, bool flagged = false);
    // Asks for the history again while a list is awaited (its deadline passed, or something new wants it).
    void AskHistoryAgain(const char* why);
    // Opens a wait for the history where a lapsed purchase told it is being checked, its screen gone, has
    // had no list asked since its lapse.
    void AskHistoryForCheckedLapsed();
    // The history entry's payment left to its screen, finished at the platform now that it is ordered.
    void FinishOnceOrdered();
    // The products the ledger says are to finish now, finished at the platform.
    void FinishListed();
    // Tells the screen that its purchase's word is being checked with the history, where a word it may
    // take is kept.
    void TellScreenIfChecking(const PurchaseDecisions& decisions);
    // Tells the player, with a console line, the outcome of a purchase told it was being checked whose
    // screen has gone, once the ledger settled it.
    void TellCheckedOutcomes();
    void KeepLedger(bool toFile) { m_port.KeepLedger(m_ledger, toFile); }

    PurchaseFlowPort& m_port;
    PurchaseLedger m_ledger;
    // The product of the purchase asked last.
    std::string m_productId;
    // The failure reply is due past kFakeReplyDelayMs from m_sentAt, until a word for the purchase came.
    bool m_fakeReplyArmed = false;
    uint32_t m_sentAt = 0;
    // The product to finish at the next list's end.
    std::string m_itemToFinish;
    // The awaited history list: when it was last asked, and how long that ask is waited for.
    bool m_historyAwaited = false;
    uint32_t m_historyAskedAt = 0;
    uint32_t m_historyWaitMs = kHistoryWaitMs;
    // The last purchase being checked whose screen was told so again at its lapse (the ledger keeps
    // which purchases were told they are being checked).
    uint32_t m_checkedAtLapse = 0;
    // The lapsed purchases told they are being checked for which a history list was asked since their
    // lapse (not saved: a restart asks once more).
    std::set<uint32_t> m_checkedAskedFor;
};
