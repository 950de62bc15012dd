// A connection that never opened, or one already gone, has nothing to close.
#include "corservices/services/notification/JobTerminateConnection.h"

#include "corservices/core/log/LogStatement.h"
#include "corservices/core/websocket/WebSocketProtocol.h"
#include "corservices/services/notification/WebSocketClient.h"

namespace corservices {

JobTerminateConnection::JobTerminateConnection(AsyncResultInternal<void*>& callerResult, WebSocketClient& websocketClient,
                                               const SmartPtr<WebSocketConnection>& connection, int reason)
    : JobSequence<void*>(callerResult, Job::Step(), 0),
      m_reason(String::formatText("reason %d", reason)),
      m_websocketClient(websocketClient),
      m_connection(connection)
{
}

JobTerminateConnection::~JobTerminateConnection() = default;

void JobTerminateConnection::startRequest()
{
    CORSERVICES_LOG(LogLevel::Info, LogCategory::Connection, "Terminating the notification connection (" << m_reason << ")");
    if (!m_connection.isValid()) {
        reportClosed();
        return;
    }
    m_closing = m_websocketClient.closeConnection(m_connection, WebSocketCloseCode::Normal);
    waitAsync(m_closing, &JobTerminateConnection::reportClosed, "JobTerminateConnection::reportClosed");
}

void JobTerminateConnection::reportClosed()
{
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

}  // namespace corservices
