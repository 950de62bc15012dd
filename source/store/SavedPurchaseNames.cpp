// The purchases' saved variables; see SavedPurchaseNames.h.
#include "source/store/SavedPurchaseNames.h"

#include "source/store/PendingOrders.h"
#include "source/store/PurchaseLedger.h"

#include <algorithm>

namespace {

constexpr std::string_view kOrderPrefix = kPendingOrderPrefix;
// The longest order number: an int's digits.
constexpr size_t kMaxOrderDigits = 10;
constexpr std::string_view kOrderCounter = kOrderCounterName;

// Takes the prefix followed by one to ten digits and nothing else: the bare prefix, a sign, a
// letter or an eleventh digit makes it false.
bool IsOrderName(std::string_view name)
{
    if (!name.starts_with(kOrderPrefix))
        return false;
    const std::string_view digits = name.substr(kOrderPrefix.size());
    return !digits.empty() && digits.size() <= kMaxOrderDigits &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool IsSavedPurchaseName(std::string_view name, std::string_view machinePrefix)
{
    constexpr std::string_view kLedgerNames[] = {PurchaseLedger::kSavedLedgerVar, PurchaseLedger::kSavedDigestsVar,
                                                 PurchaseLedger::kSavedListsOwedVar, PurchaseLedger::kSavedPaidKnownVar,
                                                 PurchaseLedger::kSavedOpenPurchaseVar};
    if (std::find(std::begin(kLedgerNames), std::end(kLedgerNames), name) != std::end(kLedgerNames))
        return true;
    if (IsOrderName(name))
        return true;
    // The sizes must add up exactly, or the two end tests could pass with extra text between them
    // or with the parts overlapping: for a prefix "ab" and a counter "bc", "abc" starts and ends
    // rightly but is 3 long, not 4.
    return name.size() == machinePrefix.size() + kOrderCounter.size() && name.starts_with(machinePrefix) &&
           name.ends_with(kOrderCounter);
}
