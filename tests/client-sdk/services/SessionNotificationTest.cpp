// A session's notification connection over real HTTPS and a real TLS websocket on loopback: the session asks the
// notification service for its websocket with its ticket and its game space, opens the websocket the service
// names with the session's headers, and closes it when the session is deleted; what the connection cannot read
// reaches the session's remote log.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "tests/support/client-sdk/LoopbackWebSocketServer.h"
#include "tests/support/client-sdk/ResultWaits.h"
#include "tests/support/client-sdk/TestPki.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using cstest::ConfigurationFixture;
using cstest::ScriptedResponse;
using cstest::ServicesTestServer;
using cstest::SessionFixture;

constexpr const char* kNotificationsPath = "/v2/websocket/notifications";

// A configuration that switches the notification connection on and names its service.
ConfigurationFixture websocketConfiguration()
{
    ConfigurationFixture configuration;
    configuration.switches = {{"NotificationWebsocket", true}, {"WebSocketClient", true}};
    configuration.resources = {{"websocket/notifications", 2}};
    return configuration;
}

// Serves the session and its configuration; the notification service names `websocket`.
void serveWithWebsocket(ServicesTestServer& services, const SessionFixture& session,
                        const ConfigurationFixture& configuration, const cstest::LoopbackWebSocketServer& websocket)
{
    services.serve(session, configuration);
    services.http().route(kNotificationsPath,
                          {ScriptedResponse::withBody(200, nlohmann::json{{"url", websocket.url("/notifications", "localhost")}}.dump())});
}

TEST(SessionNotificationTest, ASessionOpensItsWebsocketWithItsTicketAndItsDeletionClosesIt)
{
    ServicesTestServer services;
    cstest::LoopbackWebSocketServer websocket(cstest::TestPki::get().services);
    const SessionFixture session;
    ConfigurationFixture configuration = websocketConfiguration();
    serveWithWebsocket(services, session, configuration, websocket);

    cstest::ConfiguredServices library(services);
    ASSERT_EQ(library.result(), corservices::ConfigureResult::Success);
    {
        corservices::Facade facade;
        const corservices::AsyncResult<void*> created = cstest::createTestSession(facade);
        ASSERT_TRUE(created.hasSucceeded()) << created.getError().m_message.getUtf8();

        ASSERT_TRUE(websocket.waitForHandshakes(1, cstest::kWaitDeadline)) << "the session opened no websocket";
        const auto asked = services.requestsOf("POST", kNotificationsPath);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].header("Authorization"), "Cor_v1 t=" + session.ticket);
        const nlohmann::json body = nlohmann::json::parse(asked[0].body);
        const auto& spaces = body.at("spaceIds");
        EXPECT_NE(std::find(spaces.begin(), spaces.end(), session.spaceId), spaces.end()) << asked[0].body;
        const auto handshakes = websocket.handshakes();
        EXPECT_EQ(handshakes[0].header("Authorization"), "Cor_v1 t=" + session.ticket)
            << "the services' own websocket gets the session's headers";
        EXPECT_EQ(handshakes[0].header("Cor-SessionId"), session.sessionId);

        corservices::AsyncResult<void*> deleted = facade.deleteSession();
        ASSERT_TRUE(deleted.wait(cstest::kCallDeadlineMs));
        EXPECT_TRUE(deleted.hasSucceeded()) << deleted.getError().m_message.getUtf8();
        EXPECT_TRUE(websocket.waitForFrame(
            [](const cstest::ClientFrame& frame) { return frame.opcode == 0x8 && frame.closeCode() == 1000; },
            cstest::kWaitDeadline))
            << "the session's deletion did not close its websocket";
    }
    EXPECT_TRUE(library.uninitialize());
}

// A configuration update that does not read and a message that is not JSON are reported to the session's remote
// log (the library's records at Warning, category Connection); the connection stays up.
TEST(SessionNotificationTest, WhatTheConnectionCannotReadReachesTheRemoteLog)
{
    ServicesTestServer services;
    cstest::LoopbackWebSocketServer websocket(cstest::TestPki::get().services);
    const SessionFixture session;
    ConfigurationFixture configuration = websocketConfiguration();
    configuration.sdkRemoteLogLevel = "Warning";
    serveWithWebsocket(services, session, configuration, websocket);
    websocket.setSession([](cstest::WebSocketPeer& peer) {
        peer.sendText("{\"notificationType\":\"CS_APPLICATION_CONFIGURATION_UPDATE\",\"content\":{\"nothing\":0}}");
        peer.sendText("this is not JSON");
    });

    cstest::ConfiguredServices library(services);
    ASSERT_EQ(library.result(), corservices::ConfigureResult::Success);
    {
        corservices::Facade facade;
        ASSERT_TRUE(cstest::createTestSession(facade).hasSucceeded());
        const std::string texts[] = {"Failed parsing configuration from notifications.  Config was not updated.",
                                     "A notification that is not a JSON object was dropped."};
        std::vector<nlohmann::json> reported;
        cstest::eventually([&] {
            reported.clear();
            for (const nlohmann::json& record : services.remoteLogRecords()) {
                if (std::find(std::begin(texts), std::end(texts), record.value("body", std::string())) != std::end(texts))
                    reported.push_back(record);
            }
            return reported.size() >= 2;
        });
        ASSERT_EQ(reported.size(), 2u);
        for (std::size_t index = 0; index < 2; ++index) {
            EXPECT_EQ(reported[index].value("body", ""), texts[index]);
            const nlohmann::json& headers = reported[index].at("headers");
            EXPECT_EQ(headers.value("logCategory", ""), "Connection");
            EXPECT_EQ(headers.value("logLevel", ""), "Warning");
            EXPECT_EQ(headers.value("logSource", ""), "Corservices");
            EXPECT_EQ(headers.value("sessionId", ""), session.sessionId);
        }
    }
    EXPECT_TRUE(library.uninitialize());
}

}  // namespace
