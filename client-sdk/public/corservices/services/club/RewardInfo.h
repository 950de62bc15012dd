// A reward of the club service that a player of a space can own or buy, with its pictures, tags, groups, its
// consumable data and what it requires.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Optional.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>
#include <corservices/services/club/ProgressionItems.h>
#include <corservices/services/secondaryStore/ConsumableInfo.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API RequiredSpaces {
    bool m_accomplished = false;
    Vector<SpaceId> m_ids;
};

struct CORSERVICES_API RewardInfo : public RootObject {
    String m_id;
    String m_name;
    String m_description;
    String m_instruction;
    // -1: not given.
    std::int32_t m_value = -1;
    bool m_isOwned = false;
    // 0 or 1, from the service's type code.
    std::int32_t m_kind = 1;
    String m_rewardLocation;
    Vector<ProgressionImage> m_images;
    Vector<ProgressionTag> m_tags;
    Vector<ProgressionGroup> m_groups;
    // Set when the service gave any consumable value.
    Optional<ConsumableInfo> m_consumableInfo;
    RequiredActions m_requiredActions;
    RequiredSpaces m_requiredSpaces;
    Vector<Requirement> m_requiredForActions;
    Optional<Json> m_obj;
    // The ids of m_requiredSpaces again.
    Vector<SpaceId> m_requiredSpaceIds;
};

}  // namespace corservices
