// The client's state is a few handles copied under its lock; jobs are started and closes asked for outside it.
#include "corservices/services/notification/ConnectionClient.h"

#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/locks/ScopedCS.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/Scheduler.h"
#include "corservices/core/websocket/WebSocketProtocol.h"
#include "corservices/services/notification/ConnectionErrorHandler.h"
#include "corservices/services/notification/ConnectionSession.h"
#include "corservices/services/notification/JobInitiateConnection.h"
#include "corservices/services/notification/JobManageConnection.h"
#include "corservices/services/notification/JobRetryWebSocketInit.h"
#include "corservices/services/notification/JobTerminateConnection.h"
#include "corservices/services/notification/WebSocketClient.h"

#include <corservices/core/helpers/InstancesManager.h>

namespace corservices {

namespace {

constexpr const char* kNoMemoryText = "No memory for a connection job";

}  // namespace

ConnectionClient::ConnectionClient(ConnectionSession& session, NotificationClient& notificationClient,
                                   WebSocketClient& websocketClient)
    : m_session(session),
      m_notificationClient(notificationClient),
      m_websocketClient(websocketClient),
      m_jobManager(3, "ConnectionClient"),
      m_manageConnectionManager(1, "ConnectionClient-ManageConnection"),
      m_retryManager(1, "ConnectionClient-RetryWebsocketInit"),
      m_connectionCS("ConnectionClient::m_connectionCS", LockLevels::Innermost)
{
}

ConnectionClient::~ConnectionClient()
{
    m_manageConnectionManager.cancelProcessing();
    m_retryManager.cancelProcessing();
    m_jobManager.cancelProcessing();
    // A cancelled job never runs another step; one running right now finishes under the scheduler's execution
    // lock, so once that lock is free nothing of theirs can reach this client.
    InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    Scheduler* scheduler = instance ? instance->getSchedulerNoCheck() : nullptr;
    if (scheduler)
        ScopedCS fence(scheduler->systemLock());
}

AsyncResult<void*> ConnectionClient::initiateConnection(const NotificationParams& params,
                                                        const ConnectionSettings& settings)
{
    return openConnection(params, settings, true);
}

AsyncResult<void*> ConnectionClient::reopenConnection(const NotificationParams& params,
                                                      const ConnectionSettings& settings)
{
    return openConnection(params, settings, false);
}

AsyncResult<void*> ConnectionClient::openConnection(const NotificationParams& params, const ConnectionSettings& settings,
                                                    bool startsConnectionJob)
{
    AsyncResultInternal<void*> result("ConnectionClient::initiateConnection");
    // Read before the session, so that a logout in between is seen by the opening's first step.
    const std::uint64_t terminationCount = getTerminationCount();
    if (!m_session.hasValidSession()) {
        CORSERVICES_LOG(LogLevel::Info, LogCategory::Connection,
                        "No valid session: the notification connection is not opened.");
        result.setToComplete(ErrorDetails(ConnectionErrorHandler::kDefaultErrorCode, kTerminatedText, CORSERVICES_HERE));
        return result;
    }
    m_jobManager.launchNew<JobInitiateConnection>(result, kNoMemoryText, *this, params, settings, startsConnectionJob,
                                                  terminationCount);
    return result;
}

void ConnectionClient::retryWebsocketInit(const NotificationParams& params, const ConnectionSettings& settings)
{
    if (m_retryManager.hasProcessingCall()) {
        CORSERVICES_LOG(LogLevel::Info, LogCategory::Connection,
                        "Retrying websocket connection is already retrying to connect (ignoring).");
        return;
    }
    const std::uint64_t terminationCount = getTerminationCount();
    if (!m_session.hasValidSession()) {
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Connection,
                        "Session information is invalid to retry websocket connection.");
        return;
    }
    AsyncResultInternal<void*> result("ConnectionClient::retryWebsocketInit");
    m_retryManager.launchNew<JobRetryWebSocketInit>(result, kNoMemoryText, *this, params, settings, terminationCount);
}

void ConnectionClient::terminateConnectionInternal(AsyncResult<void*>& result, int reason)
{
    SmartPtr<WebSocketConnection> connection;
    {
        ScopedCS hold(m_connectionCS);
        connection = m_connection;
        m_connection = SmartPtr<WebSocketConnection>();
        ++m_terminationCount;
    }
    // An opening that made the connection the session's just before has not told it yet: it never does, so the host
    // hears nothing of the connection after the termination. One told already tells its end once it is closed.
    if (connection.isValid())
        connection->stopTellingUnlessBegun();
    m_manageConnectionManager.cancelProcessing();
    m_retryManager.cancelProcessing();
    AsyncResultInternal<void*> closing("ConnectionClient::terminateConnectionInternal");
    m_jobManager.launchNew<JobTerminateConnection>(closing, kNoMemoryText, m_websocketClient, connection, reason);
    result = closing;
}

NotificationParams ConnectionClient::getCurrentNotificationParams() const
{
    ScopedCS hold(m_connectionCS);
    return m_currentParams;
}

SmartPtr<WebSocketConnection> ConnectionClient::getConnection() const
{
    ScopedCS hold(m_connectionCS);
    return m_connection;
}

bool ConnectionClient::hasOpenConnection() const
{
    const SmartPtr<WebSocketConnection> connection = getConnection();
    return connection.isValid() && connection->isConnected();
}

std::uint64_t ConnectionClient::getTerminationCount() const
{
    ScopedCS hold(m_connectionCS);
    return m_terminationCount;
}

bool ConnectionClient::endedByTermination(const ErrorDetails& error)
{
    return error.m_message.findSubstringCase(kTerminatedText) != String::npos;
}

bool ConnectionClient::isOpeningCurrent(std::uint64_t terminationCount) const
{
    return getTerminationCount() == terminationCount && m_session.hasValidSession();
}

bool ConnectionClient::setConnectionUnlessTerminated(const SmartPtr<WebSocketConnection>& connection,
                                                     const NotificationParams& params, std::uint64_t terminationCount)
{
    SmartPtr<WebSocketConnection> previous;
    {
        ScopedCS hold(m_connectionCS);
        if (m_terminationCount != terminationCount)
            return false;
        previous = m_connection;
        m_connection = connection;
        m_currentParams = params;
    }
    // The session stays connected through the new connection: the end of the one it replaces, told after the new
    // one's Connected, would leave the host believing the session disconnected.
    if (previous.isValid() && previous != connection) {
        previous->stopTellingState();
        m_websocketClient.closeConnection(previous, WebSocketCloseCode::Normal);
    }
    // Told only now that it is the session's; a termination that took it meanwhile stopped its telling first.
    connection->beginTelling();
    return true;
}

void ConnectionClient::startConnectionJob(const NotificationParams& params, const ConnectionSettings& settings)
{
    if (m_manageConnectionManager.hasProcessingCall())
        return;
    AsyncResultInternal<void*> result("ConnectionClient::manageConnection");
    m_manageConnectionManager.launchNew<JobManageConnection>(result, kNoMemoryText, *this, params, settings);
}

}  // namespace corservices
