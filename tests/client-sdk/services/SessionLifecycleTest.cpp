// A host's whole road with the services over real HTTPS on loopback: configure, create a session, read the feature
// switches and the session, keep the session alive, suspend and resume, delete the session and uninitialise; and
// the session creation's refusals, each mapped to the library's error code.
#include "tests/client-sdk/services/ServicesTestSupport.h"
#include "tests/support/client-sdk/ResultWaits.h"

#include <corservices/PlatformHelper.h>
#include <corservices/core/errors/Errors.h>
#include <corservices/services/authentication/AuthenticationClient.h>
#include <corservices/services/configuration/ConfigurationClient.h>
#include <corservices/services/remoteLog/RemoteLog.h>
#include <corservices/services/remoteLog/RemoteLogClient.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using cstest::ConfigurationFixture;
using cstest::ScriptedResponse;
using cstest::ServicesTestServer;
using cstest::SessionFixture;
using corservices::FeatureSwitchId;

TEST(SessionLifecycleTest, AHostCreatesKeepsSuspendsResumesAndDeletesASessionThenShutsDown)
{
    ServicesTestServer services;
    SessionFixture session;
    // Three seconds of life: the periodic extension is due well within the test, and a loaded machine still
    // reaches the checks after the resume before the extended session runs out.
    session.expiration = "2026-03-01T10:00:03.000Z";
    ConfigurationFixture configuration;
    configuration.switches = {{"Stats", false}};
    services.serve(session, configuration);

    cstest::ConfiguredServices library(services);
    ASSERT_EQ(library.result(), corservices::ConfigureResult::Success);
    {
        corservices::Facade facade;
        const corservices::AsyncResult<void*> created = cstest::createTestSession(facade);
        ASSERT_TRUE(created.hasSucceeded()) << created.getError().m_code << " " << created.getError().m_message.getUtf8();

        const auto posts = services.requestsOf("POST", ServicesTestServer::kSessionsPath);
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].header("Authorization"), cstest::basicAuthorization(cstest::kTestEmail, cstest::kTestPassword));
        EXPECT_EQ(posts[0].header("Cor-AppId"), cstest::kTestApplicationId);
        EXPECT_EQ(posts[0].body, "{}");
        const auto configs = services.requestsOf("GET", ServicesTestServer::configurationPath());
        ASSERT_EQ(configs.size(), 1u);
        EXPECT_EQ(configs[0].header("Authorization"), "Cor_v1 t=" + session.ticket);
        EXPECT_EQ(configs[0].header("Cor-SessionId"), session.sessionId);

        const corservices::SessionInfo info = facade.getAuthenticationClient().getSessionInfo();
        EXPECT_TRUE(info.isValid());
        EXPECT_EQ(std::string(static_cast<const corservices::String&>(info.getProfileId()).getUtf8()), session.profileId);
        EXPECT_EQ(facade.getAuthenticationClient().getDetectedEnvironment(), corservices::Environment::Prod);
        const corservices::FeatureSwitch& switches = facade.getConfigurationClient().getFeatureSwitch();
        EXPECT_FALSE(switches.isEnabled(FeatureSwitchId::Stats));
        EXPECT_FALSE(switches.isEnabled(FeatureSwitchId::NotificationWebsocket));
        EXPECT_TRUE(switches.isEnabled(FeatureSwitchId::Profiles)) << "a switch the configuration leaves alone stays on";
        EXPECT_TRUE(switches.isEnabled(FeatureSwitchId::ExtendSession));

        ASSERT_TRUE(services.http().waitForRequests(3, cstest::kWaitDeadline)) << "the session was never extended";
        const auto puts = services.requestsOf("PUT", ServicesTestServer::kSessionsPath);
        ASSERT_FALSE(puts.empty());
        EXPECT_EQ(puts[0].header("Authorization"), "Cor_v1 t=" + session.ticket);

        EXPECT_TRUE(corservices::PlatformHelper::changeState(corservices::PlatformHelper::Suspended).hasSucceeded());
        EXPECT_EQ(corservices::PlatformHelper::getState(), corservices::PlatformHelper::Suspended);
        const corservices::AsyncResult<void*> refused = cstest::createTestSession(facade);
        EXPECT_EQ(refused.getError().m_code, 9u) << "no new call while suspended";
        auto resumed = corservices::PlatformHelper::changeState(corservices::PlatformHelper::Foreground);
        ASSERT_TRUE(resumed.wait(cstest::kCallDeadlineMs));
        EXPECT_TRUE(resumed.hasSucceeded()) << resumed.getError().m_message.getUtf8();
        EXPECT_EQ(corservices::PlatformHelper::getState(), corservices::PlatformHelper::Foreground);
        EXPECT_TRUE(facade.getAuthenticationClient().getSessionInfo().isValid());

        corservices::AsyncResult<void*> deleted = facade.deleteSession();
        ASSERT_TRUE(deleted.wait(cstest::kCallDeadlineMs));
        EXPECT_TRUE(deleted.hasSucceeded()) << deleted.getError().m_message.getUtf8();
        const auto deletes = services.requestsOf("DELETE", ServicesTestServer::kSessionsPath);
        ASSERT_EQ(deletes.size(), 1u);
        EXPECT_EQ(deletes[0].header("Authorization"), "Cor_v1 t=" + session.ticket);
        EXPECT_FALSE(facade.getAuthenticationClient().getSessionInfo().isValid());
    }
    EXPECT_TRUE(library.uninitialize());
    EXPECT_FALSE(corservices::isCorServicesSdkInitialized());
}

// The sessions service's refusals, read from real replies: the service's own codes first, then the common table
// of HTTP statuses, then the service's default code.
TEST(SessionLifecycleTest, ARefusedSessionCreationFailsWithTheCodeItsReplyMapsTo)
{
    struct Case {
        const char* name;
        int status;
        std::string body;
        corservices::Errors::ErrorCode code;
    };
    const Case cases[] = {
        {"identity code 1 (invalid parameters)", 401, cstest::serviceErrorJson(401, 1, "bad"), 260},
        {"sessions code 1001 (e-mail required)", 400, cstest::serviceErrorJson(400, 1001, "email"), 273},
        {"unknown service code, common status", 403, cstest::serviceErrorJson(403, 4242, "no"), 95},
        {"no JSON on a 404", 404, "<html>not here</html>", 96},
        {"a reply without the seven keys", 400, R"({"errorCode":1})", 256},
        {"unknown code and status", 418, cstest::serviceErrorJson(418, 4242, "teapot"), 256},
    };
    ServicesTestServer services;
    services.serve(SessionFixture(), ConfigurationFixture());
    cstest::ConfiguredServices library(services);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.http().route(ServicesTestServer::kSessionsPath, {ScriptedResponse::withBody(c.status, c.body)});
        corservices::Facade facade;
        const corservices::AsyncResult<void*> created = cstest::createTestSession(facade);
        ASSERT_TRUE(created.hasFailed());
        EXPECT_EQ(created.getError().m_code, c.code) << created.getError().m_message.getUtf8();
        EXPECT_EQ(std::string(created.getError().m_message.getUtf8()).find(cstest::kTestPassword), std::string::npos);
        EXPECT_FALSE(facade.getAuthenticationClient().getSessionInfo().isValid());
    }
}

// A reply that is not a session is outside data refused whole: no session, a clear code, and none of its
// credentials in the message.
TEST(SessionLifecycleTest, AMalformedSessionReplyIsRefusedWithoutLeakingItsCredentials)
{
    SessionFixture broken;
    broken.profileId = "not-a-guid";
    ServicesTestServer services;
    services.serve(broken, ConfigurationFixture());
    cstest::ConfiguredServices library(services);
    corservices::Facade facade;
    const corservices::AsyncResult<void*> created = cstest::createTestSession(facade);
    ASSERT_TRUE(created.hasFailed());
    EXPECT_EQ(created.getError().m_code, 10u);
    const std::string message = created.getError().m_message.getUtf8();
    EXPECT_EQ(message.find(broken.ticket), std::string::npos) << message;
    EXPECT_EQ(message.find(broken.sessionKey), std::string::npos) << message;
    EXPECT_FALSE(facade.getAuthenticationClient().getSessionInfo().isValid());
}

// With both remote logs on at Info, the library's own lines of the session creation and the game's record reach
// the remote-log service; no credential of the session or the account is among them.
TEST(SessionLifecycleTest, RemoteLogsReachTheServiceWithoutCredentials)
{
    ServicesTestServer services;
    SessionFixture session;
    ConfigurationFixture configuration;
    configuration.sdkRemoteLogLevel = "Info";
    configuration.gameRemoteLogLevel = "Info";
    services.serve(session, configuration);
    cstest::ConfiguredServices library(services);
    corservices::Facade facade;
    ASSERT_TRUE(cstest::createTestSession(facade).hasSucceeded());
    corservices::RemoteLog record(corservices::String("the game's own line"));
    record.addField("scene", "menu");
    facade.getRemoteLogClient().sendRemoteLog(corservices::RemoteLogLevel::Info, record);

    // The bodies as sent, so that a credential is looked for in the text that went over the wire.
    std::string bodies;
    cstest::eventually([&] {
        bodies.clear();
        for (const cstest::ReceivedRequest& request : services.requestsOf("POST", ServicesTestServer::kRemoteLogsPath))
            bodies += request.body + "\n";
        return bodies.find("the game's own line") != std::string::npos;
    });
    EXPECT_NE(bodies.find("the game's own line"), std::string::npos) << bodies;
    EXPECT_NE(bodies.find("Corservices"), std::string::npos) << "the library's own lines are sent too:\n" << bodies;
    for (const std::string& secret : {session.ticket, session.sessionKey, std::string(cstest::kTestPassword)})
        EXPECT_EQ(bodies.find(secret), std::string::npos) << secret << " in\n" << bodies;
}

}  // namespace
