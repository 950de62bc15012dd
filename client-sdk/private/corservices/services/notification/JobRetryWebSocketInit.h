// Opens the session's notification connection again after a recoverable failure: up to the SDK's websocket retry
// count of attempts, each after the websocket retry delays. The host's listeners of the library's notifications hear
// that it reconnects, and that it gave up when every attempt failed (the log then says that the club's views are
// read from the service until a connection opens). Once it opens, what the notifications of the gap could have
// dropped goes (JobManageConnection::dropWhatAGapMayHaveChanged). A termination since it was asked for (a logout, a
// resume) ends it before its next attempt, with nothing told.
#pragma once

#include "corservices/core/tasks/JobSequence.h"
#include "corservices/services/notification/ConnectionSettings.h"
#include "corservices/services/notification/ReconnectDelay.h"

#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/services/notification/NotificationParams.h>

#include <cstdint>

namespace corservices {

class ConnectionClient;

class JobRetryWebSocketInit : public JobSequence<void*> {
public:
    JobRetryWebSocketInit(AsyncResultInternal<void*>& callerResult, ConnectionClient& client,
                          const NotificationParams& params, const ConnectionSettings& settings,
                          std::uint64_t terminationCount);
    ~JobRetryWebSocketInit() override;

protected:
    void startRequest() override;
    void cancelImpl() override;

private:
    void connect();
    void processOutcome();

    ConnectionClient& m_client;
    const NotificationParams m_params;
    const ConnectionSettings m_settings;
    const ReconnectDelay m_delay;
    // The client's termination count when the retry was asked for: a termination after it ends the retry.
    const std::uint64_t m_terminationCount;
    std::uint32_t m_attempt;
    AsyncResult<void*> m_connectionResult;
};

}  // namespace corservices
