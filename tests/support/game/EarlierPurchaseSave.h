// The earlier version of the client as its saved purchases see it, the test's own model of it: what
// it read of save.dat at its start, what it kept, and what it wrote back at its end, so that a walk can
// pass a save through a run of it between two runs of this version (a downgrade, then an upgrade).
//
// It read the ledger's variable a line at a time, at most 2 * kMaxRecords lines and kMaxRecords
// records: a line of four fields, "id|state|product|fingerprint", with an id of one to nine digits
// (not 0, not one read already), a state before "unsettled", a product (or none) and its 16-digit
// lower-case fingerprint of the receipt (or none); any other line (this version's six fields, the
// counts and marks this version adds) was damaged to it, and left out. A purchase whose screen had
// still to record its order waited again; a second one waiting had lapsed. It kept its one waiting
// purchase as the product in "openPurchase" (a product an even earlier run left there became its
// waiting purchase, where none waited), and wrote every other record it kept as a line of its form.
// It knew no digests: their variable outlasts its run as it was, naming records it may have dropped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class VariantDB;

namespace testsupport {

struct EarlierRecord {
    uint32_t id = 0;
    std::string state;
    std::string productId;
    std::string fingerprint;
};

// What a run of the earlier version held of the saved purchases.
struct EarlierPurchases {
    std::vector<EarlierRecord> records;
    // The product of its waiting purchase, when one waited.
    std::optional<std::string> openProduct;

    // Whether it kept a record of `fingerprint` (the earlier form's name of a receipt).
    bool Knows(const std::string& fingerprint) const;
    bool KeptId(uint32_t id) const;
};

// Reads `settings` as the earlier version did at its start.
EarlierPurchases ReadAsEarlierVersion(VariantDB& settings);
// Writes `purchases` into `settings` as the earlier version did: its lines, and its waiting purchase's
// product in "openPurchase".
void WriteAsEarlierVersion(const EarlierPurchases& purchases, VariantDB& settings);

}  // namespace testsupport
