// The session record and the reading of a sessions reply.
#include "corservices/services/authentication/SessionInfoData.h"

#include "corservices/core/chrono/ClockServer.h"
#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/memory/MakeOwned.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/authentication/SessionEnvironment.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/locks/ScopedCS.h>
#include <corservices/core/types/DateTimeHelper.h>

namespace corservices {

namespace {

constexpr std::uint64_t kDefaultLifetimeMs = 10800000;
// A reply is outside data: a text the library puts into headers, keys or log lines must be printable and of a
// sane length.
constexpr std::uint64_t kLongestText = 16384;

bool isPrintableText(const String& text)
{
    if (text.getLength() > kLongestText)
        return false;
    for (const char* c = text.getUtf8(); *c; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

PlayerCredentials* copyOf(const PlayerCredentials* credentials)
{
    return credentials ? makeOwned<PlayerCredentials>(*credentials) : nullptr;
}

// The session's length by the service's clocks, or 3 hours when they cannot tell it.
std::uint64_t lifetimeMilliseconds(const DateTime& serverTime, const DateTime& expiration)
{
    if (serverTime.isValid() && expiration.isValid() && expiration > serverTime)
        return DateTimeHelper::getJulianMilliseconds(expiration) - DateTimeHelper::getJulianMilliseconds(serverTime);
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Authentication,
                    "Problem with ServerTime or ExpirationTime. Defaults expiration time to 3 hours");
    return kDefaultLifetimeMs;
}

}  // namespace

SessionInfoData::SessionInfoData(const PlayerCredentials* credentials, bool isConfigured)
    : m_playerCredentials(copyOf(credentials)),
      m_lock("SessionInfoData::m_lock", LockLevels::Unchecked),
      m_isConfigured(isConfigured)
{
}

SessionInfoData::SessionInfoData(const SessionInfoData& other)
    : RefCountedObject(),
      m_playerCredentials(copyOf(other.getPlayerCredentials())),
      m_lock("SessionInfoData::m_lock", LockLevels::Unchecked),
      m_fields(other.getFields()),
      m_isConfigured(other.isConfigured())
{
}

SessionInfoData::Fields SessionInfoData::getFields() const
{
    ScopedCS hold(m_lock);
    return m_fields;
}

bool SessionInfoData::isConfigured() const
{
    ScopedCS hold(m_lock);
    return m_isConfigured;
}

void SessionInfoData::setConfigured(bool configured)
{
    ScopedCS hold(m_lock);
    m_isConfigured = configured;
}

std::uint64_t SessionInfoData::getExpirationTime() const
{
    ScopedCS hold(m_lock);
    return m_fields.expirationTime;
}

void SessionInfoData::setExpirationTime(std::uint64_t steadyMilliseconds)
{
    ScopedCS hold(m_lock);
    m_fields.expirationTime = steadyMilliseconds;
}

bool SessionInfoData::parseJson(const Json& reply)
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Authentication,
                    "SessionInfo JSON: " << maskSecrets(reply.renderContent(Json::Unformatted)));
    Fields fields = getFields();
    String profileId;
    String userId;
    String environment;
    String expiration;
    String spaceId;
    String serverTime;
    String sessionId;
    const JsonFieldBinding config[] = {
        {&fields.platformType, "platformType", JsonFieldType::String, JsonFieldPresence::Optional},
        {&fields.ticket, "ticket", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&profileId, "profileId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&userId, "userId", JsonFieldType::String, JsonFieldPresence::Optional},
        {&fields.nameOnPlatform, "nameOnPlatform", JsonFieldType::String, JsonFieldPresence::Optional},
        {&environment, "environment", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&expiration, "expiration", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&spaceId, "spaceId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&fields.clientIp, "clientIp", JsonFieldType::String, JsonFieldPresence::Optional},
        {&serverTime, "serverTime", JsonFieldType::String, JsonFieldPresence::Optional},
        {&sessionId, "sessionId", JsonFieldType::String, JsonFieldPresence::Optional},
        {&fields.rememberMeTicket, "rememberMeTicket", JsonFieldType::String, JsonFieldPresence::Optional},
        {&fields.sessionKey, "sessionKey", JsonFieldType::String, JsonFieldPresence::Optional},
    };
    if (!reply.isTypeObject() || !ExtractionHelper::ExtractContent(config, reply.getItems(), nullptr))
        return false;

    bool result = true;
    if (Guid::isValid(profileId, true)) {
        fields.profileId = ProfileId(profileId);
    } else {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Authentication, "Login: Invalid Guid format found for 'profileId'.");
        result = false;
    }
    if (!userId.isEmpty()) {
        if (Guid::isValid(userId, true)) {
            fields.userId = UserId(userId);
        } else {
            CORSERVICES_LOG(LogLevel::Error, LogCategory::Authentication, "Login: Invalid Guid format found for 'userId'.");
            result = false;
        }
    }
    if (Guid::isValid(spaceId, true)) {
        fields.spaceId = SpaceId(spaceId);
    } else {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Authentication, "Login: invalid Guid format found for 'spaceId'.");
        result = false;
    }
    // Every text of the reply is outside data that reaches headers and log lines: one line each, and bounded.
    const struct {
        const char* key;
        const String& value;
    } texts[] = {{"ticket", fields.ticket},
                 {"rememberMeTicket", fields.rememberMeTicket},
                 {"sessionKey", fields.sessionKey},
                 {"sessionId", sessionId},
                 {"platformType", fields.platformType},
                 {"nameOnPlatform", fields.nameOnPlatform},
                 {"clientIp", fields.clientIp},
                 {"environment", environment}};
    for (const auto& text : texts) {
        if (!isPrintableText(text.value)) {
            CORSERVICES_LOG(LogLevel::Error, LogCategory::Authentication,
                            "Login: invalid value found for '" << text.key << "'.");
            result = false;
        }
    }

    fields.environmentCode = parseSessionEnvironment(environment);
    const DateTime expirationTime = DateTimeHelper::parseDateISO8601(expiration);
    DateTime serverNow;
    if (!serverTime.isEmpty()) {
        serverNow = DateTimeHelper::parseDateISO8601(serverTime);
        if (InstancesManager* instance = InstancesManager::getInstance())
            instance->getServerClock().syncTime(serverNow);
    }
    fields.sessionId = SessionId(sessionId);
    if (!environment.isEmpty()) {
        CORSERVICES_LOG(LogLevel::Info, LogCategory::Authentication,
                        "Environment retrieved when parsing session information from server: '"
                            << Environment::getString(fields.environmentCode) << "'");
    }
    fields.expirationTime = ClockSteady::getTimeMilli() + lifetimeMilliseconds(serverNow, expirationTime);

    ScopedCS hold(m_lock);
    m_fields = fields;
    return result;
}

}  // namespace corservices
