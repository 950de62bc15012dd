// The session's notification connection: opening it (the request "websocket/notifications", then the websocket it
// names), keeping it (the connection job, which spreads every message to its listeners and reconnects after a loss
// or a maintenance notice), retrying a failed opening, and terminating it. It keeps the connection in use and the
// notification parameters it was opened with.
//
// Its calls come from the session (opening at login and after a resume, terminating at the end of the session or
// before a suspension) and from its own jobs.
//
// A termination ends every opening and retry started before it: from their next step on they ask the service
// nothing more, open no websocket and tell the host nothing (LogoutDuringReopeningTest). A websocket whose upgrade
// was under way at the termination and is answered all the same is closed with the close handshake and never told:
// this client tells the host a connection is open only once it made it the session's, and a termination stops that
// telling for one it took before it was told. An opening or a retry asked for while the session is not valid is
// refused before it asks anything.
#pragma once

#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/tasks/JobManager.h"
#include "corservices/core/websocket/WebSocketConnection.h"
#include "corservices/services/notification/ConnectionSettings.h"

#include <corservices/core/errors/ErrorDetails.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/services/configuration/FeatureSwitchId.h>
#include <corservices/services/notification/NotificationParams.h>

#include <cstdint>

namespace corservices {

class ConnectionSession;
class NotificationClient;
class WebSocketClient;

class ConnectionClient : public RootObject {
public:
    // The reason a resume gives for terminating the connection before the host is suspended.
    static constexpr int kTerminateForResume = 1;
    // The message of an opening or a retry ended by a termination, or refused for a session that is not valid.
    static constexpr const char* kTerminatedText = "The notification connection was terminated while it opened";
    // Whether `error` ended an opening for that reason: nothing is left to retry or to tell the host.
    static bool endedByTermination(const ErrorDetails& error);
    // The configuration's switches that must all be on for a session to open its connection.
    static constexpr FeatureSwitchId::Enum kSwitches[] = {FeatureSwitchId::NotificationWebsocket,
                                                          FeatureSwitchId::WebSocketClient};

    ConnectionClient(ConnectionSession& session, NotificationClient& notificationClient, WebSocketClient& websocketClient);
    // Cancels every call of the client and waits until no job step of theirs runs any more.
    ~ConnectionClient();
    ConnectionClient(const ConnectionClient&) = delete;
    ConnectionClient& operator=(const ConnectionClient&) = delete;

    // Opens the notification connection and starts the connection job on it. A failure the services may recover
    // from soon carries "Recoverable websocket connection error" in its message.
    AsyncResult<void*> initiateConnection(const NotificationParams& params, const ConnectionSettings& settings);
    // Retries opening after a recoverable failure, with the delays and count of `settings`: ignored while a retry
    // runs already or when the session is not valid (each logged).
    void retryWebsocketInit(const NotificationParams& params, const ConnectionSettings& settings);
    // Stops the connection job and any retry, forgets the connection and closes it; `result` becomes the result of
    // the closing, which succeeds however the server answers. `reason` is logged.
    void terminateConnectionInternal(AsyncResult<void*>& result, int reason);

    // The parameters of the connection in use (the last opened).
    NotificationParams getCurrentNotificationParams() const;
    // The connection in use; null before it is opened and after it is terminated.
    SmartPtr<WebSocketConnection> getConnection() const;
    // Whether the connection in use is open, so that notifications can reach the session: false before it opens,
    // while it is opened again after a gap, once every attempt to open it failed, and after it is terminated.
    bool hasOpenConnection() const;

    // The jobs' side.
    ConnectionSession& getSession() { return m_session; }
    NotificationClient& getNotificationClient() { return m_notificationClient; }
    WebSocketClient& getWebsocketClient() { return m_websocketClient; }
    // How many times the connection was terminated; an opening reads it when it starts.
    std::uint64_t getTerminationCount() const;
    // Whether an opening or a retry that read `terminationCount` may go on: no termination since, and the session
    // is valid. A logout clears the session before it terminates, so a step that finds both true after reading the
    // session's headers read those of the session it was started for.
    bool isOpeningCurrent(std::uint64_t terminationCount) const;
    // Makes `connection` (opened with its state withheld) the one in use and tells the host it is connected (a
    // different one in use before is closed, its end untold), unless the connection was terminated since the
    // opening read `terminationCount`: false then, and nothing changes (the opening must close what it opened, which
    // tells the host nothing).
    bool setConnectionUnlessTerminated(const SmartPtr<WebSocketConnection>& connection, const NotificationParams& params,
                                       std::uint64_t terminationCount);
    // Starts the connection job unless it runs already.
    void startConnectionJob(const NotificationParams& params, const ConnectionSettings& settings);
    // Opens the connection again for the connection job: the same as initiateConnection but without starting
    // another connection job.
    AsyncResult<void*> reopenConnection(const NotificationParams& params, const ConnectionSettings& settings);

private:
    AsyncResult<void*> openConnection(const NotificationParams& params, const ConnectionSettings& settings,
                                      bool startsConnectionJob);

    ConnectionSession& m_session;
    NotificationClient& m_notificationClient;
    WebSocketClient& m_websocketClient;
    JobManager m_jobManager;
    JobManager m_manageConnectionManager;
    JobManager m_retryManager;
    // "ConnectionClient::m_connectionCS": guards what follows; nothing else is taken while it is held.
    mutable CriticalSection m_connectionCS;
    SmartPtr<WebSocketConnection> m_connection;
    NotificationParams m_currentParams;
    std::uint64_t m_terminationCount = 0;
};

}  // namespace corservices
