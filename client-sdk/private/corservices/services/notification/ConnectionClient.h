// The notification connection of a facade, as the session's work drives it: opened after a login and after a
// resume, closed when the session ends or the application resumes from a suspension. The websocket connection
// itself is not part of this build: opening reports it unavailable (or switched off by the configuration), and
// there is never a connection to close.
#pragma once

#include "corservices/services/configuration/ConfigInfoWebSocketParam.h"

#include <corservices/core/memory/RootObject.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/services/authentication/SessionConfig.h>

namespace corservices {

class FacadeInternal;

class ConnectionClient : public RootObject {
public:
    explicit ConnectionClient(FacadeInternal& facade);

    // Fails at once: with code 2 and the switch-off message when the configuration switches the notification
    // websocket off, otherwise with the Connection code 2048 (the connection is not available).
    AsyncResult<void*> initiateConnection(const SessionConfig::NotificationParams& params, bool isUpdate);
    // Completes `result` once the connection is closed (at once: there is none).
    void terminateConnectionInternal(AsyncResult<void*>& result, int reason);
    // The parameters of the last opening, which a resume opens with again.
    SessionConfig::NotificationParams getCurrentNotificationParams() const;
    // Starts retrying a recoverable opening; none is recoverable here.
    void retryWebsocketInit(const SessionConfig::NotificationParams& params, const ConfigInfoWebSocketParam& settings);

private:
    FacadeInternal& m_facade;
    SessionConfig::NotificationParams m_currentParams;
};

}  // namespace corservices
