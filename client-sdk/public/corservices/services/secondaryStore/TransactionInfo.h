// The outcome of one change of a player's store inventory: the transaction's id and the inventory items it changed.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/secondaryStore/InventoryElement.h>

namespace corservices {

class StoreTransactionId : public GuidBasedId {
public:
    using GuidBasedId::GuidBasedId;
};

struct CORSERVICES_API TransactionInfo {
    Vector<InventoryElement> m_items;
    StoreTransactionId m_transactionId;
};

}  // namespace corservices
