// A player's progression in a space as the club service describes it: unit actions (worth units and XP), XP
// actions, conditions and badges, with the pictures, groups, tags and requirements they carry.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Optional.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

class StringStream;

struct CORSERVICES_API ProgressionImage {
    String m_type;
    // With the club's image base in front.
    String m_url;
};

struct CORSERVICES_API ProgressionGroup {
    String m_id;
    String m_name;
};

struct CORSERVICES_API ProgressionTag {
    String m_id;
    String m_name;
};

// An item required (or requiring), by id and space.
struct CORSERVICES_API Requirement {
    String m_id;
    SpaceId m_spaceId;
};

struct CORSERVICES_API ActionRequirement : Requirement {
    bool m_accomplished = false;
};

struct CORSERVICES_API RequiredActions {
    bool m_accomplished = false;
    Vector<ActionRequirement> m_requirements;
};

struct CORSERVICES_API RequiredRewards {
    bool m_accomplished = false;
    Vector<Requirement> m_requirements;
};

// 0xFFFFFFFF marks a value or XP the service did not give.
inline constexpr std::uint32_t kProgressionValueUnset = 0xFFFFFFFFu;

struct CORSERVICES_API ActionUnit : public RootObject {
    String m_id;
    String m_name;
    String m_description;
    std::uint32_t m_value = kProgressionValueUnset;
    std::uint32_t m_xp = kProgressionValueUnset;
    Optional<DateTime> m_activationDate;
    Optional<DateTime> m_completionDate;
    bool m_isCompleted = false;
    Vector<ProgressionImage> m_images;
    Vector<ProgressionGroup> m_groups;
    SpaceId m_requiredSpace;
    Vector<Requirement> m_requiredForActions;
    Optional<Json> m_obj;
    Vector<ProgressionTag> m_tags;
};

struct CORSERVICES_API ActionXp : public RootObject {
    String m_id;
    String m_name;
    String m_description;
    std::uint32_t m_xp = kProgressionValueUnset;
    Optional<DateTime> m_activationDate;
    Optional<DateTime> m_completionDate;
    bool m_isCompleted = false;
    Vector<ProgressionImage> m_images;
    Vector<ProgressionGroup> m_groups;
    SpaceId m_requiredSpace;
    Vector<Requirement> m_requiredForActions;
    Optional<Json> m_obj;
    Vector<ProgressionTag> m_tags;
};

struct CORSERVICES_API ConditionInfo : public RootObject {
    String m_id;
    String m_name;
    String m_description;
    Optional<DateTime> m_activationDate;
    Optional<DateTime> m_completionDate;
    bool m_isCompleted = false;
    Vector<ProgressionImage> m_images;
    Vector<ProgressionGroup> m_groups;
    SpaceId m_requiredSpace;
    Vector<Requirement> m_requiredForActions;
    Vector<Requirement> m_requiredForRewards;
    Optional<Json> m_obj;
    Vector<ProgressionTag> m_tags;
};

struct CORSERVICES_API BadgeInfo : public RootObject {
    String m_id;
    String m_name;
    String m_description;
    Optional<DateTime> m_activationDate;
    Optional<DateTime> m_completionDate;
    bool m_isCompleted = false;
    Vector<ProgressionImage> m_images;
    Vector<ProgressionGroup> m_groups;
    SpaceId m_requiredSpace;
    RequiredActions m_requiredActions;
    RequiredRewards m_requiredRewards;
    Vector<Requirement> m_requiredForRewards;
    Optional<Json> m_obj;
    Vector<ProgressionTag> m_tags;
};

// The three progression lists of one space; badges are never among them.
struct CORSERVICES_API ClubProgressions {
    Vector<ConditionInfo> m_conditions;
    Vector<ActionUnit> m_actionsUnit;
    Vector<ActionXp> m_actionsXp;
};

CORSERVICES_API StringStream& operator<<(StringStream& stream, const ActionUnit& action);
CORSERVICES_API StringStream& operator<<(StringStream& stream, const ActionXp& action);
CORSERVICES_API StringStream& operator<<(StringStream& stream, const BadgeInfo& badge);
CORSERVICES_API StringStream& operator<<(StringStream& stream, const ConditionInfo& condition);

}  // namespace corservices
