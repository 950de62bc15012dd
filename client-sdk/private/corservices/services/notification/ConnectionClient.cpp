// The notification connection of a facade, without a websocket in this build.
#include "corservices/services/notification/ConnectionClient.h"

#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/facade/FacadeInternal.h"

namespace corservices {

namespace {

constexpr Errors::ErrorCode kSwitchedOff = 2;
constexpr Errors::ErrorCode kConnectionError = 2048;

}  // namespace

ConnectionClient::ConnectionClient(FacadeInternal& facade) : m_facade(facade) {}

AsyncResult<void*> ConnectionClient::initiateConnection(const SessionConfig::NotificationParams& params, bool)
{
    m_currentParams = params;
    AsyncResultInternal<void*> result("ConnectionClient::initiateConnection");
    const FeatureSwitch& switches = m_facade.getManager().getFeatureSwitchInternal();
    for (FeatureSwitchId::Enum id : {FeatureSwitchId::NotificationWebsocket, FeatureSwitchId::WebSocketClient}) {
        if (!switches.isEnabled(id)) {
            result.setToComplete(ErrorDetails(kSwitchedOff, FeatureSwitch::getSwitchOffErrorMessage(id), CORSERVICES_HERE));
            return result;
        }
    }
    result.setToComplete(
        ErrorDetails(kConnectionError, "The notification connection is not available in this build", CORSERVICES_HERE));
    return result;
}

void ConnectionClient::terminateConnectionInternal(AsyncResult<void*>& result, int)
{
    AsyncResultInternal<void*> closed("ConnectionClient::terminateConnectionInternal");
    closed.setToComplete(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
    result = closed;
}

SessionConfig::NotificationParams ConnectionClient::getCurrentNotificationParams() const
{
    return m_currentParams;
}

void ConnectionClient::retryWebsocketInit(const SessionConfig::NotificationParams&, const ConfigInfoWebSocketParam&) {}

}  // namespace corservices
