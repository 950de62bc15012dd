// Stats through the facade against the stats resources of the services test server over HTTPS in a real
// session: the URL each request builds, the batches of a long profile list and the filtering of their stats, the
// checks that refuse a request before anything is sent, the service's error answers and the answers that cannot
// be read.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "tests/support/client-sdk/NumberedGuid.h"
#include "tests/support/client-sdk/StatsFixtures.h"
#include "tests/support/client-sdk/StringText.h"
#include "tests/support/client-sdk/TestHost.h"

#include <corservices/services/stats/StatsClient.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using corservices::AsyncResult;
using corservices::ProfileId;
using corservices::SpaceId;
using corservices::StatCardsCommunity;
using corservices::StatCardsProfiles;
using corservices::StatsCommunity;
using corservices::StatsInfoProfile;
using corservices::StatsProfiles;
using corservices::String;
using corservices::Vector;
using cstest::failedWith;
using cstest::ReceivedRequest;
using cstest::ScriptedResponse;
using cstest::ServicesTestServer;
using cstest::succeeded;
using cstest::text;

const cstest::SessionFixture kStatsSession;

std::string statsProfile(unsigned n)
{
    return cstest::numberedGuid(n, 0x5a);
}

Vector<ProfileId> statsProfileIds(unsigned count)
{
    return cstest::numberedIds<ProfileId>(count, 0x5a);
}

Vector<String> statNames(std::initializer_list<const char*> names)
{
    Vector<String> list;
    for (const char* name : names)
        list.push_back(String(name));
    return list;
}

std::vector<std::string> statNamesOf(const corservices::StatsInfoProfile& stats)
{
    std::vector<std::string> names;
    for (const auto& [name, stat] : stats)
        names.push_back(text(name));
    return names;
}

class StatsTest : public ::testing::Test {
protected:
    explicit StatsTest(std::vector<std::pair<std::string, bool>> switches = {})
    {
        cstest::ConfigurationFixture configuration;
        configuration.resourceUrls = cstest::statsUrlTemplates(m_services);
        configuration.switches = std::move(switches);
        m_services.serve(kStatsSession, configuration);
        cstest::serveStatsProfiles(m_services);
        const nlohmann::json stats = {{"stats", {{"Kills", cstest::statJson("7", false)}}}};
        m_services.http().route(cstest::spaceStatsPath(), {ScriptedResponse::withBody(200, stats.dump())});
        m_services.http().route(cstest::spaceStatsPath() + "/Kills", {ScriptedResponse::withBody(200, stats.dump())});
        const nlohmann::json cards = {{"communitystats", {cstest::statCardJson("Kills", false)}}};
        m_services.http().route(cstest::spaceStatCardsPath(), {ScriptedResponse::withBody(200, cards.dump())});
        m_signedIn.emplace(m_services);
    }

    void SetUp() override { ASSERT_TRUE(m_signedIn->sessionCreated()); }

    corservices::StatsClient& stats() { return m_signedIn->facade().getStatsClient(); }


    std::vector<ReceivedRequest> statsProfilesRequests() const
    {
        return m_services.requestsOf("GET", cstest::allProfilesStatsPath());
    }

    ServicesTestServer m_services;
    std::optional<cstest::SignedInFacade> m_signedIn;
};

// A URL within the service's limit carries every profile and name, and the service chooses the stats.
TEST_F(StatsTest, AShortListGoesInOneRequestWithTheNames)
{
    Vector<ProfileId> ten = statsProfileIds(10);
    ten[4] = ProfileId(String("not-an-id"));
    cstest::TestHost::instance().takeLogLines();
    const StatsProfiles read = succeeded(stats().requestStatsProfiles(statNames({"Kills", "", "Deaths"}), ten, SpaceId()));
    const std::vector<ReceivedRequest> sent = statsProfilesRequests();
    ASSERT_EQ(sent.size(), 1u);
    const std::string target = sent[0].target;
    EXPECT_EQ(target.rfind(cstest::allProfilesStatsPath() + "?profileIds=" + statsProfile(1) + ",", 0), 0u) << target;
    EXPECT_NE(target.find("&statNames=Kills,Deaths&spaceId=" + kStatsSession.spaceId), std::string::npos) << target;
    EXPECT_EQ(cstest::queryList(target, "profileIds").size(), 9u) << "the invalid id is left out";
    ASSERT_EQ(read.size(), 9u);
    EXPECT_EQ(statNamesOf(read.begin()->second).size(), 3u) << "the service's choice is kept as it is";
    bool warned = false;
    for (const cstest::HostLogLine& line : cstest::TestHost::instance().takeLogLines())
        warned = warned || line.text.find("not-an-id' is not a valid ProfileId.") != std::string::npos;
    EXPECT_TRUE(warned);

    succeeded(stats().requestStatsProfiles(Vector<String>(), Vector<ProfileId>(), SpaceId()));
    ASSERT_EQ(statsProfilesRequests().size(), 2u);
    EXPECT_EQ(statsProfilesRequests()[1].target, cstest::allProfilesStatsPath() + "?profileIds=" +
                                                     kStatsSession.profileId + "&spaceId=" + kStatsSession.spaceId)
        << "no profile stands for the session's player";
}

// A URL past 3900 bytes: batches of 50 without the names, then only the named stats are kept (names compare
// exactly); without names every stat is kept.
TEST_F(StatsTest, ALongListGoesInBatchesAndIsFilteredHere)
{
    const StatsProfiles filtered = succeeded(stats().requestStatsProfiles(statNames({"Kills"}), statsProfileIds(120),
                                                                          SpaceId()));
    std::vector<ReceivedRequest> sent = statsProfilesRequests();
    ASSERT_EQ(sent.size(), 3u);
    const std::size_t sizes[] = {50, 50, 20};
    for (std::size_t batch = 0; batch < 3; ++batch) {
        EXPECT_EQ(cstest::queryList(sent[batch].target, "profileIds").size(), sizes[batch]);
        EXPECT_EQ(sent[batch].target.find("statNames"), std::string::npos);
        EXPECT_LE(sent[batch].target.size(), 3900u);
    }
    ASSERT_EQ(filtered.size(), 120u);
    for (const auto& [profile, profileStats] : filtered)
        EXPECT_EQ(statNamesOf(profileStats), std::vector<std::string>{"Kills"}) << text(profile);

    const StatsProfiles everything =
        succeeded(stats().requestStatsProfiles(Vector<String>(), statsProfileIds(120), SpaceId()));
    EXPECT_EQ(statsProfilesRequests().size(), 6u);
    ASSERT_EQ(everything.size(), 120u);
    EXPECT_EQ(statNamesOf(everything.begin()->second).size(), 3u);
}

// A failed batch fails the request with its reason, and no later batch is sent.
TEST_F(StatsTest, AFailedBatchEndsTheRequest)
{
    const auto served = std::make_shared<std::atomic<int>>(0);
    m_services.http().route(cstest::allProfilesStatsPath(), [served](const ReceivedRequest&) {
        if (++*served == 2)
            return ScriptedResponse::withBody(404, cstest::serviceErrorJson(404, 5, "gone"));
        return ScriptedResponse::withBody(200, "{\"profiles\":[]}");
    });
    const AsyncResult<StatsProfiles> result =
        stats().requestStatsProfiles(statNames({"Kills"}), statsProfileIds(120), SpaceId());
    ASSERT_TRUE(cstest::completes(result));
    ASSERT_TRUE(result.hasFailed());
    EXPECT_EQ(result.getError().m_code, 96u);
    EXPECT_EQ(text(result.getError().m_message).rfind("Request failed for the following reason: '", 0), 0u)
        << text(result.getError().m_message);
    EXPECT_EQ(statsProfilesRequests().size(), 2u);

    Vector<ProfileId> invalidOnly;
    invalidOnly.push_back(ProfileId(String("x")));
    EXPECT_TRUE(failedWith(stats().requestStatsProfiles(Vector<String>(), invalidOnly, SpaceId()), 4353,
                           "Invalid parameter"));
    EXPECT_TRUE(failedWith(stats().requestStatCardsProfiles(invalidOnly, SpaceId()), 4353, "Invalid parameter"));
    const std::vector<cstest::HostAssert> reported = cstest::TestHost::instance().takeHostAsserts();
    ASSERT_EQ(reported.size(), 1u) << "the stat-card job reports its invalid profile and still runs";
    EXPECT_EQ(reported[0].message, "Missing requirement. ProfileID is not valid");
    EXPECT_EQ(statsProfilesRequests().size(), 2u);
}

// Stat cards go in batches of 50 whatever the URL's length.
TEST_F(StatsTest, StatCardsOfProfilesGoInBatchesOfFifty)
{
    m_services.http().route(cstest::profilesStatCardsPath(), [](const ReceivedRequest& request) {
        nlohmann::json profiles = nlohmann::json::array();
        for (const std::string& profileId : cstest::queryList(request.target, "profileIds"))
            profiles.push_back({{"profileId", profileId}, {"Statscards", {cstest::statCardJson("Kills", true)}}});
        return ScriptedResponse::withBody(200, nlohmann::json{{"profiles", profiles}}.dump());
    });
    const StatCardsProfiles cards = succeeded(stats().requestStatCardsProfiles(statsProfileIds(51), SpaceId()));
    const std::vector<ReceivedRequest> sent = m_services.requestsOf("GET", cstest::profilesStatCardsPath());
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(cstest::queryList(sent[0].target, "profileIds").size(), 50u);
    EXPECT_EQ(sent[1].target, cstest::profilesStatCardsPath() + "?profileIds=" + statsProfile(51) + "&spaceId=" +
                                  kStatsSession.spaceId);
    ASSERT_EQ(cards.size(), 51u);
    EXPECT_EQ(text(cards.begin()->second.at(0).statName), "Kills");

    // Invalid ids left after the last full batch end the request with what the batches gave.
    Vector<ProfileId> trailing = statsProfileIds(50);
    trailing.push_back(ProfileId(String("bad")));
    EXPECT_EQ(succeeded(stats().requestStatCardsProfiles(trailing, SpaceId())).size(), 50u);
    EXPECT_EQ(m_services.requestsOf("GET", cstest::profilesStatCardsPath()).size(), 3u);
    EXPECT_EQ(cstest::TestHost::instance().takeHostAsserts().size(), 1u) << "the invalid id is reported";
}

// One stat of one profile (period always sent, the default profile the session's), the community's stats and
// cards; names stay one segment of the path.
TEST_F(StatsTest, SingleStatsAndCommunityRequests)
{
    const std::string ownStats = cstest::profileStatsPath(kStatsSession.profileId);
    m_services.http().route(ownStats + "/Kills",
                            {ScriptedResponse::withBody(200, nlohmann::json{{"stats", {{"Kills", cstest::statJson("7", true)}}}}.dump())});
    const StatsInfoProfile own =
        succeeded(stats().requestStatProfilePeriodic(String("Kills"), 0, ProfileId(), SpaceId()));
    EXPECT_EQ(text(own.at(String("Kills")).value), "7");
    ASSERT_EQ(m_services.requestsOf("GET", ownStats + "/Kills").size(), 1u);
    EXPECT_EQ(m_services.requestsOf("GET", ownStats + "/Kills")[0].target,
              ownStats + "/Kills?spaceId=" + kStatsSession.spaceId + "&period=0");

    EXPECT_EQ(text(succeeded(stats().requestStatsCommunity(SpaceId())).at(String("Kills")).value), "7");
    succeeded(stats().requestStatCommunityPeriodic(String(), 0, SpaceId()));
    const std::vector<ReceivedRequest> bare = m_services.requestsOf("GET", cstest::spaceStatsPath());
    ASSERT_EQ(bare.size(), 2u);
    EXPECT_EQ(bare[1].target, cstest::spaceStatsPath()) << "the same request as every stat of the space";
    succeeded(stats().requestStatCommunityPeriodic(String("Kills"), -2, SpaceId()));
    EXPECT_EQ(m_services.requestsOf("GET", cstest::spaceStatsPath() + "/Kills").at(0).target,
              cstest::spaceStatsPath() + "/Kills?period=-2");
    for (const auto& [name, segment] : {std::pair<const char*, const char*>{"a/b?c", "a%2Fb%3Fc"}, {"..", "%2E%2E"},
                                        {".", "%2E"}}) {
        stats().requestStatCommunityPeriodic(String(name), 0, SpaceId()).wait(cstest::kCallDeadlineMs);
        EXPECT_EQ(m_services.http().requests().back().path(), cstest::spaceStatsPath() + "/" + segment) << name;
        stats().requestStatProfilePeriodic(String(name), 0, ProfileId(), SpaceId()).wait(cstest::kCallDeadlineMs);
        EXPECT_EQ(m_services.http().requests().back().path(), ownStats + "/" + segment) << name;
    }

    const StatCardsCommunity cards = succeeded(stats().requestStatCardsCommunity(SpaceId()));
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].format, corservices::StatFormatType::Integer);
}

// Arguments refused on the caller's thread, before anything is sent.
TEST_F(StatsTest, ArgumentsRefusedBeforeSending)
{
    const std::size_t before = m_services.http().requests().size();
    EXPECT_TRUE(failedWith(stats().requestStatProfilePeriodic(String("Kills"), 1, ProfileId(), SpaceId()), 4354,
                           "Invalid period, must be equal or less than 0.  period = 1"));
    EXPECT_TRUE(failedWith(stats().requestStatCommunityPeriodic(String("Kills"), 2, SpaceId()), 4354,
                           "Invalid period, must be equal or less than 0.  period = 2"));
    EXPECT_TRUE(failedWith(stats().requestStatProfilePeriodic(String("Kills"), 0, ProfileId(String("someone")),
                                                              SpaceId()),
                           4353, "Cannot perform request with invalid profile Id"));
    EXPECT_TRUE(failedWith(stats().requestStatsCommunity(SpaceId(String("space"))), 4353,
                           "Cannot perform request with invalid space Id"));
    EXPECT_EQ(m_services.http().requests().size(), before);
}

// The service's error answers and answers that cannot be read fail the request with a clear error; an answer
// without the expected member is an empty record.
TEST_F(StatsTest, ServiceErrorsAndUnreadableAnswers)
{
    nlohmann::json badCard = cstest::statCardJson("Gold", false);
    badCard["format"] = "Money";
    const struct {
        int status;
        std::string body;
        unsigned code;
        std::string message;
    } cases[] = {
        {400, cstest::serviceErrorJson(400, 1000, "bad space"), 4352, ""},
        {404, cstest::serviceErrorJson(404, 1003, "none"), 96, ""},
        {200, "[]", 10, "Request StatsCards Community failed. Invalid JSON in response's body: "},
        {200, "{\"communitystats\":", 10, "Request StatsCards Community failed. Invalid JSON in response's body: "},
        {200, nlohmann::json{{"communitystats", {badCard}}}.dump(), 10,
         "Request StatCardsCommunity failed. Unexpected JSON in response's body: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        m_services.http().route(cstest::spaceStatCardsPath(), {ScriptedResponse::withBody(c.status, c.body)});
        const AsyncResult<StatCardsCommunity> result = stats().requestStatCardsCommunity(SpaceId());
        ASSERT_TRUE(cstest::completes(result));
        ASSERT_TRUE(result.hasFailed());
        EXPECT_EQ(result.getError().m_code, c.code);
        EXPECT_EQ(text(result.getError().m_message).rfind(c.message, 0), 0u) << text(result.getError().m_message);
    }
    m_services.http().route(cstest::spaceStatCardsPath(),
                            {ScriptedResponse::withBody(200, "{\"communitystats\":{},\"other\":[1]}")});
    EXPECT_TRUE(succeeded(stats().requestStatCardsCommunity(SpaceId())).empty());
}

// The client runs six requests at a time: a seventh started meanwhile is refused at once.
TEST_F(StatsTest, ASeventhRequestWhileSixRunIsRefused)
{
    ScriptedResponse unanswered;
    unanswered.hang = true;
    m_services.http().route(cstest::spaceStatsPath(), {unanswered});
    std::vector<AsyncResult<StatsCommunity>> running;
    for (int n = 0; n < 6; ++n)
        running.push_back(stats().requestStatsCommunity(SpaceId()));
    EXPECT_TRUE(failedWith(stats().requestStatCardsCommunity(SpaceId()), 11, "Couldn't queue a new job."));
    for (const AsyncResult<StatsCommunity>& result : running)
        EXPECT_TRUE(result.isProcessing());
}

class StatsSwitchedOffTest : public StatsTest {
protected:
    StatsSwitchedOffTest() : StatsTest({{"Stats", false}}) {}
};

TEST_F(StatsSwitchedOffTest, EveryRequestIsRefused)
{
    EXPECT_TRUE(failedWith(stats().requestStatsCommunity(SpaceId()), 2,
                           "Stats feature/service shut down by feature switch. Skipping the request."));
    EXPECT_TRUE(failedWith(stats().requestStatsProfiles(Vector<String>(), statsProfileIds(2), SpaceId()), 2,
                           "Stats feature/service shut down by feature switch. Skipping the request."));
    EXPECT_TRUE(statsProfilesRequests().empty());
}

}  // namespace
