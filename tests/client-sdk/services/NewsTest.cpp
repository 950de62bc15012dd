// News through the facade against the news resources of the services test server over HTTPS in a real session:
// the market header from the host or from the player's account, the cache per space and market, and the items
// an answer holds or drops.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "tests/support/client-sdk/StringText.h"

#include <corservices/services/news/NewsClient.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace {

using corservices::CountryName;
using corservices::NewsInfo;
using corservices::SpaceId;
using corservices::Vector;
using cstest::failedWith;
using cstest::ReceivedRequest;
using cstest::ScriptedResponse;
using cstest::ServicesTestServer;
using cstest::text;

const cstest::SessionFixture kNewsSession;

std::string newsAnswer(const std::vector<nlohmann::json>& items)
{
    return nlohmann::json{{"news", items}}.dump();
}

class NewsTest : public ::testing::Test {
protected:
    explicit NewsTest(std::vector<std::pair<std::string, bool>> switches = {})
    {
        cstest::ConfigurationFixture configuration;
        configuration.resources = {{"news", 1}, {"spaces/news", 1}, {"users", 3}};
        configuration.switches = std::move(switches);
        m_services.serve(kNewsSession, configuration);
        cstest::UserFixture user;
        user.country = "DE";
        m_services.serveUser(user);
        m_services.http().route(ServicesTestServer::kNewsPath,
                                {ScriptedResponse::withBody(200, newsAnswer({cstest::newsItemJson("n1")}))});
        m_services.http().route(ServicesTestServer::kSpaceNewsPath, {ScriptedResponse::withBody(200, newsAnswer({}))});
        m_signedIn.emplace(m_services);
    }

    void SetUp() override { ASSERT_TRUE(m_signedIn->sessionCreated()); }

    corservices::NewsClient& news() { return m_signedIn->facade().getNewsClient(); }
    std::vector<ReceivedRequest> newsRequests() const { return m_services.requestsOf("GET", ServicesTestServer::kNewsPath); }

    Vector<NewsInfo> items(const corservices::AsyncResult<Vector<NewsInfo>>& result)
    {
        EXPECT_TRUE(cstest::completes(result));
        EXPECT_TRUE(result.hasSucceeded()) << text(result.getError().m_message);
        return result.getResult();
    }

    ServicesTestServer m_services;
    std::optional<cstest::SignedInFacade> m_signedIn;
};

// The host's market goes out as given; without one, the player's account gives it. Each space and market has its
// own cached list.
TEST_F(NewsTest, TheMarketComesFromTheHostOrTheAccountAndKeysTheCache)
{
    const Vector<NewsInfo> read = items(news().requestProfileNews(SpaceId(), CountryName::FR));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(text(read[0].m_newsId), "n1");
    EXPECT_EQ(read[0].m_priority, 1);
    ASSERT_EQ(read[0].m_links.size(), 1u);
    EXPECT_EQ(text(read[0].m_obj), R"({"k":1})");
    ASSERT_EQ(newsRequests().size(), 1u);
    EXPECT_EQ(newsRequests()[0].target, std::string(ServicesTestServer::kNewsPath) + "?spaceId=" + kNewsSession.spaceId);
    EXPECT_EQ(newsRequests()[0].header("Cor-Market"), "FR");
    EXPECT_TRUE(m_services.requestsOf("GET", std::string(ServicesTestServer::kUsersPath) + "/" + kNewsSession.userId).empty());

    items(news().requestProfileNews(SpaceId(), CountryName::FR));
    EXPECT_EQ(newsRequests().size(), 1u) << "answered from the cache";

    items(news().requestProfileNews(SpaceId(), CountryName::NotSpecified));
    ASSERT_EQ(newsRequests().size(), 2u) << "another market is asked for";
    EXPECT_EQ(newsRequests()[1].header("Cor-Market"), "DE");

    EXPECT_TRUE(items(news().requestSpaceNews(SpaceId(), CountryName::FR)).empty());
    EXPECT_EQ(m_services.requestsOf("GET", ServicesTestServer::kSpaceNewsPath).size(), 1u);
    EXPECT_TRUE(failedWith(news().requestSpaceNews(SpaceId(corservices::String("bad")), CountryName::FR), 3329,
                           "Cannot perform request with invalid space Id"));
}

// Items missing what they need are dropped; an answer that is not an object fails the request.
TEST_F(NewsTest, ItemsAreKeptOrDroppedOneByOne)
{
    nlohmann::json nullProfile = cstest::newsItemJson("n2");
    nullProfile["profileId"] = nullptr;
    nlohmann::json noPriority = cstest::newsItemJson("n3");
    noPriority.erase("priority");
    nlohmann::json unsetPriority = cstest::newsItemJson("n4");
    unsetPriority["priority"] = -1;
    nlohmann::json badLink = cstest::newsItemJson("n5");
    badLink["links"].push_back({{"type", "url"}});
    m_services.http().route(ServicesTestServer::kSpaceNewsPath,
                            {ScriptedResponse::withBody(200, newsAnswer({nullProfile, noPriority, unsetPriority, badLink})),
                             ScriptedResponse::withBody(200, "[]")});
    const Vector<NewsInfo> read = items(news().requestSpaceNews(SpaceId(), CountryName::FR));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(text(read[0].m_newsId), "n2");
    EXPECT_FALSE(read[0].m_profileId.isValid());
    EXPECT_TRUE(failedWith(news().requestSpaceNews(SpaceId(), CountryName::DE), 10,
                           "Request news failed. Invalid JSON in response's body: []"));
}

class NewsWithoutUsersTest : public NewsTest {
protected:
    NewsWithoutUsersTest() : NewsTest({{"Users", false}}) {}
};

TEST_F(NewsWithoutUsersTest, WithoutTheUsersServiceNoMarketIsSent)
{
    items(news().requestProfileNews(SpaceId(), CountryName::NotSpecified));
    ASSERT_EQ(newsRequests().size(), 1u);
    EXPECT_FALSE(newsRequests()[0].hasHeader("Cor-Market"));
}

}  // namespace
