// The notification service's resource and websocket.
#include "tests/support/client-sdk/NotificationService.h"

#include "tests/support/client-sdk/ResultWaits.h"
#include "tests/support/client-sdk/TestPki.h"

#include <corservices/Facade.h>
#include <corservices/services/secondaryStore/SecondaryStoreClient.h>

#include <nlohmann/json.hpp>

#include <chrono>

namespace cstest {

NotificationService::NotificationService(ServicesTestServer& services)
    : m_services(services), m_websocket(TestPki::get().services)
{
    services.http().route(kResourcePath, {opening()});
}

ScriptedResponse NotificationService::opening() const
{
    return ScriptedResponse::withBody(200, nlohmann::json{{"url", m_websocket.url("/notifications", "localhost")}}.dump());
}

std::shared_ptr<ReplyHold> NotificationService::holdNextOpening()
{
    auto hold = std::make_shared<ReplyHold>();
    ScriptedResponse held = opening();
    held.hold = hold;
    m_services.http().route(kResourcePath, {held, opening()});
    return hold;
}

void NotificationService::refuseOpenings(int status)
{
    m_services.http().route(kResourcePath,
                            {ScriptedResponse::withBody(status, serviceErrorJson(status, status, "refused"))});
}

void NotificationService::serveOpenings()
{
    m_services.http().route(kResourcePath, {opening()});
}

bool NotificationService::tell(const std::string& message, const std::function<bool()>& heard)
{
    const auto deadline = std::chrono::steady_clock::now() + kWaitDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        push(message);
        if (eventually(heard, std::chrono::milliseconds(250)))
            return true;
    }
    return false;
}

bool NotificationService::waitUntilDelivered(corservices::Facade& facade)
{
    corservices::ListenerHandler<corservices::SecondaryStoreNotification> inventory =
        facade.getSecondaryStoreClient().createNotificationListener();
    return tell(kInventoryNotice, [&] { return inventory.isNotificationAvailable(); });
}

std::size_t NotificationService::openings() const
{
    return m_services.http().hits(kResourcePath);
}

void NotificationService::switchOn(ConfigurationFixture& configuration)
{
    configuration.switches.emplace_back("NotificationWebsocket", true);
    configuration.switches.emplace_back("WebSocketClient", true);
    configuration.resources.emplace_back("websocket/notifications", 2);
}

void NotificationService::retryOpeningsAfter(ConfigurationFixture& configuration, std::uint64_t retryDelayMs)
{
    configuration.sdkWebsocketParam =
        nlohmann::json{{"maxCount", 3},
                       {"retryParam",
                        {{"initialDelayMsec", retryDelayMs},
                         {"incrementFactorMsec", 0},
                         {"randomDelayMsec", 0},
                         {"connectionLostDelayMsec", 0}}},
                       {"timeoutParam", {{"initialDelayMsec", configuration.httpTimeoutMs}, {"incrementFactorMsec", 0}}}}
            .dump();
}

}  // namespace cstest
