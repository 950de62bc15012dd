// Opens the session's notification connection: it asks the notification service for a connection (the request
// "websocket/notifications" with the library's notification types and the game's, the session's object text and
// its spaces), opens the websocket the reply names, makes it the connection in use and, when asked to, starts the
// connection job on it. Failures of the service, of the request or of the websocket upgrade go through the
// connection's error handler, which marks the recoverable ones. A termination since it started (a logout, a resume)
// ends it at its next step: it sends nothing more and opens nothing; a websocket that opened meanwhile is closed.
#pragma once

#include "corservices/core/tasks/JobSequence.h"
#include "corservices/core/websocket/WebSocketConnection.h"
#include "corservices/services/notification/ConnectionErrorHandler.h"
#include "corservices/services/notification/ConnectionSettings.h"

#include <corservices/core/http/HttpResponse.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/services/notification/NotificationParams.h>

#include <cstdint>

namespace corservices {

class ConnectionClient;
class HttpHeader;
class String;

class JobInitiateConnection : public JobSequence<void*> {
public:
    JobInitiateConnection(AsyncResultInternal<void*>& callerResult, ConnectionClient& client,
                          const NotificationParams& params, const ConnectionSettings& settings,
                          bool startsConnectionJob, std::uint64_t terminationCount);
    ~JobInitiateConnection() override;

    // The body of the request: the notification types, "obj" when there is one, and the spaces.
    static String buildRequestBody(const NotificationParams& params, const SpaceId& gameSpaceId);

protected:
    void startRequest() override;
    // A websocket opened but not yet made the connection in use is closed: nobody else knows of it.
    void cancelImpl() override;

private:
    // Ends the opening when the connection was terminated since it started or the session is gone: true then.
    bool endWhenTerminated();
    void openWebsocket();
    void processOpening();
    // Completes the call with the fault of a refused request or upgrade, marked by the error handler.
    void failWithStatus(std::uint32_t status, const String& body, const String& message);

    ConnectionClient& m_client;
    const NotificationParams m_params;
    const ConnectionSettings m_settings;
    const bool m_startsConnectionJob;
    // The client's termination count when the opening was asked for: a termination after it wins over the opening.
    const std::uint64_t m_terminationCount;
    ConnectionErrorHandler m_errorHandler;
    AsyncResult<HttpResponse> m_request;
    AsyncResult<SmartPtr<WebSocketConnection>> m_opening;
};

}  // namespace corservices
