// A facade's side of its notification connection: the session the connection asks about, and the clients the
// connection runs on (the notification client, the websocket client and the connection client), one set per
// facade. It reads the facade's current session each time and holds a plain, not a counted, reference to the
// facade, so that the facade it belongs to can go while a connection job runs. Club and secondary-store clients
// are not built: their notifications go to sources of this object's own, and the club's panel-address cache does
// not exist.
#pragma once

#include "corservices/core/notifications/NotificationSourceImpl.h"
#include "corservices/services/notification/ConnectionClient.h"
#include "corservices/services/notification/ConnectionSession.h"
#include "corservices/services/notification/WebSocketClient.h"

#include <corservices/core/memory/RootObject.h>
#include <corservices/services/notification/NotificationClient.h>

namespace corservices {

class FacadeInternal;

class FacadeConnectionSession : public RootObject, public ConnectionSession {
public:
    explicit FacadeConnectionSession(FacadeInternal& facade);
    FacadeConnectionSession(const FacadeConnectionSession&) = delete;
    FacadeConnectionSession& operator=(const FacadeConnectionSession&) = delete;

    ConnectionClient& getConnectionClient() { return m_connectionClient; }
    NotificationClient& getNotificationClient() { return m_notificationClient; }

    bool hasValidSession() const override;
    String getNotificationResourceUrl() const override;
    HttpHeader getRestHeaders() const override;
    SpaceId getGameSpaceId() const override;
    AsyncResult<HttpResponse> sendRequest(const HttpRequest& request, LogCategory::Enum category,
                                          const String& description) override;
    void sendRemoteLog(LogLevel::Enum level, LogCategory::Enum category, const String& text) override;
    bool applyConfigurationUpdate(const Json& content) override;
    NotificationSourceInternal<ClubNotification>& getClubNotificationSource() override;
    void clearClubPanelUrlCache(const SpaceId& spaceId) override;
    void invalidateClubCache(CacheUnit::Enum unit) override;
    NotificationSourceInternal<SecondaryStoreNotification>& getSecondaryStoreNotificationSource() override;

private:
    FacadeInternal& m_facade;
    // Declared last, so that the connection client goes first: its destruction stops the jobs that use the rest.
    NotificationClient m_notificationClient;
    WebSocketClient m_websocketClient;
    ConnectionClient m_connectionClient;
};

}  // namespace corservices
