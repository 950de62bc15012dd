// Opens one websocket connection: its set-up (which blocks on name resolution and waits on the network) runs on a
// thread of its own, "WSResolve", while the job waits on the scheduler; once that thread has ended the job
// registers the open connection with the engine. A cancel request marks the stream not connected, which stops the
// set-up at its next wait; the job itself cannot end before the thread has, and then reports "Job cancelled".
#pragma once

#include "corservices/core/http/HttpEngineConfigHandle.h"
#include "corservices/core/notifications/NotificationQueue.h"
#include "corservices/core/tasks/JobAsync.h"
#include "corservices/core/threads/ObjectThread.h"
#include "corservices/core/websocket/WebSocketConnection.h"
#include "corservices/core/websocket/WebSocketConnectionOptions.h"
#include "corservices/core/websocket/WebSocketConnector.h"

#include <corservices/core/memory/SmartPtr.h>
#include <corservices/services/notification/NotificationCorServices.h>

#include <atomic>

namespace corservices {

class WebSocketEngine;
class WebSocketStream;

class JobWebSocketOpenConnection : public JobAsync<SmartPtr<WebSocketConnection>> {
public:
    JobWebSocketOpenConnection(AsyncResultInternal<SmartPtr<WebSocketConnection>>& callerResult,
                               WebSocketEngine& engine, const WebSocketConnectionOptions& options,
                               const SmartPtr<NotificationQueue<NotificationCorServices>>& stateQueue);
    ~JobWebSocketOpenConnection() override;

    // The body of "WSResolve".
    void connectAsync(int);

protected:
    void cancelImpl() override;
    bool isCancelable() const override;

private:
    void startConnection();
    void waitConnection();
    void processConnectionOutcome();

    WebSocketEngine& m_engine;
    const WebSocketConnectionOptions m_options;
    const HttpEngineConfigHandle m_config;
    const SmartPtr<NotificationQueue<NotificationCorServices>> m_stateQueue;
    SmartPtr<WebSocketStream> m_stream;
    ObjectThread<JobWebSocketOpenConnection> m_thread;
    // Set by the connect step when it launches the thread, cleared once the thread's outcome is processed.
    std::atomic<bool> m_connectionThreadRunning;
    std::atomic<bool> m_connectionThreadDone;
    WebSocketConnector::Outcome m_outcome;
};

}  // namespace corservices
