// The earlier version's reading and writing of the saved purchases; see EarlierPurchaseSave.h.
#include "tests/support/game/EarlierPurchaseSave.h"

#include "engine/core/VariantDB.h"
#include "engine/util/TextUtils.h"
#include "source/store/IAPManager.h"
#include "source/store/PurchaseLedger.h"

#include <algorithm>
#include <iterator>

namespace testsupport {

namespace {

// The states it knew, in its order.
constexpr const char* kEarlierStates[] = {"asked",   "pending",  "bought", "bought-by-item-state", "ordered",
                                          "ordered-by-item-state", "owned", "declined", "lapsed"};
constexpr size_t kEarlierFields = 4;
// Nine digits reach 999999999 at most, which fits a uint32_t, so the cast in ParseEarlierId loses
// nothing.
constexpr size_t kEarlierIdDigits = 9;
constexpr size_t kFingerprintLength = 16;
constexpr size_t kEarlierLines = 2 * PurchaseLedger::kMaxRecords;

bool KnownState(const std::string& state)
{
    return std::any_of(std::begin(kEarlierStates), std::end(kEarlierStates),
                       [&](const char* known) { return state == known; });
}

bool ParseEarlierId(const std::string& text, uint32_t* id)
{
    // Only digits may reach stoul, which would otherwise take a sign or leading spaces and throw
    // on text without a number.
    if (text.empty() || text.size() > kEarlierIdDigits || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *id = static_cast<uint32_t>(std::stoul(text));
    // A refused 0 has already been written to `id`, so callers must go by the result.
    return *id != 0;
}

bool IsFingerprint(const std::string& text)
{
    return text.empty() ||
           (text.size() == kFingerprintLength && text.find_first_not_of("0123456789abcdef") == std::string::npos);
}

bool Waits(const std::string& state) { return state == "asked" || state == "pending"; }

}  // namespace

bool EarlierPurchases::Knows(const std::string& fingerprint) const
{
    // Records without a receipt hold an empty fingerprint, so an empty one must not count as a
    // match between them.
    return !fingerprint.empty() && std::any_of(records.begin(), records.end(), [&](const EarlierRecord& r) {
        return r.fingerprint == fingerprint;
    });
}

bool EarlierPurchases::KeptId(uint32_t id) const
{
    return std::any_of(records.begin(), records.end(), [&](const EarlierRecord& r) { return r.id == id; });
}

EarlierPurchases ReadAsEarlierVersion(VariantDB& settings)
{
    EarlierPurchases read;
    Variant* saved = settings.GetVarIfExists(PurchaseLedger::kSavedLedgerVar);
    // A variable that is absent or not a string reads as empty text, which gives no records.
    const std::string text = saved && saved->GetType() == kVariantString ? saved->GetString() : std::string();
    size_t lines = 0;
    bool open = false;
    for (size_t start = 0; start < text.size();) {
        // A last line without a newline ends at the text's size: for "a\nb" the ends are 1 and 3,
        // and start becomes 4, which stops the loop.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // Lines left out below count towards the line limit too, so damaged text cannot keep the
        // loop going.
        if (++lines > kEarlierLines || read.records.size() >= PurchaseLedger::kMaxRecords)
            break;
        const std::vector<std::string> fields = SplitString(line, "|");
        EarlierRecord record;
        // The order matters: the field count guards the indexing, and ParseEarlierId fills the id
        // that KeptId looks up last. Of two lines with one id, the first valid one stays.
        if (fields.size() != kEarlierFields || !ParseEarlierId(fields[0], &record.id) || !KnownState(fields[1]) ||
            (!fields[2].empty() && !IAPManager::IsProductId(fields[2])) || !IsFingerprint(fields[3]) ||
            read.KeptId(record.id))
            continue;
        record.state = fields[1];
        record.productId = fields[2];
        record.fingerprint = fields[3];
        // A purchase whose screen had still to record its order waits for its word again.
        if (record.state == "bought" || record.state == "bought-by-item-state") {
            record.state = "asked";
            record.fingerprint.clear();
        }
        // This runs after the change above, so "bought" followed by "pending" is read as "asked"
        // and "lapsed": the first in the text keeps waiting.
        if (Waits(record.state) && open)
            record.state = "lapsed";
        open = open || Waits(record.state);
        read.records.push_back(record);
    }
    Variant* left = settings.GetVarIfExists(PurchaseLedger::kSavedOpenPurchaseVar);
    if (left && !open) {
        EarlierRecord record;
        record.state = "asked";
        // A value that is no product id still makes a waiting record, with an empty product.
        record.productId = left->GetType() == kVariantString && IAPManager::IsProductId(left->GetString())
                               ? left->GetString()
                               : std::string();
        // The ids need not be in order, so the highest is searched for: 7 and 3 give 8, and no
        // records give 1.
        uint32_t newest = 0;
        for (const EarlierRecord& r : read.records)
            newest = std::max(newest, r.id);
        record.id = newest + 1;
        read.records.push_back(record);
    }
    // At most one record waits by now. An empty openProduct string means a purchase waits without
    // a known product; no value means none waits.
    for (const EarlierRecord& record : read.records) {
        if (Waits(record.state))
            read.openProduct = record.productId;
    }
    return read;
}

void WriteAsEarlierVersion(const EarlierPurchases& purchases, VariantDB& settings)
{
    std::string text;
    for (const EarlierRecord& record : purchases.records) {
        // The waiting record's id and fingerprint are not saved. With 3 owned and 5 asked, only 3
        // gets a line, and the next read makes the waiting purchase 4.
        if (!Waits(record.state))
            text += std::to_string(record.id) + "|" + record.state + "|" + record.productId + "|" + record.fingerprint +
                    "\n";
    }
    settings.GetVar(PurchaseLedger::kSavedLedgerVar)->SetString(text);
    // The variable must go when nothing waits, or the next read would turn its old product into a
    // waiting purchase.
    if (purchases.openProduct)
        settings.GetVar(PurchaseLedger::kSavedOpenPurchaseVar)->SetString(*purchases.openProduct);
    else
        settings.DeleteVariable(PurchaseLedger::kSavedOpenPurchaseVar);
}

}  // namespace testsupport
