// One websocket connection opened by the library, shared through SmartPtr<WebSocketConnection>: the messages the
// server sent, read oldest first, and whether the connection is still open. Its state changes (open, ended) also
// go to the NotificationCorServices queue it was opened with, until it is told to stop; a connection opened with its
// state withheld tells them only once its owner begins telling them.
#pragma once

#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/websocket/WebSocketBuffer.h"

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/types/String.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class NotificationCorServices;
class WebSocketDataNotification;
class WebSocketStream;
template <class T>
class NotificationListener;
template <class T>
class NotificationQueue;

class WebSocketConnection : public RefCountedObject {
public:
    ~WebSocketConnection() override;
    WebSocketConnection(const WebSocketConnection&) = delete;
    WebSocketConnection& operator=(const WebSocketConnection&) = delete;

    // The oldest message not read yet; null when there is none. Messages wait at most 60 s.
    SmartPtr<WebSocketBuffer> popData();
    bool isConnected() const;
    // The code the connection ended with (the server's close code or ours; 1006 when it broke); 0 while open.
    std::uint16_t getCloseCode() const;

    // The library's side, not exported.

    // A connection over `stream` whose state changes go to `stateQueue` (may be null).
    CORSERVICES_INTERNAL WebSocketConnection(const SmartPtr<WebSocketStream>& stream,
                                             const SmartPtr<NotificationQueue<NotificationCorServices>>& stateQueue);
    // Queues the messages of one worker pass in their order; beyond the stream's limit the oldest are dropped,
    // each with a Warning.
    CORSERVICES_INTERNAL void pushData(const Vector<SmartPtr<WebSocketBuffer>>& messages);
    CORSERVICES_INTERNAL const SmartPtr<WebSocketStream>& getStream() const { return m_stream; }
    // Tells the state queue: Connected, or Disconnected with the close code. The end is told once the connection
    // reads as ended, so a host that heard Disconnected finds it ended. Neither is told while the state is withheld.
    CORSERVICES_INTERNAL void notifyConnected();
    CORSERVICES_INTERNAL void notifyDisconnected();
    // The owner of a connection opened with its state withheld (WebSocketConnectionOptions::m_withholdsState) took
    // it for its own: Connected is told now, and its end right after when it ended already; nothing when its
    // telling was stopped before.
    CORSERVICES_INTERNAL void beginTelling();
    // From now on the state queue is told nothing of this connection (its end still reads as told): the session
    // replaced it with another, whose state is the one the host follows.
    CORSERVICES_INTERNAL void stopTellingState();
    // Stops the telling of a connection whose state is still withheld, so that it is never told; one whose telling
    // began goes on, its end told after its Connected.
    CORSERVICES_INTERNAL void stopTellingUnlessBegun();
    // Whether Disconnected was told. A reader that acts on the end (the notification job opening it again) waits
    // for this rather than for the end itself, so that what it tells comes after Disconnected.
    CORSERVICES_INTERNAL bool hasToldItsEnd() const { return m_endTold.load(); }
    // A refused upgrade: the server's status and the start of its body.
    CORSERVICES_INTERNAL void setRefusal(std::uint32_t status, const String& body);
    CORSERVICES_INTERNAL std::uint32_t getRefusalStatus() const { return m_refusalStatus; }
    CORSERVICES_INTERNAL const String& getRefusalBody() const { return m_refusalBody; }

private:
    // Pushed into the state queue, when there is one; called with the telling lock held.
    void tellConnected();
    void tellEnd();

    SmartPtr<WebSocketStream> m_stream;
    SmartPtr<NotificationQueue<WebSocketDataNotification>> m_dataQueue;
    SmartPtr<NotificationListener<WebSocketDataNotification>> m_dataListener;
    SmartPtr<NotificationQueue<NotificationCorServices>> m_stateQueue;
    std::uint32_t m_refusalStatus;
    String m_refusalBody;
    std::atomic<bool> m_endTold;
    enum class Telling { Withheld, On, Stopped };
    // "WebSocketConnection::m_tellingLock": guards m_telling, so that a telling begun or stopped on one thread and
    // the end told on the worker's come in one order; the queue's lock is taken under it.
    mutable CriticalSection m_tellingLock;
    Telling m_telling;
};

}  // namespace corservices
