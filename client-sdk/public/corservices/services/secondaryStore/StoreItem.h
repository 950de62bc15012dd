// An item of a space's store catalogue, as the store's item replies give it.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Optional.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API StoreItem {
    // Reads one item object (keys in any letter case): true when every required key was there and the ids and
    // "lastModified" are valid. A failed read keeps what was stored before the failure.
    bool parseJson(const Json& json);

    StoreItemId m_itemId;
    SpaceId m_spaceId;
    String m_type;
    String m_nameId;
    Optional<std::int32_t> m_duration = Optional<std::int32_t>(0);
    std::int32_t m_revision = 0;
    DateTime m_lastModified;
    Vector<String> m_tags;
    // Unset: the catalogue gave no object.
    Optional<Json> m_obj;
    // Unset unless the catalogue gave a limit above 0.
    Optional<std::int32_t> m_maximumQuantity;
};

}  // namespace corservices
