// What the notification connection needs of the session that starts it: whether it is valid, where the
// "websocket/notifications" resource is and the session's REST headers (its ticket among them), the sending of the
// session's REST requests, its remote log, and the parts of other clients that notifications change: the
// configuration, the club client's caches and source, the secondary store client's source (each client made when it
// does not exist yet).
// The session's facade implements it; the connection's jobs call it on the scheduler's thread.
#pragma once

#include "corservices/core/notifications/NotificationSourceInternal.h"
#include "corservices/services/cacheManager/CacheUnit.h"

#include <corservices/core/http/HttpHeader.h>
#include <corservices/core/http/HttpResponse.h>
#include <corservices/core/log/LogCategory.h>
#include <corservices/core/log/LogLevel.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>
#include <corservices/services/club/ClubNotification.h>
#include <corservices/services/secondaryStore/SecondaryStoreNotification.h>

namespace corservices {

class HttpRequest;
class Json;

class ConnectionSession {
public:
    virtual ~ConnectionSession() = default;

    // Whether the session is logged in: nothing is opened or opened again for a session that is not.
    virtual bool hasValidSession() const = 0;
    // The URL of the resource "websocket/notifications" (version 2).
    virtual String getNotificationResourceUrl() const = 0;
    // The session's REST headers, read again for every opening: the ticket may have been renewed.
    virtual HttpHeader getRestHeaders() const = 0;
    // The game's space, always among the spaces a connection is opened for.
    virtual SpaceId getGameSpaceId() const = 0;
    // Sends one REST request of the session with its retry settings.
    virtual AsyncResult<HttpResponse> sendRequest(const HttpRequest& request, LogCategory::Enum category,
                                                  const String& description) = 0;
    // Hands `text` to the session's remote log when it takes `level`.
    virtual void sendRemoteLog(LogLevel::Enum level, LogCategory::Enum category, const String& text) = 0;

    // Reads a configuration document (the "content" of a configuration update) into a configuration of the
    // session and applies it; false, with nothing changed, when it does not read.
    virtual bool applyConfigurationUpdate(const Json& content) = 0;
    // The club client's notification source.
    virtual NotificationSourceInternal<ClubNotification>& getClubNotificationSource() = 0;
    // Clears the club client's progression-panel address cache: the entry of `spaceId`, or every entry when the
    // id is not valid.
    virtual void clearClubPanelUrlCache(const SpaceId& spaceId) = 0;
    // Clears every entry of one club cache: one of the club client's, or the session's progressions (unit 8).
    virtual void invalidateClubCache(CacheUnit::Enum unit) = 0;
    // The secondary store client's notification source.
    virtual NotificationSourceInternal<SecondaryStoreNotification>& getSecondaryStoreNotificationSource() = 0;
};

}  // namespace corservices
