// The registry of open connections and the worker's pass over it. The registry lock is held only to copy or change
// the set: a connection's own work, and the pushes into its queues, run without it.
#include "corservices/core/websocket/WebSocketEngine.h"

#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/http/HttpErrors.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/locks/ScopedCS.h"
#include "corservices/core/websocket/JobWebSocketCloseConnection.h"
#include "corservices/core/websocket/JobWebSocketOpenConnection.h"
#include "corservices/core/websocket/JobWebSocketWriteStream.h"
#include "corservices/core/websocket/WebSocketStream.h"

#include <corservices/core/memory/Allocation.h>

#include <poll.h>

namespace corservices {

namespace {

// Bounds the wait of a pass, so the streams are given the current time regularly even when nothing
// arrives.
constexpr int kEnginePollMilliseconds = 10;
constexpr const char* kNoMemoryText = "No memory for a websocket job";

template <class T>
void refuseStopped(AsyncResultInternal<T>& result)
{
    result.setToComplete(ErrorDetails(HttpErrors::ENGINE_STOPPED, "The websocket engine is stopped", CORSERVICES_HERE));
}

}  // namespace

// The wake-up is null if its allocation failed, which is why processStreams() tests it before each
// use. Where both locks are needed, the worker lock is taken first and the registry lock inside
// it.
WebSocketEngine::WebSocketEngine()
    : m_jobManager(kMaxParallelCalls, "WebSocketEngine"),
      m_wakeUp(newObject<WebSocketWakeUp>(CORSERVICES_HERE)),
      m_worker(*this),
      m_workerLock("WebSocketEngine::m_workerLock", LockLevels::Unchecked),
      m_registryLock("StreamRegistry", LockLevels::Innermost),
      m_released(false)
{
}

WebSocketEngine::~WebSocketEngine()
{
    releaseInstance();
}

AsyncResult<SmartPtr<WebSocketConnection>> WebSocketEngine::openConnection(
    const WebSocketConnectionOptions& options, const SmartPtr<NotificationQueue<NotificationCorServices>>& stateQueue)
{
    AsyncResultInternal<SmartPtr<WebSocketConnection>> result("WebSocketEngine::openConnection");
    // An early refusal only. An engine released after this test is caught by registerConnection(),
    // which tests again under the worker lock.
    if (isReleased()) {
        refuseStopped(result);
        return result;
    }
    openConnectionImpl(result, options, stateQueue);
    return result;
}

void WebSocketEngine::openConnectionImpl(AsyncResultInternal<SmartPtr<WebSocketConnection>>& result,
                                         const WebSocketConnectionOptions& options,
                                         const SmartPtr<NotificationQueue<NotificationCorServices>>& stateQueue)
{
    m_jobManager.launchNew<JobWebSocketOpenConnection>(result, kNoMemoryText, *this, options, stateQueue);
}

AsyncResult<void*> WebSocketEngine::writeData(const SmartPtr<WebSocketConnection>& connection,
                                              WebSocketFrame::Enum kind, const Vector<unsigned char>& bytes)
{
    AsyncResultInternal<void*> result("WebSocketEngine::writeData");
    // A missing connection gets the same answer as a stopped engine; testing it first also keeps
    // getStream() below from being called on null.
    if (!connection.isValid() || isReleased()) {
        refuseStopped(result);
        return result;
    }
    m_jobManager.launchNew<JobWebSocketWriteStream>(result, kNoMemoryText, connection->getStream(), kind, bytes);
    return result;
}

AsyncResult<void*> WebSocketEngine::closeConnection(const SmartPtr<WebSocketConnection>& connection,
                                                    std::uint16_t code)
{
    AsyncResultInternal<void*> result("WebSocketEngine::closeConnection");
    // With no connection there is nothing to end, so the close counts as done. Unlike in
    // writeData(), a released engine is no reason to refuse here.
    if (!connection.isValid()) {
        result.setToComplete(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
        return result;
    }
    m_jobManager.launchNew<JobWebSocketCloseConnection>(result, kNoMemoryText, connection->getStream(), code);
    return result;
}

bool WebSocketEngine::registerConnection(const SmartPtr<WebSocketConnection>& connection)
{
    ScopedCS worker(m_workerLock);
    // Set before the connection enters the registry, so the worker never finds a stream there
    // without it.
    connection->getStream()->setWakeUp(m_wakeUp);
    // The worker lock keeps the engine from being released meanwhile. Told before the worker can see the
    // connection, so a loss it finds is always told after.
    if (isReleased())
        return false;
    connection->notifyConnected();
    {
        // Held for the insertion alone; the listeners above were told without it.
        ScopedCS hold(m_registryLock);
        m_connections.insert(connection);
    }
    // A worker that already runs finds the new connection when it next copies the set.
    if (!m_worker.isRunning())
        m_worker.start(1);
    return true;
}

void WebSocketEngine::unregisterConnection(const SmartPtr<WebSocketConnection>& connection)
{
    // The connection may already be gone, when releaseInstance() emptied the set during the
    // worker's pass; erasing it again changes nothing.
    ScopedCS hold(m_registryLock);
    m_connections.erase(connection);
}

std::uint32_t WebSocketEngine::getConnectionCount() const
{
    ScopedCS hold(m_registryLock);
    return static_cast<std::uint32_t>(m_connections.size());
}

bool WebSocketEngine::isReleased() const
{
    ScopedCS hold(m_registryLock);
    return m_released;
}

void WebSocketEngine::releaseInstance()
{
    ScopedCS worker(m_workerLock);
    // The set is emptied under the registry lock but its connections are ended after that lock is
    // freed, so aborting and telling listeners never happens under it. A second call finds the set
    // empty and tells nobody twice.
    Set<SmartPtr<WebSocketConnection>> remaining;
    {
        ScopedCS hold(m_registryLock);
        // A registration waiting for the worker lock reads this once it gets in, and returns false
        // without telling anything.
        m_released = true;
        remaining.swap(m_connections);
    }
    // Comes before the aborts, so that they do not compete with a pass over the same streams. The
    // registry lock has to be free by now, as a pass still under way takes it.
    m_worker.stop();
    for (const SmartPtr<WebSocketConnection>& connection : remaining) {
        connection->getStream()->abort();
        connection->notifyDisconnected();
    }
}

bool WebSocketEngine::processStreams()
{
    Vector<SmartPtr<WebSocketConnection>> connections;
    {
        ScopedCS hold(m_registryLock);
        // The copied smart pointers keep each connection alive to the end of the pass, even when
        // it is unregistered meanwhile.
        connections.assign(m_connections.begin(), m_connections.end());
    }
    Vector<pollfd> handles;
    handles.reserve(connections.size() + 1);
    if (m_wakeUp.isValid())
        handles.push_back(pollfd{m_wakeUp->getHandle(), POLLIN, 0});
    bool inputPending = false;
    for (const SmartPtr<WebSocketConnection>& connection : connections) {
        WebSocketStream& stream = *connection->getStream();
        // The poll serves only as a wait: its results are not looked at, and every copied
        // connection is processed afterwards.
        handles.push_back(pollfd{stream.getHandle(), stream.getPollEvents(), 0});
        // Input a stream already holds would not make its handle readable again, so with any of it
        // pending the poll returns at once instead of waiting.
        inputPending = inputPending || stream.hasPendingInput();
    }
    ::poll(handles.data(), handles.size(), inputPending ? 0 : kEnginePollMilliseconds);
    // Drained before the streams are processed: a wake-up that arrives during the processing stays
    // pending and cuts the next poll short.
    if (m_wakeUp.isValid())
        m_wakeUp->drain();
    const std::uint64_t now = ClockSteady::getTimeMilli();
    Vector<SmartPtr<WebSocketBuffer>> messages;
    bool traffic = false;
    for (const SmartPtr<WebSocketConnection>& connection : connections) {
        WebSocketStream& stream = *connection->getStream();
        // The list is reused from one connection to the next; left uncleared, it would push one
        // connection's messages into another's queue.
        messages.clear();
        stream.process(now, messages);
        connection->pushData(messages);
        traffic = traffic || stream.hadTraffic() || stream.hasPendingInput();
        if (!stream.isFinished())
            continue;
        // Only now, with its last messages queued, may the connection read as ended; the host hears of the end
        // after that, so that whoever heard Disconnected finds the connection ended.
        stream.reportFinished();
        m_endWatch.call([&connection](WebSocketEndWatch& watch) { watch.betweenEndAndTelling(*connection); });
        connection->notifyDisconnected();
        // Comes last, so getConnectionCount() still includes the connection while its end is being
        // told.
        unregisterConnection(connection);
    }
    return traffic;
}

}  // namespace corservices
