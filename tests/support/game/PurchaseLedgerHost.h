// The purchase ledger with the smallest real host around it, against the platform model: the host
// plays the purchase manager's part (the platform's words to the ledger's inputs, its decisions
// carried out: a screen told, an unexpected purchase ordered, the history asked and its entries
// finished) and the purchase screen's (it watches the purchase it asked for, records a bought one's
// order and closes once told), and a restart reads the ledger back from its saved form. Each event
// is checked against the model as it happens and after it (PurchasePlatformModel.h). Shared by the
// ledger's tests and its fuzz target.
#pragma once

#include "source/store/PurchaseLedger.h"
#include "tests/support/game/EarlierPurchaseSave.h"
#include "tests/support/game/PurchasePlatformModel.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class VariantDB;

namespace testsupport {

class PurchaseLedgerHost {
public:
    explicit PurchaseLedgerHost(PurchasePlatformModel& platform) : m_platform(platform) {}

    // Plays `event` and what follows from it; the first fault seen so far, or empty.
    std::string Play(const PurchaseEvent& event);
    // The walk's end: the platform answers all it will from now on and the lapse passes (the client
    // asks again what it awaits); the first fault, or a payment told and never ordered.
    std::string Settle();
    const PurchaseLedger& Ledger() const { return m_ledger; }
    const std::vector<PurchaseOrder>& Orders() const { return m_orders; }

private:
    // What refused the purchase, if anything did.
    PurchaseRefusal Ask(const std::string& productId);
    // Purchases, one after the other, past the ledger's size (declined) or up to its bound (paid).
    void FillLedger(const PurchaseEvent& event);
    void PassTheLapse();
    void RestartThroughEarlierVersion(const PurchaseEvent& event);
    // A restart that reads back `written` (what the earlier version wrote, where it ran), else the
    // ledger's own save.
    void Restart(VariantDB* written = nullptr, const EarlierPurchases* earlier = nullptr);
    void RestorePurchases();
    void AskHistoryIfWanted();
    // As the manager asks again for an awaited list: past its deadline, at a world entered, when the
    // ledger wants it anew.
    void AskHistoryAgain();
    void DeliverAnswers();
    void Deliver(const platform::store::StoreAnswer& answer);
    void CarryOut(const PurchaseDecisions& decisions);
    // Whether the ledger, at its bound, left the word it decided on for the platform to tell again.
    bool LeftAtBound(const PurchaseDecisions& decisions) const;
    bool KnowsReceipt(const std::string& receipt) const;
    void CloseScreen();
    void FinishOnceOrdered();
    void FinishListed();
    void Fault(const std::string& fault);

    PurchasePlatformModel& m_platform;
    PurchaseLedger m_ledger;
    std::vector<PurchaseOrder> m_orders;
    uint32_t m_screen = 0;
    uint32_t m_now = 1000;
    bool m_syncing = false;
    // The game stops once a screen is told bought, before it records the order (a restart follows).
    bool m_stopsBeforeOrder = false;
    std::string m_fault;
};

}  // namespace testsupport
