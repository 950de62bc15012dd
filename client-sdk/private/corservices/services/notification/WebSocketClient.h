// The session's websocket client: it opens connections on the library's websocket engine whose state changes go
// to the session's library notifications (the NotificationCorServices source of its NotificationClient), and
// closes them. It lives as long as the session's facade.
#pragma once

#include "corservices/core/websocket/WebSocketConnection.h"
#include "corservices/core/websocket/WebSocketConnectionOptions.h"

#include <corservices/core/memory/RootObject.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/tasks/AsyncResult.h>

#include <cstdint>

namespace corservices {

class NotificationClient;

class WebSocketClient : public RootObject {
public:
    explicit WebSocketClient(NotificationClient& notificationClient);
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    AsyncResult<SmartPtr<WebSocketConnection>> openConnection(const WebSocketConnectionOptions& options);
    AsyncResult<void*> closeConnection(const SmartPtr<WebSocketConnection>& connection, std::uint16_t code);

private:
    NotificationClient& m_notificationClient;
};

}  // namespace corservices
