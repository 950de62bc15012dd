// The library's remote logs of a facade: the level gate, the offline list and the session.
#include "corservices/core/log/RemoteLoggerSdk.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/RemoteLoggerHelper.h"
#include "corservices/core/memory/MakeOwned.h"
#include "corservices/services/FacadeInterface.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/configuration/RemoteLogsConfig.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/json/JsonWriter.h>
#include <corservices/core/locks/ScopedCS.h>

namespace corservices {

RemoteLoggerSdk::RemoteLoggerSdk(FacadeInternal& facade)
    : m_facade(facade),
      m_level(RemoteLogLevel::None),
      m_textMaxLength(RemoteLogsConfig::kDefaultMaxTextLength),
      m_queue(makeOwned<RemoteLogQueue>(false)),
      m_session(makeOwned<RemoteLogSession>()),
      m_offlineLock("RemoteLoggerSdk::m_offlineLock", LockLevels::Unchecked)
{
}

bool RemoteLoggerSdk::isLevelEnabled(RemoteLogLevel::Enum level) const
{
    return RemoteLoggerHelper::takesLevel(m_level.load(), level);
}

bool RemoteLoggerSdk::isLevelEnabled(LogLevel::Enum level) const
{
    return isLevelEnabled(RemoteLoggerHelper::getRemoteLoggerLevel(level));
}

void RemoteLoggerSdk::sendRemoteLog(RemoteLogLevel::Enum level, LogCategory::Enum category, const String& text)
{
    FlumeLog log(text, m_textMaxLength.load());
    enqueueLog(level, category, log);
}

void RemoteLoggerSdk::sendRemoteLog(RemoteLogLevel::Enum level, LogCategory::Enum category, const Json& fields,
                                    const String& text)
{
    FlumeLog log(fields, text, m_textMaxLength.load());
    enqueueLog(level, category, log);
}

void RemoteLoggerSdk::enqueueLog(RemoteLogLevel::Enum level, LogCategory::Enum category, FlumeLog& log)
{
    log.addField("logCategory", LogCategory::getString(category));
    log.setLogLevel(level);
    {
        // The session is asked under the offline lock: a record found offline is in the list before the flush of
        // onActiveSession takes it, which runs only once the session is valid.
        ScopedCS hold(m_offlineLock);
        if (!m_facade.getManager().hasValidSessionInfoInternal()) {
            while (m_offlineLogs.size() >= kMaximumOfflineLogs) {
                CORSERVICES_LOG(LogLevel::Warning, LogCategory::RemoteLog,
                                "Too many remote logs while offline. Removing the oldest");
                m_offlineLogs.pop_front();
            }
            m_offlineLogs.push_back(log);
            return;
        }
    }
    m_queue->pushLog(m_facade, RemoteLogInfo(level, m_session, log, true));
}

void RemoteLoggerSdk::onActiveSession(FacadeInterface& facade)
{
    CORSERVICES_CHECK(m_facade.getManager().hasValidSessionInfoInternal(), "No session created!",
                      "m_facade.getManager().hasValidSessionInfoInternal()");
    const InstancesManager* instance = InstancesManager::getInstance();
    const SessionInfo session = facade.getSessionInfo();
    JsonWriter fields(JsonWriterType::Object);
    fields["applicationId"] = instance ? static_cast<const String&>(instance->getApplicationId()) : String();
    fields["applicationBuildId"] = instance ? instance->getApplicationBuildId() : String();
    fields["environment"] = session.getEnvironmentName();
    fields["sessionId"] = static_cast<const String&>(session.getSessionId());
    fields["profileId"] = static_cast<const String&>(session.getProfileId());
    m_session->activate(fields.getJson(), facade.getRestHeaders());
    if (isLevelEnabled(RemoteLogLevel::Info) &&
        m_facade.getManager().getFeatureSwitchInternal().isEnabled(FeatureSwitchId::SessionTicket))
        sendRemoteLog(RemoteLogLevel::Info, LogCategory::Authentication, "The session is active.");
    flushOfflineLogs();
}

void RemoteLoggerSdk::onSessionEnded()
{
    m_session->deactivate();
}

void RemoteLoggerSdk::flushOfflineLogs()
{
    std::deque<FlumeLog, ContainerAllocator<FlumeLog>> offline;
    {
        ScopedCS hold(m_offlineLock);
        offline.swap(m_offlineLogs);
    }
    for (const FlumeLog& log : offline)
        m_queue->pushLog(m_facade, RemoteLogInfo(log.getLogLevel(), m_session, log, true));
}

}  // namespace corservices
