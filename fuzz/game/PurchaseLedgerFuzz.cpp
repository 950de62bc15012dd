// Fuzzes the purchase ledger two ways, by the input's first byte.
// - "S" and a saved text, as save.dat may hold it: read back, the ledger holds at most its size, one
//   purchase waiting at most and none whose order its screen was still to record; written and read
//   back again it is the same; and the platform's words on it decide without fault.
// - Anything else, a sequence of events over three products, a byte each (PurchaseStep by the byte
//   modulo the step count, `which` by the quotient), played through the ledger's smallest host against the platform model
//   the walks use (PurchaseLedgerHost.h): a step the model finds wrong aborts with what was wrong, so
//   longer sequences than the walks' are explored.
#include "engine/core/VariantDB.h"
#include "fuzz/engine/QuietLog.h"
#include "source/store/PurchaseLedger.h"
#include "tests/support/game/PurchaseLedgerHost.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr size_t kMaxEvents = 64;
// The fills of the ledger a sequence plays at most (each pays or declines a ledger's worth of purchases):
// enough to reach its bound with a list owed, settle some and reach it again. (Each fill costs a
// sanitized run about a second: more would leave the target few inputs a minute.)
constexpr size_t kMaxFills = 4;
// The wall clock a saved text is read back at: a saved moment may lie before it, after it or far behind.
constexpr int64_t kWallClockMs = 1388534400000;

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
    ledger.ReadBack(settings, 0, kWallClockMs);
    return ledger.Serialize();
}

void ReadSavedText(const std::string& text)
{
    VariantDB settings;
    settings.GetVar(PurchaseLedger::kSavedLedgerVar)->SetString(text);
    PurchaseLedger ledger;
    ledger.ReadBack(settings, 1000, kWallClockMs);
    const auto& records = ledger.Records();
    if (records.size() > PurchaseLedger::kMaxOrderedRecords || std::count_if(records.begin(), records.end(), Waits) > 1 ||
        std::any_of(records.begin(), records.end(), WaitsForScreen))
        std::abort();
    const std::string saved = ledger.Serialize();
    if (ReadBackAgain(saved) != saved)
        std::abort();
    ledger.OnResult(PurchaseResult::Purchased, "receipt", false, 2000);
    ledger.OnItemState(0, records.empty() ? std::string("hx_vitka_gem_rain") : records.front().productId, 2000);
    ledger.OnHistoryAsked();
    ledger.OnHistoryEntry("hx_vitka_gem_bag", "receipt", false, 2000);
    ledger.OnHistoryEnd(2000);
    if (ledger.Records().size() > PurchaseLedger::kMaxOrderedRecords)
        std::abort();
}

void PlayEvents(const uint8_t* data, size_t size)
{
    testsupport::PurchasePlatformModel platform({"hx_vitka_gem_rain", "hx_vitka_gem_bag", "hx_vitka_gem_chest"});
    testsupport::PurchaseLedgerHost host(platform);
    std::string played;
    size_t fills = 0;
    for (size_t at = 0; at < std::min(size, kMaxEvents); ++at) {
        const testsupport::PurchaseEvent event{
            static_cast<testsupport::PurchaseStep>(data[at] % testsupport::kPurchaseStepCount),
            static_cast<uint8_t>(data[at] / testsupport::kPurchaseStepCount)};
        const bool fill = event.step == testsupport::PurchaseStep::PaidUpToTheBound ||
                          event.step == testsupport::PurchaseStep::DeclinedPastTheBound;
        if (fill && ++fills > kMaxFills)
            continue;
        played += platform.Describe(event) + "\n";
        const std::string fault = host.Play(event);
        if (!fault.empty()) {
            std::fprintf(stderr, "%s-> %s\n", played.c_str(), fault.c_str());
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0 && data[0] == 'S')
        ReadSavedText(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    else
        PlayEvents(data, size);
    return 0;
}
