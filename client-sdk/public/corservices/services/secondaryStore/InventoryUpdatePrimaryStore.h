// What the store did with the player's first-party purchases of a space: the transactions it made and the products
// it could not take.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/services/primaryStore/PrimaryStoreUpdateError.h>
#include <corservices/services/secondaryStore/TransactionInfo.h>

namespace corservices {

struct CORSERVICES_API InventoryUpdatePrimaryStore {
    Vector<TransactionInfo> results;
    Vector<PrimaryStoreUpdateError> errors;
};

}  // namespace corservices
