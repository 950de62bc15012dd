// The record a SessionInfo shares with its copies. Jobs read it on worker threads while the session manager marks
// it configured or moves its deadline, so every read and every change holds the record's own lock (a leaf lock:
// nothing else is taken while it is held).
#pragma once

#include "corservices/core/locks/CriticalSection.h"

#include <corservices/core/configs/Environment.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>
#include <corservices/services/authentication/PlayerCredentials.h>

#include <cstdint>

namespace corservices {

class Json;

class SessionInfoData : public RefCountedObject {
public:
    // The fields a sessions reply fills.
    struct Fields {
        SessionId sessionId;
        String ticket;
        ProfileId profileId;
        UserId userId;
        String nameOnPlatform;
        SpaceId spaceId;
        Environment::Enum environmentCode = Environment::Automatic;
        std::uint64_t expirationTime = 0;
        String clientIp;
        String platformType;
        String rememberMeTicket;
        String sessionKey;
    };

    SessionInfoData(const PlayerCredentials* credentials, bool isConfigured);
    // A record of its own with the credentials, fields and configured mark of `other`.
    SessionInfoData(const SessionInfoData& other);

    // A consistent copy of the fields.
    Fields getFields() const;
    bool hasCredentials() const { return m_playerCredentials.isValid(); }
    const PlayerCredentials* getPlayerCredentials() const { return m_playerCredentials.getPtr(); }
    bool isConfigured() const;
    void setConfigured(bool configured);
    std::uint64_t getExpirationTime() const;
    void setExpirationTime(std::uint64_t steadyMilliseconds);

    // Reads a sessions reply (the reply of POST and PUT on the sessions resource).
    bool parseJson(const Json& reply);

private:
    // Never changed after construction.
    const SmartPtr<PlayerCredentials> m_playerCredentials;
    mutable CriticalSection m_lock;
    Fields m_fields;
    bool m_isConfigured;
};

}  // namespace corservices
