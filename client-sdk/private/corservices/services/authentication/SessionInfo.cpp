// The session handle: its readings, its validity and its printout.
#include <corservices/services/authentication/SessionInfo.h>

#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/helpers/ServerClockNow.h"
#include "corservices/core/memory/MakeOwned.h"
#include "corservices/services/authentication/SessionInfoData.h"

#include <corservices/core/types/StringStream.h>

namespace corservices {

namespace {

SmartPtr<SessionInfoData> makeData(const PlayerCredentials* credentials, bool isConfigured)
{
    return SmartPtr<SessionInfoData>(makeOwned<SessionInfoData>(credentials, isConfigured));
}

}  // namespace

SessionInfo::SessionInfo() : m_data(makeData(nullptr, false)) {}

SessionInfo::SessionInfo(bool isConfigured) : m_data(makeData(nullptr, isConfigured)) {}

SessionInfo::SessionInfo(const PlayerCredentials& credentials) : m_data(makeData(&credentials, false)) {}

SessionInfo::SessionInfo(const SessionInfo& other) : RefCountedObject(), m_data(other.m_data) {}

SessionInfo& SessionInfo::operator=(const SessionInfo& other)
{
    m_data = other.m_data;
    return *this;
}

SessionInfo::~SessionInfo() = default;

String SessionInfo::getTicket() const
{
    return m_data->getFields().ticket;
}

String SessionInfo::getNameOnPlatform() const
{
    return m_data->getFields().nameOnPlatform;
}

String SessionInfo::getPlatformType() const
{
    return m_data->getFields().platformType;
}

String SessionInfo::getClientIP() const
{
    return m_data->getFields().clientIp;
}

String SessionInfo::getRememberMeTicket() const
{
    return m_data->getFields().rememberMeTicket;
}

ProfileId SessionInfo::getProfileId() const
{
    return m_data->getFields().profileId;
}

UserId SessionInfo::getUserId() const
{
    return m_data->getFields().userId;
}

SessionId SessionInfo::getSessionId() const
{
    return m_data->getFields().sessionId;
}

SpaceId SessionInfo::getSpaceId() const
{
    return m_data->getFields().spaceId;
}

String SessionInfo::getSessionKey() const
{
    return m_data->getFields().sessionKey;
}

Environment::Enum SessionInfo::getEnvironmentCode() const
{
    return m_data->getFields().environmentCode;
}

String SessionInfo::getEnvironmentName() const
{
    return Environment::getString(getEnvironmentCode());
}

DateTime SessionInfo::getEstimatedServerTime() const
{
    return serverClockNow();
}

PlayerCredentials SessionInfo::getPlayerCredentials() const
{
    const PlayerCredentials* credentials = m_data->getPlayerCredentials();
    CORSERVICES_CHECK(credentials != nullptr, "This method shall not be called when using the default constructor",
                      "m_data->m_playerCredentials != 0");
    return credentials ? *credentials : PlayerCredentials();
}

bool SessionInfo::hasUserAccountLinked() const
{
    return getUserId().isValid();
}

bool SessionInfo::isExpired() const
{
    return ClockSteady::getTimeMilli() > m_data->getExpirationTime();
}

bool SessionInfo::isValid() const
{
    const SessionInfoData::Fields fields = m_data->getFields();
    return !fields.ticket.isEmpty() && ClockSteady::getTimeMilli() <= fields.expirationTime;
}

bool SessionInfo::hasValidSession() const
{
    return m_data->isConfigured() && isValid();
}

bool SessionInfo::isDefault() const
{
    return !m_data->hasCredentials();
}

bool SessionInfo::isConfigured() const
{
    return m_data->isConfigured();
}

void SessionInfo::setConfigured(bool configured)
{
    m_data->setConfigured(configured);
}

std::uint64_t SessionInfo::getExpirationTime() const
{
    return m_data->getExpirationTime();
}

void SessionInfo::setExpirationTime(std::uint64_t steadyMilliseconds)
{
    m_data->setExpirationTime(steadyMilliseconds);
}

bool SessionInfo::parseJson(const Json& reply, SessionInfo& session)
{
    return session.m_data->parseJson(reply);
}

SessionInfo SessionInfo::makeDetachedCopy() const
{
    SessionInfo copy;
    copy.m_data = SmartPtr<SessionInfoData>(makeOwned<SessionInfoData>(*m_data));
    return copy;
}

StringStream& operator<<(StringStream& stream, const SessionInfo& session)
{
    const String ticket = session.getTicket();
    stream << endl << ">>>> " << "SessionInfo: " << " [BEGIN] <<<<" << endl;
    stream << "ticket(" << (ticket.isEmpty() ? "" : "XXXXXXX") << "), "
           << "profileId(" << session.getProfileId() << "), "
           << "userId(" << session.getUserId() << "), "
           << "nameOnPlatform(" << session.getNameOnPlatform() << "), "
           << "spaceId(" << session.getSpaceId() << "), "
           << "environment(" << static_cast<std::int32_t>(session.getEnvironmentCode()) << "), "
           << "clientIp(" << session.getClientIP() << "), "
           << "sessionId(" << session.getSessionId() << "),"
           << "platformType(" << session.getPlatformType() << "),";
    if (session.isDefault())
        stream << "playerCredentials(NULL)";
    else
        stream << session.getPlayerCredentials();
    stream << endl << ">>>> " << "SessionInfo:" << " [END] <<<<" << endl;
    return stream;
}

}  // namespace corservices
