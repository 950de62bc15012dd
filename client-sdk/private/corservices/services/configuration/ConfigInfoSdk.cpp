// The library's block of a configuration: defaults and reading.
#include "corservices/services/configuration/ConfigInfoSdk.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/services/configuration/ConfigInfoParamReaders.h"
#include "corservices/services/configuration/ConfigInfoSdk_BF.h"

#include <limits>

namespace corservices {

namespace {

const ConfigInfoHttpParam kSdkDefaultHttpParam(2, {MilliDuration(5000), MilliDuration(5000), MilliDuration(5000)},
                                            {MilliDuration(15000), MilliDuration(5000)});
const ConfigInfoWebSocketParam kSdkDefaultWebsocketParam(2,
                                                      {MilliDuration(5000), MilliDuration(5000), MilliDuration(5000),
                                                       MilliDuration(300000)},
                                                      {MilliDuration(15000), MilliDuration(5000)});

bool readHttpParamMember(const Json& member, void* content)
{
    ConfigInfoSdk& sdk = *static_cast<ConfigInfoSdk*>(content);
    if (readHttpParam(member, sdk.m_httpParam, false))
        return true;
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Configuration,
                    "Error during the parsing of HttpParam in SDK configuration. All values in HttpParam are set to "
                    "default.");
    sdk.restoreDefaultHttpParam();
    return true;
}

bool readWebsocketParamMember(const Json& member, void* content)
{
    ConfigInfoSdk& sdk = *static_cast<ConfigInfoSdk*>(content);
    if (readWebsocketParam(member, sdk.m_websocketParam, false))
        return true;
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Configuration,
                    "Error during the parsing of WebsocketParam in SDK configuration. All values in WebsocketParam "
                    "are set to default.");
    sdk.restoreDefaultWebsocketParam();
    return true;
}

bool readRemoteLogsMember(const Json& member, void* content)
{
    RemoteLogsConfig& logs = static_cast<ConfigInfoSdk*>(content)->m_remoteLogs;
    String sdkLevel;
    String prodLevel;
    String customUrl;
    std::int32_t sdkLength = RemoteLogsConfig::kDefaultMaxTextLength;
    std::int32_t prodLength = RemoteLogsConfig::kDefaultMaxTextLength;
    const JsonFieldBinding config[] = {
        {&sdkLevel, "corservicesLogLevel", JsonFieldType::String, JsonFieldPresence::Optional},
        {&sdkLength, "corservicesMaxTextLength", JsonFieldType::Integer, JsonFieldPresence::Optional},
        {&prodLevel, "prodLogLevel", JsonFieldType::String, JsonFieldPresence::Optional},
        {&prodLength, "prodMaxTextLength", JsonFieldType::Integer, JsonFieldPresence::Optional},
        {&customUrl, "remoteLogCustomUrl", JsonFieldType::String, JsonFieldPresence::Optional},
    };
    ExtractionHelper::ExtractContent(config, member.getItems(), nullptr);
    if (!sdkLevel.isEmpty())
        logs.m_corservicesLogLevel = ConfigInfoSdk_BF::getRemoteLoggerLogLevel(sdkLevel);
    if (sdkLength != RemoteLogsConfig::kDefaultMaxTextLength && sdkLength >= 0)
        logs.m_corservicesMaxTextLength = sdkLength;
    if (!prodLevel.isEmpty())
        logs.m_prodLogLevel = ConfigInfoSdk_BF::getRemoteLoggerLogLevel(prodLevel);
    if (prodLength != RemoteLogsConfig::kDefaultMaxTextLength && prodLength >= 0)
        logs.m_prodMaxTextLength = prodLength;
    if (!customUrl.isEmpty())
        logs.m_remoteLogCustomUrl = customUrl;
    return true;
}

// A count or duration of the document: a negative value would wrap into years, so it is ignored.
bool isUsable(std::int32_t value, const char* key)
{
    if (value == kUnread)
        return false;
    if (value >= 0)
        return true;
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Configuration, "Negative value ignored for: " << key);
    return false;
}

}  // namespace

ConfigInfoSdk::ConfigInfoSdk()
    : m_ticketTTL(10800000),
      m_popEventsTimeoutMsec(3000),
      m_primaryStoreSyncDelayMsec(250),
      m_connectionPingIntervalSec(30),
      m_createSessionRestPeriodMSec(3000),
      m_createSessionRestRandomMSec(5000),
      m_xboxOneResumeFromSuspendedDelayMsec(5000)
{
    restoreDefaultHttpParam();
    restoreDefaultWebsocketParam();
}

MilliDuration ConfigInfoSdk::getCreateSessionRestPeriod(float factor) const
{
    const float random = static_cast<float>(m_createSessionRestRandomMSec) * factor;
    return MilliDuration(m_createSessionRestPeriodMSec + static_cast<std::uint64_t>(random));
}

void ConfigInfoSdk::restoreDefaultHttpParam()
{
    m_httpParam = kSdkDefaultHttpParam;
}

void ConfigInfoSdk::restoreDefaultWebsocketParam()
{
    m_websocketParam = kSdkDefaultWebsocketParam;
}

bool ConfigInfoSdk::readSdkConfigBlock(ConfigInfoSdk& target, const Json& block)
{
    // The timeout is read through a 32-bit value.
    CORSERVICES_CHECK(target.m_popEventsTimeoutMsec.getCount() < std::numeric_limits<std::uint32_t>::max(),
                      "casting loses information!",
                      "target.m_popEventsTimeoutMsec.getCount() < static_cast<uint32>(-1)");
    std::int32_t ticketTtl = kUnread;
    std::int32_t restPeriod = kUnread;
    std::int32_t restRandom = kUnread;
    std::int32_t popEventsTimeout = kUnread;
    std::int32_t pingInterval = kUnread;
    std::int32_t resumeDelay = kUnread;
    const JsonFieldBinding config[] = {
        {&ticketTtl, "ticketTTL", JsonFieldType::Integer, JsonFieldPresence::Optional},
        {&restPeriod, "createSessionRestPeriodMSec", JsonFieldType::Integer, JsonFieldPresence::Optional},
        {&restRandom, "createSessionRestRandomMSec", JsonFieldType::Integer, JsonFieldPresence::Optional},
        {&popEventsTimeout, "popEventsTimeoutMsec", JsonFieldType::Integer, JsonFieldPresence::Optional},
        {fieldTarget(&readHttpParamMember), "httpParam", JsonFieldType::ObjectCallback, JsonFieldPresence::Optional},
        {fieldTarget(&readWebsocketParamMember), "websocketParam", JsonFieldType::ObjectCallback,
         JsonFieldPresence::Optional},
        {fieldTarget(&readRemoteLogsMember), "remoteLogs", JsonFieldType::ObjectCallback, JsonFieldPresence::Optional},
        {&pingInterval, "connectionPingIntervalSec", JsonFieldType::Integer, JsonFieldPresence::Optional},
        {&resumeDelay, "xboxOneResumeFromSuspendedDelayMsec", JsonFieldType::Integer, JsonFieldPresence::Optional},
    };
    ExtractionHelper::ExtractContent(config, block.getItems(), &target);
    if (isUsable(ticketTtl, "ticketTTL"))
        target.m_ticketTTL = MilliDuration(static_cast<std::uint64_t>(ticketTtl));
    if (isUsable(restPeriod, "createSessionRestPeriodMSec"))
        target.m_createSessionRestPeriodMSec = static_cast<std::uint32_t>(restPeriod);
    if (isUsable(restRandom, "createSessionRestRandomMSec"))
        target.m_createSessionRestRandomMSec = static_cast<std::uint32_t>(restRandom);
    if (isUsable(popEventsTimeout, "popEventsTimeoutMsec"))
        target.m_popEventsTimeoutMsec = MilliDuration(static_cast<std::uint64_t>(popEventsTimeout));
    if (isUsable(pingInterval, "connectionPingIntervalSec"))
        target.m_connectionPingIntervalSec = static_cast<std::uint32_t>(pingInterval);
    if (isUsable(resumeDelay, "xboxOneResumeFromSuspendedDelayMsec"))
        target.m_xboxOneResumeFromSuspendedDelayMsec = MilliDuration(static_cast<std::uint64_t>(resumeDelay));
    return true;
}

ConnectionSettings ConfigInfoSdk::getConnectionSettings() const
{
    ConnectionSettings settings;
    settings.m_maxCount = m_websocketParam.m_maxCount;
    settings.m_initialDelayMsec = m_websocketParam.m_retryParam.m_initialDelayMsec.getCount();
    settings.m_incrementFactorMsec = m_websocketParam.m_retryParam.m_incrementFactorMsec.getCount();
    settings.m_randomDelayMsec = m_websocketParam.m_retryParam.m_randomDelayMsec.getCount();
    settings.m_connectionLostDelayMsec = m_websocketParam.m_retryParam.m_connectionLostDelayMsec.getCount();
    settings.m_timeoutInitialMsec = m_websocketParam.m_timeoutParam.m_initialDelayMsec.getCount();
    settings.m_timeoutIncrementMsec = m_websocketParam.m_timeoutParam.m_incrementFactorMsec.getCount();
    settings.m_pingIntervalSec = m_connectionPingIntervalSec;
    return settings;
}

}  // namespace corservices
