// What a session query from a first-party token reports, without installing the session: its ticket,
// environment, account and space, and the feature switches of its configuration. Valid once the query has read
// the configuration.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/configs/Environment.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>
#include <corservices/services/configuration/FeatureSwitch.h>

namespace corservices {

struct CORSERVICES_API ExternalSessionInfo {
    ExternalSessionInfo() : m_isValid(false), m_environmentCode(Environment::Automatic) {}

    bool m_isValid;
    String m_ticket;
    Environment::Enum m_environmentCode;
    UserId m_userId;
    SpaceId m_spaceId;
    FeatureSwitch m_featureSwitch;
};

}  // namespace corservices
