// The send of waiting events against the services test server over HTTPS in a real session: events the host kept
// from an earlier run are posted signed (the signature checked against an HMAC computed here with OpenSSL), a
// failed post keeps its events, which the host gets back as unsent-event text in a real file and hands back for
// the next send; without a configuration or a secret key nothing is sent and nothing is lost.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "corservices/services/event/EventClientImpl.h"
#include "corservices/services/event/EventGameInstance.h"
#include "corservices/services/event/jobs/JobQueueAndSendEvents.h"
#include "corservices/services/event/jobs/JobRequestEventsConfig.h"
#include "corservices/services/facade/FacadeInternal.h"

#include "tests/support/client-sdk/OpenSslBase64.h"
#include "tests/support/client-sdk/StringText.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/memory/Allocation.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

namespace corservices {
namespace {

using cstest::failedWith;
using cstest::ScriptedResponse;
using cstest::text;

constexpr const char* kSignedConfig =
    R"({"publicConfig":{"sendPeriodSeconds":30,"hmacEnabled":true},"types":["game.start","custom.lvl"]})";

std::string unsentRecord(const std::string& playerSession, const std::string& eventJson)
{
    return "CS\tGSID\tgame-1CS\tDLIM\rCS\tPSID\t" + playerSession + "CS\tDLIM\rCS\tETAG\tgame.startCS\tDLIM\r" +
           "CS\tJSON\t" + eventJson + "CS\tDLIM\rCS\tTMSP\t1620123630005000000CS\tDLIM\rCS\tREND\r";
}

std::string hmacSha256Base64Of(const std::string& key, const std::string& message)
{
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macLength = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), mac, &macLength);
    return cstest::base64Of(mac, macLength);
}

class EventSendTest : public ::testing::Test {
protected:
    void start(const GameConfig& gameConfig)
    {
        m_session.sessionKey = "MDEyMzQ1Njc4OWFiY2RlZg==";
        cstest::ConfigurationFixture configuration;
        configuration.resources = {{"profiles/me/events", 3}, {"configs/events", 4}};
        m_services.serve(m_session, configuration);
        m_library.emplace(m_services, gameConfig);
        ASSERT_EQ(m_library->result(), ConfigureResult::Success);
        // These tests follow the events kept from earlier runs alone.
        InstancesManager::getInstance()->getEventGameInstance().consumeGameStartEvent();
        m_facade.emplace();
        const AsyncResult<void*> created = cstest::createTestSession(*m_facade);
        ASSERT_TRUE(created.hasSucceeded()) << created.getError().m_message.getUtf8();
    }

    EventClientImpl& events() { return m_facade->getFacadeInternal()->getEventClient().getEventClientImpl(); }

    void configure(const char* document)
    {
        EventConfigInfo config;
        ASSERT_TRUE(config.parseJson(Json(document)));
        events().setEventConfig(config);
    }

    AsyncResultInternal<void*> requestConfig()
    {
        AsyncResultInternal<void*> result("EventSendTest::requestConfig");
        result.startTask(
            SmartPtr<Job>(newObject<JobRequestEventsConfig>(CORSERVICES_HERE, result, *m_facade->getFacadeInternal())));
        EXPECT_TRUE(result.wait(cstest::kCallDeadlineMs));
        return result;
    }

    // A send of an event session that has started.
    AsyncResultInternal<void*> send()
    {
        AsyncResultInternal<void*> started("EventSendTest::started");
        started.setToComplete(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
        AsyncResultInternal<void*> result("EventSendTest::send");
        result.startTask(SmartPtr<Job>(
            newObject<JobQueueAndSendEvents>(CORSERVICES_HERE, result, *m_facade->getFacadeInternal(), started)));
        EXPECT_TRUE(result.wait(cstest::kCallDeadlineMs));
        return result;
    }

    std::string body(const std::string& playerSession, const std::string& eventJson) const
    {
        return R"({"events":[)" + eventJson + R"(],"gameSessionId":"game-1","playerSessionId":")" + playerSession +
               R"(","spaceId":")" + m_session.spaceId + R"(" , "offline":true})";
    }

    cstest::SessionFixture m_session;
    cstest::ServicesTestServer m_services;
    std::optional<cstest::ConfiguredServices> m_library;
    std::optional<Facade> m_facade;
};

TEST_F(EventSendTest, KeptEventsArePostedSignedAndAFailedPostKeepsItsEventsForTheNextRun)
{
    ASSERT_NO_FATAL_FAILURE(start(cstest::securedGameConfig()));
    configure(kSignedConfig);
    const std::string first = R"({"createdDate":"2021-05-04T10:20:30.005Z","seqId":1,"type":"game.start"})";
    const std::string second = R"({"createdDate":"2021-05-04T10:20:31.000Z","seqId":2,"type":"game.start"})";
    events().queueUnsentEvents(String((unsentRecord("player-1", first) + unsentRecord("player-2", second)).c_str()));
    m_services.http().route(cstest::ServicesTestServer::kEventsPath,
                            {ScriptedResponse::withBody(200, "{}"),
                             ScriptedResponse::withBody(500, cstest::serviceErrorJson(500, 6003, "overloaded"))});

    EXPECT_TRUE(failedWith(send(), 2817, "EventErrorHandler received server error : overloaded"));
    auto posts = m_services.requestsOf("POST", cstest::ServicesTestServer::kEventsPath);
    ASSERT_EQ(posts.size(), 2u) << "a failed post is not retried by the HTTP layer";
    EXPECT_EQ(posts[0].body, body("player-1", first));
    EXPECT_EQ(posts[1].body, body("player-2", second));

    const std::string url = m_services.base() + cstest::ServicesTestServer::kEventsPath;
    const std::string timestamp = posts[0].header("Cor-Signature-timestamp");
    const std::string key = cstest::decodeBase64("MDEyMzQ1Njc4OWFiY2RlZg" + std::string(cstest::kTestSecretKey));
    const std::string minified = nlohmann::ordered_json::parse(posts[0].body).dump();
    EXPECT_EQ(posts[0].header("Cor-Signature"),
              hmacSha256Base64Of(key, "POST\n" + url + "\n" + m_session.profileId + "\n" + timestamp + "\n" +
                                          minified + "\n" + m_session.sessionId));

    // The host keeps what was not sent in a file of its own and hands it back in its next run.
    const std::string path = ::testing::TempDir() + "EventSendTest-unsent.txt";
    std::ofstream(path, std::ios::binary) << text(events().exportUnsentRequests(String()));
    EXPECT_TRUE(events().getRequests(String()).empty()) << "the unsent events left the client";
    std::ifstream kept(path, std::ios::binary);
    const std::string keptText((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    EXPECT_EQ(keptText, unsentRecord("player-2", second));

    events().queueUnsentEvents(String(keptText.c_str()));
    m_services.http().route(cstest::ServicesTestServer::kEventsPath, {ScriptedResponse::withBody(200, "{}")});
    const auto resent = send();
    EXPECT_TRUE(resent.hasSucceeded()) << text(resent.getError().m_message);
    posts = m_services.requestsOf("POST", cstest::ServicesTestServer::kEventsPath);
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[2].body, body("player-2", second));
}

TEST_F(EventSendTest, WithoutAConfigurationOrASecretKeyNothingIsSentAndNothingLost)
{
    ASSERT_NO_FATAL_FAILURE(start(cstest::testGameConfig()));
    const std::string event = R"({"seqId":1})";
    events().queueUnsentEvents(String(unsentRecord("player-1", event).c_str()));
    m_services.http().route(cstest::ServicesTestServer::kEventsPath, {ScriptedResponse::withBody(200, "{}")});

    EXPECT_TRUE(failedWith(send(), 2820, "Event configuration couldn't be retrieved. Cannot send events"));
    configure(kSignedConfig);
    EXPECT_TRUE(failedWith(send(), 2816, "Secret Key is empty but required."));
    EXPECT_TRUE(m_services.requestsOf("POST", cstest::ServicesTestServer::kEventsPath).empty());
    EXPECT_EQ(text(events().exportUnsentRequests(String())), unsentRecord("player-1", event))
        << "a request that could not be signed is kept";

    const auto nothing = send();
    EXPECT_TRUE(nothing.hasSucceeded()) << "nothing waiting is sent as success";
}

TEST_F(EventSendTest, TheDownloadedConfigurationReplacesTheOldOneOnlyWhenItIsAcceptable)
{
    ASSERT_NO_FATAL_FAILURE(start(cstest::securedGameConfig()));
    m_services.http().route(cstest::ServicesTestServer::kEventsConfigPath,
                            {ScriptedResponse::withBody(200, kSignedConfig),
                             ScriptedResponse::withBody(200, R"({"publicConfig":{"sendPeriodSeconds":5},"types":[]})"),
                             ScriptedResponse::withBody(503, cstest::serviceErrorJson(503, 1, "down"))});
    const auto downloaded = requestConfig();
    EXPECT_TRUE(downloaded.hasSucceeded()) << text(downloaded.getError().m_message);
    EXPECT_TRUE(events().getEventConfig().isHmacEnabled());
    EXPECT_EQ(m_services.requestsOf("GET", cstest::ServicesTestServer::kEventsConfigPath).size(), 1u);

    const auto refused = requestConfig();
    ASSERT_TRUE(refused.hasFailed());
    EXPECT_EQ(refused.getError().m_code, JobRequestEventsConfig::kBadEventConfig);
    const auto failed = requestConfig();
    EXPECT_TRUE(failed.hasFailed());
    EXPECT_TRUE(events().getEventConfig().isEventAllowed("custom.lvl"));
    EXPECT_TRUE(events().getEventConfig().isHmacEnabled()) << "a failed download keeps the configuration in use";
}

}  // namespace
}  // namespace corservices
