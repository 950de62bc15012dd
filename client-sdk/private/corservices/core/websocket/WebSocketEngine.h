// The library's websocket engine: it opens connections (each set up on a "WSResolve" thread of its own, with the
// HTTP engine's proxy and TLS settings), keeps the open ones in its stream registry and runs them all on one
// worker thread "CSWebSocket", started when the first connection is registered and stopped when the engine is
// released. Sending and closing go through jobs, which hand frames to that worker. At most ten of its calls run at
// once; an eleventh is refused with code 11.
#pragma once

#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/notifications/NotificationQueue.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobManager.h"
#include "corservices/core/threads/WatchSlot.h"
#include "corservices/core/websocket/WebSocketConnection.h"
#include "corservices/core/websocket/WebSocketConnectionOptions.h"
#include "corservices/core/websocket/WebSocketEndWatch.h"
#include "corservices/core/websocket/WebSocketFrame.h"
#include "corservices/core/websocket/WebSocketStreamWorker.h"
#include "corservices/core/websocket/WebSocketWakeUp.h"

#include <corservices/core/containers/Set.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/services/notification/NotificationCorServices.h>

#include <cstdint>

namespace corservices {

class WebSocketEngine : public RootObject {
public:
    static constexpr std::uint16_t kMaxParallelCalls = 10;

    WebSocketEngine();
    virtual ~WebSocketEngine();
    WebSocketEngine(const WebSocketEngine&) = delete;
    WebSocketEngine& operator=(const WebSocketEngine&) = delete;

    // Opens a connection; its state changes go to `stateQueue` (may be null). The result is the open connection;
    // a refused upgrade fails with 85 and its value is a closed connection holding the refusal.
    AsyncResult<SmartPtr<WebSocketConnection>> openConnection(
        const WebSocketConnectionOptions& options, const SmartPtr<NotificationQueue<NotificationCorServices>>& stateQueue);
    // Sends one message of `kind` (never fragmented); succeeds once it went out.
    AsyncResult<void*> writeData(const SmartPtr<WebSocketConnection>& connection, WebSocketFrame::Enum kind,
                                 const Vector<unsigned char>& bytes);
    // Closes with `code` and waits for the server's answer (bounded); succeeds once the connection ended, however.
    AsyncResult<void*> closeConnection(const SmartPtr<WebSocketConnection>& connection, std::uint16_t code);

    // Stops the worker and ends every connection still registered; later opens are refused. Any number of calls.
    void releaseInstance();
    bool isReleased() const;

    // The open job's: registers an open connection, tells its state listeners it is connected and starts the
    // worker when it is not running; false (and nothing told) once the engine is released.
    bool registerConnection(const SmartPtr<WebSocketConnection>& connection);
    std::uint32_t getConnectionCount() const;
    bool isWorkerRunning() const { return m_worker.isRunning(); }
    // The worker's pass: waits up to 10 ms for activity on every registered connection or for a job's wake-up,
    // then runs each of them. True when a connection received or sent bytes, or has more waiting to be read.
    bool processStreams();
    // The watch the worker calls between a connection reading as ended and the telling of its end; null for none.
    // A removal waits for the worker to leave it.
    void setEndWatch(WebSocketEndWatch* watch) { m_endWatch.set(watch); }

protected:
    virtual void openConnectionImpl(AsyncResultInternal<SmartPtr<WebSocketConnection>>& result,
                                    const WebSocketConnectionOptions& options,
                                    const SmartPtr<NotificationQueue<NotificationCorServices>>& stateQueue);

private:
    void unregisterConnection(const SmartPtr<WebSocketConnection>& connection);

    JobManager m_jobManager;
    SmartPtr<WebSocketWakeUp> m_wakeUp;
    WebSocketStreamWorker m_worker;
    // Orders starting and stopping the worker with the release; held while the worker starts or stops, which
    // takes the worker pool's own lock.
    CriticalSection m_workerLock;
    // "StreamRegistry": guards what follows.
    mutable CriticalSection m_registryLock;
    Set<SmartPtr<WebSocketConnection>> m_connections;
    bool m_released;
    WatchSlot<WebSocketEndWatch> m_endWatch;
};

}  // namespace corservices
