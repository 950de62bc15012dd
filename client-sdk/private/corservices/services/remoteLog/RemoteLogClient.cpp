// The host's remote logs of a facade.
#include <corservices/services/remoteLog/RemoteLogClient.h>

#include "corservices/core/helpers/ServiceRequirements.h"
#include "corservices/core/log/FlumeLog.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/RemoteLogQueue.h"
#include "corservices/core/log/RemoteLoggerCustom.h"
#include "corservices/core/log/RemoteLoggerSdk.h"
#include "corservices/core/memory/MakeOwned.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/services/authentication/AuthenticationClient.h>

namespace corservices {

RemoteLogClient::RemoteLogClient(FacadeInternal& facade)
    : m_facade(facade), m_queue(makeOwned<RemoteLogQueue>(true))
{
}

RemoteLogClient::~RemoteLogClient() = default;

RemoteLogClient::Level RemoteLogClient::getLevel() const
{
    return m_facade.getRemoteLoggerCustom().getLogLevel();
}

void RemoteLogClient::sendRemoteLog(Level level, const RemoteLog& log)
{
    RemoteLoggerCustom& settings = m_facade.getRemoteLoggerCustom();
    if (!settings.isLevelEnabled(level))
        return;
    if (!validateServiceRequirements(m_facade.getAuthenticationClient(), CORSERVICES_HERE)) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Core, "RemoteLogClient failed sending log: Create session is not completed!");
        return;
    }
    const FlumeLog record(log.getFields(), log.getBody(), settings.getTextMaxLength());
    m_queue->pushLog(m_facade, RemoteLogInfo(level, m_facade.getRemoteLoggerInstance().getSession(), record, false));
}

}  // namespace corservices
