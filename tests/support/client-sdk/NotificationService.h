// The notification service beside the services test server: its "websocket/notifications" resource names a TLS
// websocket on loopback (certificate of the test CA for "localhost"), on whose connections the test pushes what the
// service tells a session, such as a change another client made.
#pragma once

#include "tests/support/client-sdk/LoopbackWebSocketServer.h"
#include "tests/support/client-sdk/ServicesTestServer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace corservices {
class Facade;
}

namespace cstest {

class NotificationService {
public:
    static constexpr const char* kResourcePath = "/v2/websocket/notifications";
    // What the service tells of an inventory change, which drops none of the club's views.
    static constexpr const char* kInventoryNotice = R"({"notificationType":"CS_CLIENT_SECONDARY_STORE_UPDATE"})";

    // Serves the resource at `services`. The service must outlive the library that connects to it.
    explicit NotificationService(ServicesTestServer& services);
    NotificationService(const NotificationService&) = delete;
    NotificationService& operator=(const NotificationService&) = delete;

    // Turns on the session's notification connection and names the resource.
    static void switchOn(ConfigurationFixture& configuration);
    // The connection's opening is tried three times, each try within the fixture's httpTimeoutMs and each retry
    // `retryDelayMs` after a refusal, on the library's clock; a lost connection is opened again after the library's
    // floor of a second.
    static void retryOpeningsAfter(ConfigurationFixture& configuration, std::uint64_t retryDelayMs);

    // Sends `message` on every connection open now; none when no connection is open.
    void push(const std::string& message) { m_websocket.pushText(message); }
    // Pushes `message` until `heard` holds, again every quarter of a second: a session's connection may be opening
    // (again) when it is first pushed, and a connection that is closing drops it. False when `heard` never held
    // within the deadline. A session may hear it more than once.
    bool tell(const std::string& message, const std::function<bool()>& heard);
    // True once `facade`'s session heard kInventoryNotice told (by `tell`): its connection is open and read.
    bool waitUntilDelivered(corservices::Facade& facade);
    // The reply to the next ask for a connection waits for the hold given back; later asks are answered at once.
    std::shared_ptr<ReplyHold> holdNextOpening();
    // From now on every ask for a connection is answered with the service error `status` (503: the service is
    // down; 403: the session may not have one), until serveOpenings.
    void refuseOpenings(int status);
    void serveOpenings();
    LoopbackWebSocketServer& websocket() { return m_websocket; }
    // The sessions' asks for a connection so far (the resource's requests).
    std::size_t openings() const;

private:
    ScriptedResponse opening() const;

    ServicesTestServer& m_services;
    LoopbackWebSocketServer m_websocket;
};

}  // namespace cstest
