// The session's connection job: it reads every message of the notification connection in the order they came,
// spreads each to the listeners of the client it concerns, and opens the connection again when it was lost (after
// the SDK's "connection lost" delay) or when the services announce a maintenance (after the SDK's retry delays),
// up to the SDK's websocket retry count of attempts; then the host hears that the connection failed and the job
// ends, and the club's views are read from the service until a connection opens again (a login or a resume opens
// one). A connection opened again drops every view a notification of the gap could have dropped: nobody told the
// session of what changed elsewhere meanwhile.
//
// The dispatcher reads a message as JSON and takes its type with NotificationCorServices::parseType; it compares
// the library's own types (configuration update, maintenance, secondary store update), then the club types (letter
// case counts), then the game's own types. Unknown types and messages that are not JSON are dropped, logged, and the
// connection stays up; a message that is not JSON and a configuration update that does not read also go to the
// session's remote log.
#pragma once

#include "corservices/core/tasks/JobSequence.h"
#include "corservices/services/notification/ConnectionSettings.h"
#include "corservices/services/notification/NotificationWireNames.h"
#include "corservices/services/notification/ReconnectDelay.h"

#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/services/notification/NotificationParams.h>

#include <cstdint>

namespace corservices {

class ClubNotification;
class ConnectionClient;
class ConnectionSession;
class Json;
class NotificationClient;
class NotificationCorServices;
class NotificationCustom;
class SecondaryStoreNotification;
class String;
class WebSocketBuffer;
class WebSocketConnection;

class JobManageConnection : public JobSequence<void*> {
public:
    JobManageConnection(AsyncResultInternal<void*>& callerResult, ConnectionClient& client,
                        const NotificationParams& params, const ConnectionSettings& settings);
    ~JobManageConnection() override;

    // Each into the source of the client that owns it; every listener registered now gets a copy.
    static void pushNotification(ConnectionSession& session, const SecondaryStoreNotification& notification);
    static void pushNotification(ConnectionSession& session, const ClubNotification& notification);
    static void pushNotification(NotificationClient& client, const NotificationCustom& notification);
    static void pushNotification(NotificationClient& client, const NotificationCorServices& notification);

    // The dispatcher: one message to its listeners. Its bytes are the server's, whatever they hold.
    void dispatchMessage(const WebSocketBuffer& message);
    // After a gap in the connection (a loss, a maintenance, an opening that failed at first), as it opens again and
    // once it is open: drops what every club notification drops (the badge and progression, challenge and reward
    // groups, with the session's progressions) and every space's panel address, as a resume does.
    static void dropWhatAGapMayHaveChanged(ConnectionSession& session);
    // Once opening the connection failed for good (every attempt failed, or the first opening failed in a way no
    // attempt would mend): the log says that the club's views are read from the service until a connection opens
    // again (getNotifiedClubViewLifetime), as no notification can tell the session of a change made elsewhere.
    static void logViewsReadFromTheService();
    // After the last attempt failed: that line, and the host hears ConnectionFailed.
    static void tellGivenUp(NotificationClient& client);

private:
    void checkMessageAvailability();
    void dispatchConfigurationUpdate(const Json& message, const String& text);
    // A Warning line of the connection, also handed to the session's remote log.
    void warnAndReport(const char* text);
    void dispatchClubMessage(const Json& message, const NotificationWireNames::ClubType& club, const String& text);
    // After a maintenance notice: the closed connection has told its end before the reconnection starts.
    void waitClosedForMaintenance();
    void startReconnection(const ReconnectDelay& delay);
    void reconnect();
    void processReconnection();

    ConnectionClient& m_client;
    const NotificationParams m_params;
    const ConnectionSettings m_settings;
    ReconnectDelay m_delay;
    std::uint32_t m_attempt;
    bool m_maintenanceAnnounced;
    AsyncResult<void*> m_reconnection;
    // The connection closed after a maintenance notice, until it has told its end.
    SmartPtr<WebSocketConnection> m_closing;
};

}  // namespace corservices
