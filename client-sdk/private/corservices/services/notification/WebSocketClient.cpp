// The engine is the library instance's; the queue handed to it is the one behind the host's listeners.
#include "corservices/services/notification/WebSocketClient.h"

#include "corservices/core/notifications/NotificationSourceInternal.h"
#include "corservices/core/websocket/WebSocketEngine.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/services/notification/NotificationClient.h>

namespace corservices {

WebSocketClient::WebSocketClient(NotificationClient& notificationClient) : m_notificationClient(notificationClient) {}

AsyncResult<SmartPtr<WebSocketConnection>> WebSocketClient::openConnection(const WebSocketConnectionOptions& options)
{
    return InstancesManager::getInstance()->getWebsocketEngine().openConnection(
        options, m_notificationClient.getCorServicesSource().getQueue());
}

AsyncResult<void*> WebSocketClient::closeConnection(const SmartPtr<WebSocketConnection>& connection, std::uint16_t code)
{
    return InstancesManager::getInstance()->getWebsocketEngine().closeConnection(connection, code);
}

}  // namespace corservices
