// An offer of a space's store: what it gives (fixed items and groups items are drawn from), when it is visible and
// applicable, and its revision, which is sent back when the offer is applied.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Optional.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>
#include <corservices/services/secondaryStore/OfferPossibleItem.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API OfferElement {
    StoreItemId m_itemId;
    std::int32_t m_quantity = 0;
};

struct CORSERVICES_API OfferDynamicItemsGroup {
    std::int32_t m_iterationCount = 0;
    Optional<String> m_drawMode;
    Vector<OfferPossibleItem> m_possibleItems;
};

struct CORSERVICES_API OfferSpace {
    StoreOfferId m_offerId;
    SpaceId m_spaceId;
    bool m_public = false;
    String m_type;
    std::int32_t m_partitionIndex = 0;
    String m_nameId;
    std::int32_t m_revision = 0;
    DateTime m_lastModified;
    Vector<String> m_tags;
    Vector<OfferElement> m_items;
    Optional<Json> m_obj;
    Optional<DateTime> m_visibleStartDate;
    Optional<DateTime> m_visibleEndDate;
    Optional<DateTime> m_applicableStartDate;
    Optional<DateTime> m_applicableEndDate;
    Vector<OfferDynamicItemsGroup> m_dynamicItemsGroups;
};

}  // namespace corservices
