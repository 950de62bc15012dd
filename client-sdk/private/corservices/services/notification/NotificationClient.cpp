// The notification client's two sources; the library exports their instances, which the host's listener handles
// call.
#include <corservices/services/notification/NotificationClient.h>

#include "corservices/core/notifications/NotificationSourceImpl.h"

namespace corservices {

// Exported by the header's declarations of these instances; repeating the attribute here is refused by g++.
template class NotificationSource<NotificationCustom>;
template class NotificationSource<NotificationCorServices>;

NotificationClient::NotificationClient() = default;

NotificationClient::~NotificationClient() = default;

ListenerHandler<NotificationCustom> NotificationClient::createNotificationListenerCustom()
{
    return m_customSource.createListener();
}

ListenerHandler<NotificationCorServices> NotificationClient::createNotificationListenerCorServices()
{
    return m_corServicesSource.createListener();
}

}  // namespace corservices
