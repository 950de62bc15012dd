// Fuzzes the pending orders as the save file may hold them: the input is the value of one order
// variable (its number taken from the first byte) beside a well-formed order. Sending takes orders
// one at a time until none is left; each one handed out must be a well-formed record of its own
// number, each only once, and the damaged one never. Before, the well-formed order is found by its
// receipt whatever lies beside it.
#include "engine/core/VariantDB.h"
#include "fuzz/engine/QuietLog.h"
#include "source/store/PendingOrders.h"
#include "source/store/PurchaseOrderRecord.h"

#include <cstdlib>
#include <set>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    VariantDB settings;
    const int32_t number = 2 + data[0] % 50;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    StorePendingOrder(settings, 1, MakeNormalOrderRecord(1, "gems_rain", "receipt", "USD"));
    settings.GetVar("order_" + std::to_string(number))->SetString(text);
    const bool wellFormed = IsWellFormedOrderRecord(text, number);
    // Looking an answer's receipt up reads every order, the damaged one too.
    if (!HasPendingOrderWithReceipt(settings, "receipt"))
        std::abort();
    std::set<int32_t> handed;
    int32_t taken = 0;
    std::string record;
    while (GetFirstPendingOrder(settings, &taken, &record)) {
        if (!IsWellFormedOrderRecord(record, taken) || !handed.insert(taken).second || handed.size() > 2)
            std::abort();
        DeletePendingOrder(settings, taken);
    }
    if (handed.count(1) == 0 || handed.count(number) != (wellFormed ? 1u : 0u))
        std::abort();
    return 0;
}
