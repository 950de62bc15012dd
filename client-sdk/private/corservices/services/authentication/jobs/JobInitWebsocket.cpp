// Opening the notification connection of a session.
#include "corservices/services/authentication/jobs/JobInitWebsocket.h"

#include "corservices/core/log/LogStatement.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/notification/ConnectionClient.h"
#include "corservices/services/notification/ConnectionErrorHandler.h"
#include "corservices/services/notification/JobManageConnection.h"

#include <corservices/services/configuration/FeatureSwitch.h>

namespace corservices {

JobInitWebsocket::JobInitWebsocket(AsyncResultInternal<void*>& result, FacadeInternal& facade, const ConfigInfoSdk& sdk,
                                   const NotificationParams& params)
    : JobSequence<void*>(result, Job::Step(), 10), FacadeInterface(facade), m_params(params), m_configInfoSdk(sdk)
{
}

JobInitWebsocket::JobInitWebsocket(AsyncResultInternal<void*>& result, FacadeInternal& facade, const ConfigInfoSdk& sdk)
    : JobInitWebsocket(result, facade, sdk, facade.getConnectionClient().getCurrentNotificationParams())
{
}

void JobInitWebsocket::startRequest()
{
    for (const FeatureSwitchId::Enum id : ConnectionClient::kSwitches) {
        if (!isSwitchEnabled(id)) {
            CORSERVICES_LOG(LogLevel::Info, LogCategory::Connection, FeatureSwitch::getSwitchOffErrorMessage(id));
            reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
            return;
        }
    }
    m_connectionResult = getConnectionClient().initiateConnection(m_params, m_configInfoSdk.getConnectionSettings());
    waitAsync(m_connectionResult, &JobInitWebsocket::reportOutcome, "JobInitWebsocket::reportOutcome");
}

void JobInitWebsocket::reportOutcome()
{
    const String& message = m_connectionResult.getError().m_message;
    if (m_connectionResult.hasFailed() &&
        message.findSubstringCase(ConnectionErrorHandler::kRecoverableText) != String::npos) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Connection,
                        "PostLogin failed while initiating websocket connection the following reason: '" << message << "'");
        if (m_connectionResult.isCanceled()) {
            CORSERVICES_LOG(LogLevel::Error, LogCategory::Connection,
                            "Websocket connection was canceled. Perform a delete session now.User shall retry to login "
                            "later.");
        } else {
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::Connection, "Websocket will retry to connect.");
            getConnectionClient().retryWebsocketInit(m_params, m_configInfoSdk.getConnectionSettings());
        }
    } else {
        // A failure no attempt would mend leaves the session without a connection until the next login or resume;
        // an opening ended by a termination (a logout, a resume) leaves nothing to tell of.
        if (m_connectionResult.hasFailed() && !m_connectionResult.isCanceled() &&
            !ConnectionClient::endedByTermination(m_connectionResult.getError()))
            JobManageConnection::logViewsReadFromTheService();
        CORSERVICES_LOG(LogLevel::Info, LogCategory::Connection, "Terminating post login operations.");
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

// A cancelled opening ends its connection's opening too, which would otherwise open one for a session gone.
void JobInitWebsocket::cancelImpl()
{
    if (m_connectionResult.isProcessing())
        m_connectionResult.cancel();
}

}  // namespace corservices
