// The host's entry to the notifications of its session's notification connection: listeners of the game's own
// notification types and of the library's notifications about the connection. Each listener gets its own copy of
// every notification pushed while it is registered; notifications wait at most 60 s for it.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/notifications/ListenerHandler.h>
#include <corservices/core/notifications/NotificationSource.h>
#include <corservices/services/notification/NotificationCorServices.h>
#include <corservices/services/notification/NotificationCustom.h>

namespace corservices {

extern template class CORSERVICES_API NotificationSource<NotificationCustom>;
extern template class CORSERVICES_API NotificationSource<NotificationCorServices>;

class CORSERVICES_API NotificationClient : public RootObject {
public:
    ListenerHandler<NotificationCustom> createNotificationListenerCustom();
    ListenerHandler<NotificationCorServices> createNotificationListenerCorServices();

    // The library's side, not exported.
    CORSERVICES_INTERNAL NotificationClient();
    CORSERVICES_INTERNAL ~NotificationClient();
    NotificationClient(const NotificationClient&) = delete;
    NotificationClient& operator=(const NotificationClient&) = delete;

    CORSERVICES_INTERNAL NotificationSourceInternal<NotificationCustom>& getCustomSource() const
    {
        return m_customSource.getInternal();
    }
    CORSERVICES_INTERNAL NotificationSourceInternal<NotificationCorServices>& getCorServicesSource() const
    {
        return m_corServicesSource.getInternal();
    }

private:
    NotificationSource<NotificationCustom> m_customSource;
    NotificationSource<NotificationCorServices> m_corServicesSource;
};

}  // namespace corservices
