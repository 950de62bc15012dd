// The purchase ledger's states as sets, shared by its files (PurchaseLedger.h): which states a word may
// still answer, which are paid, which wait for the screen, and their names in the log and the saved form.
#pragma once

#include "source/store/PurchaseLedger.h"

#include <cstdint>
#include <iterator>
#include <string>

namespace purchasestates {

constexpr uint32_t StateBit(PurchaseState state) { return 1u << static_cast<unsigned>(state); }

// The column of a word that no record matched.
inline constexpr uint32_t kNoRecord = 1u << 31;
inline constexpr uint32_t kAnyRecord = ~kNoRecord;
inline constexpr uint32_t kOpenStates = StateBit(PurchaseState::Asked) | StateBit(PurchaseState::Pending);
// The purchases a word may still answer.
inline constexpr uint32_t kUnanswered = kOpenStates | StateBit(PurchaseState::Lapsed);
inline constexpr uint32_t kWaitingForScreen =
    StateBit(PurchaseState::Bought) | StateBit(PurchaseState::BoughtByItemState);
inline constexpr uint32_t kAwaitingReceipt =
    StateBit(PurchaseState::BoughtByItemState) | StateBit(PurchaseState::OrderedByItemState);
inline constexpr uint32_t kOrdered = StateBit(PurchaseState::Ordered) | StateBit(PurchaseState::OrderedByItemState);
inline constexpr uint32_t kPaidStates = kWaitingForScreen | kOrdered;
inline constexpr uint32_t kKeptWord = StateBit(PurchaseState::Unsettled);
// What no later word can concern.
inline constexpr uint32_t kConcernsNoWord = StateBit(PurchaseState::Declined) | StateBit(PurchaseState::Owned);

// The states by name, for the log and the saved form.
inline constexpr const char* kStateNames[] = {"asked",   "pending",  "bought", "bought-by-item-state",
                                              "ordered", "ordered-by-item-state", "owned",  "declined",
                                              "lapsed",  "unsettled"};
static_assert(std::size(kStateNames) == static_cast<size_t>(PurchaseState::Unsettled) + 1);

inline bool InStates(const PurchaseLedger::Record& record, uint32_t states)
{
    return (StateBit(record.state) & states) != 0;
}

// The build before this one named a receipt in some saved lines by a 16-digit fingerprint (FNV-1a);
// a record read back so is still known by it.
inline constexpr size_t kReceiptFingerprintLength = 16;
std::string ReceiptFingerprint(const std::string& receipt);

}  // namespace purchasestates

const char* PurchaseInputName(PurchaseInput input);
