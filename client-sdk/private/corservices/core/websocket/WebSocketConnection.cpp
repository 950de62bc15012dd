// The connection's message queue has one listener, its own, registered before anything can push into it.
#include "corservices/core/websocket/WebSocketConnection.h"

#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/locks/ScopedCS.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/memory/MakeOwned.h"
#include "corservices/core/notifications/NotificationQueue.h"
#include "corservices/core/websocket/WebSocketDataNotification.h"
#include "corservices/core/websocket/WebSocketStream.h"

#include <corservices/core/memory/Allocation.h>
#include <corservices/services/notification/NotificationCorServices.h>

#include <algorithm>

namespace corservices {

WebSocketConnection::WebSocketConnection(const SmartPtr<WebSocketStream>& stream,
                                         const SmartPtr<NotificationQueue<NotificationCorServices>>& stateQueue)
    : m_stream(stream),
      m_dataQueue(makeOwned<NotificationQueue<WebSocketDataNotification>>(
          NotificationQueue<WebSocketDataNotification>::DefaultExpiryMilliseconds)),
      m_stateQueue(stateQueue),
      m_refusalStatus(0),
      m_endTold(false),
      m_tellingLock("WebSocketConnection::m_tellingLock", LockLevels::ConnectionTelling),
      m_telling(stream.isValid() && stream->getOptions().m_withholdsState ? Telling::Withheld : Telling::On)
{
    m_dataListener = m_dataQueue->registerListenerUnlocked();
    if (!m_dataListener.isValid())
        failOutOfMemory(sizeof(NotificationListener<WebSocketDataNotification>), CORSERVICES_HERE);
}

WebSocketConnection::~WebSocketConnection() = default;

SmartPtr<WebSocketBuffer> WebSocketConnection::popData()
{
    WebSocketDataNotification record;
    if (!m_dataListener->takeNotification(record))
        return SmartPtr<WebSocketBuffer>();
    return record.m_buffer;
}

bool WebSocketConnection::isConnected() const
{
    return m_stream.isValid() && m_stream->isConnected();
}

std::uint16_t WebSocketConnection::getCloseCode() const
{
    return m_stream.isValid() && m_stream->isFinished() ? m_stream->getCloseCode() : 0;
}

void WebSocketConnection::pushData(const Vector<SmartPtr<WebSocketBuffer>>& messages)
{
    if (messages.empty())
        return;
    // Only the worker pushes, so what is counted here can only shrink before the push.
    // Whatever the limit, the newest message is kept.
    const std::uint32_t limit = std::max<std::uint32_t>(m_stream->getOptions().m_maxQueuedMessages, 1);
    const std::uint32_t queued = m_dataQueue->getNotificationCount(m_dataListener->getId());
    const std::size_t kept = std::min<std::size_t>(messages.size(), limit);
    const std::size_t excess = queued + kept > limit ? queued + kept - limit : 0;
    // Messages of this batch beyond the limit would be dropped as soon as they were queued: they never are.
    WebSocketDataNotification oldest;
    for (std::size_t dropped = 0; dropped < excess + (messages.size() - kept); ++dropped) {
        if (dropped < excess)
            m_dataListener->takeNotification(oldest);
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Websocket,
                        "Websocket messages are not read: the oldest of " << limit << " is dropped");
    }
    Vector<WebSocketDataNotification> records;
    records.reserve(kept);
    for (std::size_t i = messages.size() - kept; i < messages.size(); ++i)
        records.emplace_back(messages[i]);
    m_dataQueue->pushNotifications(records.data(), records.size());
}

void WebSocketConnection::notifyConnected()
{
    ScopedCS hold(m_tellingLock);
    if (m_telling == Telling::On)
        tellConnected();
}

void WebSocketConnection::notifyDisconnected()
{
    ScopedCS hold(m_tellingLock);
    if (m_telling == Telling::On)
        tellEnd();
    m_endTold.store(true);
}

void WebSocketConnection::beginTelling()
{
    ScopedCS hold(m_tellingLock);
    if (m_telling != Telling::Withheld)
        return;
    m_telling = Telling::On;
    tellConnected();
    if (m_endTold.load())
        tellEnd();
}

void WebSocketConnection::stopTellingState()
{
    ScopedCS hold(m_tellingLock);
    m_telling = Telling::Stopped;
}

void WebSocketConnection::stopTellingUnlessBegun()
{
    ScopedCS hold(m_tellingLock);
    if (m_telling == Telling::Withheld)
        m_telling = Telling::Stopped;
}

void WebSocketConnection::tellConnected()
{
    if (m_stateQueue.isValid())
        m_stateQueue->pushNotification(NotificationCorServices(NotificationCorServicesType::Connected));
}

void WebSocketConnection::tellEnd()
{
    if (m_stateQueue.isValid())
        m_stateQueue->pushNotification(NotificationCorServices(
            NotificationCorServicesType::Disconnected, String::getText(static_cast<unsigned int>(getCloseCode()))));
}

void WebSocketConnection::setRefusal(std::uint32_t status, const String& body)
{
    m_refusalStatus = status;
    m_refusalBody = body;
}

}  // namespace corservices
