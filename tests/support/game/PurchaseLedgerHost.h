// The purchase flow the purchase manager runs (PurchaseFlow.h) over the platform model, with the
// smallest host around it: the host is the flow's port (its requests go to the model, its unexpected
// purchases are the orders, its console lines go to the model, its disk is what a restart reads back,
// and can fill) and plays the purchase screen's part (it watches the purchase it asked for, records a
// bought one's order and closes once told), the session's (the restore of the purchases, a world
// entered) and the frames' (the flow's clock after the platform's words, the failure reply as the next
// frame's word). An order is saved with the ledger kept before it, as the application's order saving
// writes save.dat whole; one made while save.dat cannot be written is lost at a restart. Each event is
// checked against the model as it happens and after it (PurchasePlatformModel.h). Shared by the
// ledger's tests and its fuzz target.
#pragma once

#include "source/store/PurchaseFlow.h"
#include "source/store/PurchaseFlowPort.h"
#include "source/store/PurchaseLedger.h"
#include "tests/support/game/PurchasePlatformModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class PurchaseLedgerHost : private PurchaseFlowPort {
public:
    explicit PurchaseLedgerHost(PurchasePlatformModel& platform);
    ~PurchaseLedgerHost() override;
    PurchaseLedgerHost(const PurchaseLedgerHost&) = delete;
    PurchaseLedgerHost& operator=(const PurchaseLedgerHost&) = delete;

    // Plays `event` and what follows from it; the first fault seen so far, or empty.
    std::string Play(const PurchaseEvent& event);
    // The walk's end: the disk takes writes again, the platform answers all it will from now on, the
    // lapse passes and then the longest deadline of an awaited list; the first fault, or a payment told
    // and never ordered, or a purchase told it is being checked and never its outcome.
    std::string Settle();
    const PurchaseLedger& Ledger() const { return m_flow->Ledger(); }
    // The orders made: those save.dat holds, and those made since its last write.
    std::vector<PurchaseOrder> Orders() const;

private:
    struct ScreenWord {
        PurchaseResult result = PurchaseResult::None;
        std::string reply;
    };

    // The screen's part. What refused the purchase, if anything did.
    PurchaseRefusal Ask(const std::string& productId);
    // The screen reads the word it was told: a bought purchase's order is recorded, and it closes (told
    // first that its purchase is being checked, it waits on).
    void ScreenReads();
    void CloseScreen();

    // Purchases, one after the other, past the ledger's size (declined) or up to its bound (paid).
    void FillLedger(const PurchaseEvent& event);
    // The failure reply's delay passes, then the rest of the lapse.
    void PassTheLapse();
    // A restart into a new flow that reads back what the disk holds.
    void Restart();
    // The platform's words, each batch followed by a frame of the client's, until no more come.
    void DeliverAnswers();
    // A frame of the client's: the failure reply the last one posted comes, then the flow's clock.
    void ClientFrame();
    void Deliver(const platform::store::StoreAnswer& answer);
    // Whether the ledger, at its bound, left the word it decided on for the platform to tell again.
    bool LeftAtBound(const PurchaseDecisions& decisions) const;
    bool KnowsReceipt(const std::string& receipt) const;
    // An order made, saved with the ledger as the application saves it.
    void Order(const std::string& productId, const std::string& receipt);
    // The application's save: the ledger last kept and the orders made since go to the disk, unless it
    // is full.
    bool SaveAll();
    void Fault(const std::string& fault);

    // The flow's port.
    void RequestPurchase(const std::string& productId, const std::string& extra) override;
    void RequestHistory() override;
    void RequestFinish(const std::string& productId) override;
    void PostFailureReply(uint32_t purchase) override;
    void EmitUnexpectedPurchase(uint32_t code, const std::string& productId, const std::string& receipt) override;
    void TellScreen(uint32_t purchase, PurchaseResult result, const std::string& reply, bool flagged) override;
    bool KeepLedger(const std::string& savedForm, bool toFile) override;
    void TellPlayer(const std::string& line) override;
    // The host's orders go to the server at once: none waits outside the ledger.
    bool OrderHasReceipt(const std::string&) const override { return false; }
    uint32_t Now() const override { return m_now; }
    // The wall clock moves with the client's, and a restart does not set it back.
    int64_t WallClockMs() const override { return kWallClockAtStartMs + m_now; }

    PurchasePlatformModel& m_platform;
    // The ledger's saved form as the flow last kept it, and as the disk holds it; the orders saved, and
    // those made since the last save.
    std::optional<std::string> m_kept;
    std::optional<std::string> m_onDisk;
    std::vector<PurchaseOrder> m_orders;
    std::vector<PurchaseOrder> m_unsavedOrders;
    // The disk takes no write until the next restart; one failed in this run.
    bool m_diskFull = false;
    bool m_writesFailed = false;
    std::unique_ptr<PurchaseFlow> m_flow;
    uint32_t m_screen = 0;
    std::string m_screenProduct;
    // The product asked for last.
    std::string m_askedLast;
    // The word the screen was told and has not read yet, and whether it shows that its purchase is
    // being checked.
    std::optional<ScreenWord> m_told;
    bool m_screenChecking = false;
    // The failure replies the flow posted, for the next frame.
    std::vector<uint32_t> m_failureReplies;
    uint32_t m_now = 1000;
    static constexpr int64_t kWallClockAtStartMs = 1388534400000;
    // The game stops once a screen is told bought, before it records the order (a restart follows).
    bool m_stopsBeforeOrder = false;
    std::string m_fault;
};

}  // namespace testsupport
