// How often and when a profile played an application.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/GuidBasedIds.h>

#include <cstdint>

namespace corservices {

class Json;

struct CORSERVICES_API ApplicationUsedInfo {
    // Every key required: "profileId" and "applicationId" valid GUIDs, the two session dates valid ISO 8601
    // times, "sessionsCount" an integer.
    CORSERVICES_INTERNAL bool parseJson(const Json& json);

    ProfileId m_profileId;
    ApplicationId m_applicationId;
    DateTime m_firstSessionDate;
    DateTime m_lastSessionDate;
    std::int32_t m_sessionsCount = -1;
};

}  // namespace corservices
