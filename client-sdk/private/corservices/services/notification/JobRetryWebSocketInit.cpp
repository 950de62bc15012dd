// Wait, try, count; every wait is at least the delay floor.
#include "corservices/services/notification/JobRetryWebSocketInit.h"

#include "corservices/core/log/LogStatement.h"
#include "corservices/services/notification/ConnectionClient.h"
#include "corservices/services/notification/ConnectionErrorHandler.h"
#include "corservices/services/notification/ConnectionSession.h"
#include "corservices/services/notification/JobManageConnection.h"

#include <corservices/services/notification/NotificationClient.h>

#include <algorithm>

namespace corservices {

JobRetryWebSocketInit::JobRetryWebSocketInit(AsyncResultInternal<void*>& callerResult, ConnectionClient& client,
                                             const NotificationParams& params, const ConnectionSettings& settings,
                                             std::uint64_t terminationCount)
    : JobSequence<void*>(callerResult, Job::Step(), 0),
      m_client(client),
      m_params(params),
      m_settings(settings),
      m_delay{settings.m_initialDelayMsec, settings.m_incrementFactorMsec, settings.m_randomDelayMsec},
      m_terminationCount(terminationCount),
      m_attempt(0)
{
}

JobRetryWebSocketInit::~JobRetryWebSocketInit() = default;

void JobRetryWebSocketInit::startRequest()
{
    if (!m_client.isOpeningCurrent(m_terminationCount)) {
        reportError(ErrorDetails(ConnectionErrorHandler::kDefaultErrorCode, ConnectionClient::kTerminatedText,
                                 CORSERVICES_HERE));
        return;
    }
    JobManageConnection::pushNotification(m_client.getNotificationClient(),
                                          NotificationCorServices(NotificationCorServicesType::Reconnecting));
    setStep(&JobRetryWebSocketInit::connect, "JobRetryWebSocketInit::connect");
    setToWaiting(m_delay.compute(m_attempt));
}

void JobRetryWebSocketInit::connect()
{
    if (!m_client.isOpeningCurrent(m_terminationCount)) {
        reportError(ErrorDetails(ConnectionErrorHandler::kDefaultErrorCode, "Session information is invalid to retry websocket connection.",
                                 CORSERVICES_HERE));
        return;
    }
    JobManageConnection::dropWhatAGapMayHaveChanged(m_client.getSession());
    m_connectionResult = m_client.initiateConnection(m_params, m_settings);
    waitAsync(m_connectionResult, &JobRetryWebSocketInit::processOutcome, "JobRetryWebSocketInit::processOutcome");
}

void JobRetryWebSocketInit::processOutcome()
{
    if (m_connectionResult.hasSucceeded()) {
        JobManageConnection::dropWhatAGapMayHaveChanged(m_client.getSession());
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
        return;
    }
    if (ConnectionClient::endedByTermination(m_connectionResult.getError())) {
        reportError(m_connectionResult.getError());
        return;
    }
    ++m_attempt;
    if (m_attempt >= std::max<std::uint32_t>(m_settings.m_maxCount, 1)) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Connection,
                        "The notification connection could not be opened after " << m_attempt << " attempts");
        JobManageConnection::tellGivenUp(m_client.getNotificationClient());
        reportError(m_connectionResult.getError());
        return;
    }
    setStep(&JobRetryWebSocketInit::connect, "JobRetryWebSocketInit::connect");
    setToWaiting(m_delay.compute(m_attempt));
}

void JobRetryWebSocketInit::cancelImpl()
{
    if (m_connectionResult.isProcessing())
        m_connectionResult.cancel();
}

}  // namespace corservices
