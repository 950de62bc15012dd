// The purchase flow, as far as it is the platform's store and the purchase ledger's and no
// application's: a purchase goes to the platform as a request, the platform's answers (purchase
// results, item states, history entries and list ends) become the ledger's inputs, and the ledger's
// decisions are carried out through the port (PurchaseFlowPort.h): the watching screen told, a
// purchase nobody watches ordered as an unexpected one, the ledger kept in save.dat.
//
// The ledger is written to save.dat before what it decided goes out: a word to a screen, a line to
// the console, an ask of the history; an order goes out with the ledger kept, as the order's own
// saving writes both. Where a write fails (or the ledger was kept for the next save) the write is owed:
// it is tried again at the next frame (every kWriteRetryMs while it fails, and at once at a purchase
// asked for), nothing is finished at the platform until it succeeds (a finish would drop a payment whose
// record is not on disk), and no new purchase goes to the platform (its record must be on disk first,
// so that the next start asks the history for it).
//
// The history is asked for when the ledger wants it, and again past its deadline (twice as long each
// time, up to kMaxHistoryWaitMs, and kHistoryWaitMs again from each list's end) and at a world entered,
// while a list asked for has not ended. A product is finished at the platform only where the ledger
// took the payments the history listed of it (PurchaseLedger::TakeProductsToFinish), a finish the
// purchase screen asks for with a history read included. Without an answer within kFakeReplyDelayMs a
// purchase hears the failure reply, which names the purchase it stands in for, and tells its screen
// without ending it. The purchase manager (IAPManager.h) and the ledger's test host both run this one
// flow. Game thread only.
#pragma once

#include "source/store/PurchaseFlowPort.h"
#include "source/store/PurchaseLedger.h"

#include <cstdint>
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
    // How often a write of the ledger that failed is tried again.
    static constexpr uint32_t kWriteRetryMs = 5000;
    // The failure reply, as a purchase result: its outcome and text.
    static constexpr int32_t kFakeReplyOutcome = 6;
    static constexpr const char* kFakeReplyText = "Faked order for testing: error";

    explicit PurchaseFlow(PurchaseFlowPort& port) : m_port(port) {}
    PurchaseFlow(const PurchaseFlow&) = delete;
    PurchaseFlow& operator=(const PurchaseFlow&) = delete;

    // A new purchase of `productId`, watched by the screen that asks: its number, or 0 (refused, with a
    // log line; RefusalOfNewPurchase says why) while another purchase waits for its word, the ledger is
    // full, or its record cannot be written to save.dat.
    uint32_t Ask(const std::string& productId);
    PurchaseRefusal RefusalOfNewPurchase() const;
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

    // Logs "Syncing purchases..." and asks the platform for the history: a list is awaited from now on,
    // asked again past its deadline, and its end settles what it does not name (PurchaseLedger).
    void AskHistory();
    // Asks the history, and finishes `productId` at the next list's end unless a listed payment of it is
    // held unfinished then; it then waits for the hold to go.
    void AskHistoryAndFinish(const std::string& productId);
    // Whether a history list is awaited.
    bool AwaitsHistory() const { return m_ledger.AwaitsList(); }
    // The session entered a world (after a world change or a reconnect): an awaited list is asked again.
    void OnWorldEntered();
    // Asks the history where the ledger wants it, and asks again an awaited list past its deadline.
    void AskHistoryIfWanted();

    // A frame: a purchase that waited too long lapses, a write owed is tried again, the history is asked
    // as wanted, the products the frame's entries leave are finished, and the failure reply is posted
    // once a purchase has waited longer than kFakeReplyDelayMs.
    void OnClock();
    // The purchases as `settings` (the saved settings, just read) keep them; the flow starts afresh. The
    // history is not asked yet (AskHistoryIfWanted). Where `storeAnswers` is false, what waited for a
    // word is declined: no word can come.
    void ReadBack(VariantDB& settings, bool storeAnswers);

    const PurchaseLedger& Ledger() const { return m_ledger; }
    // Whether the ledger as it stands is not on disk yet.
    bool OwesWrite() const { return m_writeOwed; }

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
    // The products the ledger says are to finish now, finished at the platform.
    void FinishListed();
    // Tells the player, with a console line, the outcome of a purchase told it was being checked whose
    // screen has gone, once the ledger settled it.
    void TellCheckedOutcomes();
    // The ledger into the saved settings, for the next save to write (the write is owed till then).
    void KeepLedger();
    // The ledger into save.dat now, unless it is there as it stands: whether it is.
    bool WriteLedger();

    PurchaseFlowPort& m_port;
    PurchaseLedger m_ledger;
    // The product of the purchase asked last.
    std::string m_productId;
    // The failure reply is due past kFakeReplyDelayMs from m_sentAt, until a word for the purchase came.
    bool m_fakeReplyArmed = false;
    uint32_t m_sentAt = 0;
    // The product to finish at the next list's end.
    std::string m_itemToFinish;
    // When the history was last asked (or a list last ended), and how long that is waited for.
    uint32_t m_historyAskedAt = 0;
    uint32_t m_historyWaitMs = kHistoryWaitMs;
    // How long a list that still names a finished payment waits before the history is asked again: longer
    // each time, up to kMaxHistoryWaitMs.
    uint32_t m_relistWaitMs = kHistoryWaitMs;
    // The ledger's saved form as save.dat last took it; whether the ledger as it stands is not there
    // yet, and whether the last write failed (and when it was tried).
    std::string m_writtenText;
    bool m_writeOwed = false;
    bool m_writeFailed = false;
    uint32_t m_writeTriedAt = 0;
};
