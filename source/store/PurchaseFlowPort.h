// What the purchase flow (PurchaseFlow.h) does outside itself: the requests to the platform's store,
// the unexpected purchases it hands to the game, the word for the watching purchase screen, the
// ledger's saving, the player's console and the clock. The purchase manager implements it with the
// application's calls; the ledger's test host with the platform model, so that both run one flow.
// None of them calls back into the flow. Game thread only.
#pragma once

#include "source/store/PurchaseLedger.h"

#include <cstdint>
#include <string>

class PurchaseFlowPort {
public:
    virtual ~PurchaseFlowPort() = default;

    virtual void RequestPurchase(const std::string& productId, const std::string& extra) = 0;
    virtual void RequestHistory() = 0;
    virtual void RequestFinish(const std::string& productId) = 0;
    // The failure reply that stands in for the platform's word on `purchase`: it comes back later as a
    // purchase result naming it (PurchaseFlow::OnPurchaseResult), as the platform's words do.
    virtual void PostFailureReply(uint32_t purchase) = 0;
    // A purchase no screen watches: `code` 2 bought, 3 a history entry (both to be ordered with
    // `receipt`), 4 a cancel or refund (nothing to order). An order is saved with the ledger kept
    // before it.
    virtual void EmitUnexpectedPurchase(uint32_t code, const std::string& productId, const std::string& receipt) = 0;
    // The screen watching `purchase` is told `result` with `reply`; `flagged` where the platform flagged
    // the answer that told it.
    virtual void TellScreen(uint32_t purchase, PurchaseResult result, const std::string& reply, bool flagged) = 0;
    // The ledger changed (or may have): its saved form is kept with the saved settings, and with `toFile`
    // the file is written now. Whether it was: false where the write failed, and without `toFile` (the
    // next save writes it: an order's own saving, which writes the ledger with the order).
    virtual bool KeepLedger(const std::string& savedForm, bool toFile) = 0;
    // A line on the player's console.
    virtual void TellPlayer(const std::string& line) = 0;
    // Whether an order waiting outside the ledger carries `receipt`.
    virtual bool OrderHasReceipt(const std::string& receipt) const = 0;
    // The system clock, in milliseconds.
    virtual uint32_t Now() const = 0;
    // The wall clock, in milliseconds since 1970: what outlasts a restart.
    virtual int64_t WallClockMs() const = 0;
};
