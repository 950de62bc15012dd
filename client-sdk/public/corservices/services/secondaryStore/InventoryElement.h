// One item of a player's store inventory: its quantity (and, in a transaction, the quantity before it), when it
// expires and which parts of the quantity expire when.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Optional.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/GuidBasedIds.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API ExpirationDetail {
    std::int32_t m_quantity = 0;
    DateTime m_expirationDate;
};

struct CORSERVICES_API InventoryElement {
    StoreItemId m_itemId;
    std::int32_t m_quantity = 0;
    Optional<std::int32_t> m_quantityBefore;
    Optional<DateTime> m_expirationDate;
    DateTime m_lastModified;
    Vector<ExpirationDetail> m_expirationDetails;
};

}  // namespace corservices
