// The store items one first-party product stands for, with how many of each it gives.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/Optional.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API StoreItemsMapping {
    String m_primaryStoreItemId;
    Optional<String> m_name;
    // Item to multiplier.
    Map<StoreItemId, std::int32_t> m_items;
};

}  // namespace corservices
