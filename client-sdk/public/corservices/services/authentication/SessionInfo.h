// The session the sessions service gave a player: its ticket, ids, environment and lifetime. A SessionInfo is a
// handle: copies share one data record, so the configured mark that the session manager sets on the session is
// seen through every copy; a new session is a new record, which copies of the old one do not see. The ticket,
// the remember-me ticket and the session key never reach a log.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/configs/Environment.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>
#include <corservices/services/authentication/PlayerCredentials.h>

#include <cstdint>

namespace corservices {

class Json;
class SessionInfoData;
class StringStream;

class CORSERVICES_API SessionInfo : public RefCountedObject {
public:
    // No credentials, not configured, no ticket: not valid.
    SessionInfo();
    SessionInfo(const SessionInfo& other);
    SessionInfo& operator=(const SessionInfo& other);
    ~SessionInfo() override;

    String getTicket() const;
    String getNameOnPlatform() const;
    String getPlatformType() const;
    String getClientIP() const;
    String getRememberMeTicket() const;
    ProfileId getProfileId() const;
    UserId getUserId() const;
    SessionId getSessionId() const;
    Environment::Enum getEnvironmentCode() const;
    String getEnvironmentName() const;
    // The server-synchronised clock now, as UTC calendar time; not valid without a library instance.
    DateTime getEstimatedServerTime() const;
    // The credentials the session was made from; a session made without (the default one) reports a failed check
    // and gives empty credentials.
    PlayerCredentials getPlayerCredentials() const;
    // The player's profile is linked to an account of the maker's platform.
    bool hasUserAccountLinked() const;
    // The steady clock has passed the session's deadline.
    bool isExpired() const;
    // Configured for the services and valid.
    bool hasValidSession() const;

    // The library's own.
    CORSERVICES_INTERNAL explicit SessionInfo(bool isConfigured);
    CORSERVICES_INTERNAL explicit SessionInfo(const PlayerCredentials& credentials);
    // A ticket that has not expired.
    CORSERVICES_INTERNAL bool isValid() const;
    // No credentials held: the default session.
    CORSERVICES_INTERNAL bool isDefault() const;
    CORSERVICES_INTERNAL SpaceId getSpaceId() const;
    CORSERVICES_INTERNAL String getSessionKey() const;
    CORSERVICES_INTERNAL bool isConfigured() const;
    CORSERVICES_INTERNAL void setConfigured(bool configured);
    CORSERVICES_INTERNAL std::uint64_t getExpirationTime() const;
    CORSERVICES_INTERNAL void setExpirationTime(std::uint64_t steadyMilliseconds);
    // Reads a sessions reply into the session's record; false when a mandatory key is missing or an id is
    // malformed (the other fields are filled all the same).
    CORSERVICES_INTERNAL static bool parseJson(const Json& reply, SessionInfo& session);
    // A session with a record of its own, equal to this one now: reading a reply into it leaves this one as it is.
    CORSERVICES_INTERNAL SessionInfo makeDetachedCopy() const;

private:
    SmartPtr<SessionInfoData> m_data;
};

// The session's fields on one line, the ticket as "XXXXXXX", then its credentials.
CORSERVICES_API StringStream& operator<<(StringStream& stream, const SessionInfo& session);

}  // namespace corservices
