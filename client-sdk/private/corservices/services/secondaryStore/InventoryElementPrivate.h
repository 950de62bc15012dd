// The readers of a player's store inventory and of inventory transactions. Keys match in any letter case; a
// failed read leaves a default record.
#pragma once

#include <corservices/core/json/Json.h>
#include <corservices/services/secondaryStore/InventoryElement.h>
#include <corservices/services/secondaryStore/TransactionInfo.h>

namespace corservices {

struct InventoryElementPrivate {
    // `withQuantityBefore`: the element comes from a transaction, whose elements must carry "quantityBefore".
    static bool extractData(const Json& json, InventoryElement& element, bool withQuantityBefore);
};

struct TransactionInfoPrivate {
    // False at the first element that cannot be read: a transaction is taken whole or not at all.
    static bool extractData(const Json& json, TransactionInfo& transaction);
};

}  // namespace corservices
