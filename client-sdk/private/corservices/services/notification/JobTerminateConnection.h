// Closes the session's notification connection when the session ends or the host is about to be suspended: our
// close goes out and the job waits for the server's answer, a bounded time. It succeeds in every case.
#pragma once

#include "corservices/core/tasks/JobSequence.h"
#include "corservices/core/websocket/WebSocketConnection.h"

#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/types/String.h>

namespace corservices {

class WebSocketClient;

class JobTerminateConnection : public JobSequence<void*> {
public:
    JobTerminateConnection(AsyncResultInternal<void*>& callerResult, WebSocketClient& websocketClient,
                           const SmartPtr<WebSocketConnection>& connection, int reason);
    ~JobTerminateConnection() override;

protected:
    void startRequest() override;

private:
    void reportClosed();

    // Why the connection ends, for the log.
    String m_reason;
    WebSocketClient& m_websocketClient;
    SmartPtr<WebSocketConnection> m_connection;
    AsyncResult<void*> m_closing;
};

}  // namespace corservices
