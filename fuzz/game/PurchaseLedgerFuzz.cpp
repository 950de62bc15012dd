// Fuzzes the purchase ledger's saved form as save.dat may hold it: the input is the saved text. Read
// back, the ledger holds at most its size, one purchase waiting at most and none whose order its
// screen was still to record; written and read back again it is the same; and the platform's words
// on it (a result and an item state) decide without fault.
#include "engine/core/VariantDB.h"
#include "fuzz/engine/QuietLog.h"
#include "source/store/PurchaseLedger.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

bool Waits(const PurchaseLedger::Record& record)
{
    return record.state == PurchaseState::Asked || record.state == PurchaseState::Pending;
}

bool WaitsForScreen(const PurchaseLedger::Record& record)
{
    return record.state == PurchaseState::Bought || record.state == PurchaseState::BoughtByItemState;
}

std::string ReadBackAgain(const std::string& text)
{
    VariantDB settings;
    settings.GetVar(PurchaseLedger::kSavedLedgerVar)->SetString(text);
    PurchaseLedger ledger;
    ledger.ReadBack(settings, 0);
    return ledger.Serialize();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VariantDB settings;
    settings.GetVar(PurchaseLedger::kSavedLedgerVar)->SetString(std::string(reinterpret_cast<const char*>(data), size));
    PurchaseLedger ledger;
    ledger.ReadBack(settings, 1000);
    const auto& records = ledger.Records();
    if (records.size() > PurchaseLedger::kMaxRecords || std::count_if(records.begin(), records.end(), Waits) > 1 ||
        std::any_of(records.begin(), records.end(), WaitsForScreen))
        std::abort();
    const std::string saved = ledger.Serialize();
    if (ReadBackAgain(saved) != saved)
        std::abort();
    ledger.OnResult(PurchaseResult::Purchased, "receipt", false, 2000);
    ledger.OnItemState(0, records.empty() ? std::string() : records.front().productId, 2000);
    if (ledger.Records().size() > PurchaseLedger::kMaxRecords)
        std::abort();
    return 0;
}
