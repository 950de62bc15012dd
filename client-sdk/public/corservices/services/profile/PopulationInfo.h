// One test population the player is assigned to in a space: its name, the object the services attach to it, its
// subject (what is being tested) and when the player was assigned.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>

namespace corservices {

class StringStream;

struct CORSERVICES_API PopulationInfo {
    String m_name;
    Json m_object;
    String m_subject;
    SpaceId m_spaceId;
    DateTime m_assignmentTime;
};

CORSERVICES_API StringStream& operator<<(StringStream& stream, const PopulationInfo& population);

}  // namespace corservices
