// The club's challenge lists and descriptions through the facade against the services test server over HTTPS in
// a real session: the request each one sends, the lists shared through the caches (one request for two first
// callers), the checks that refuse a request before anything is sent, the service's error answers and the
// answers that cannot be read.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "tests/support/client-sdk/ChallengeFixtures.h"
#include "tests/support/client-sdk/LoopbackWebSocketServer.h"
#include "tests/support/client-sdk/NumberedGuid.h"
#include "tests/support/client-sdk/StringText.h"
#include "tests/support/client-sdk/TestHost.h"
#include "tests/support/client-sdk/TestPki.h"

#include "corservices/services/club/ClubCacheSet.h"

#include <corservices/services/club/ClubClient.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using corservices::AsyncResult;
using corservices::ChallengeId;
using corservices::ChallengeStatus;
using corservices::ChallengeStatusCommunity;
using corservices::ChallengeStatusProfile;
using corservices::SpaceId;
using corservices::String;
using corservices::Vector;
using cstest::failedWith;
using cstest::ReceivedRequest;
using cstest::ScriptedResponse;
using cstest::ServicesTestServer;
using cstest::succeeded;
using cstest::text;

const cstest::SessionFixture kClubSession;

Vector<ChallengeId> clubChallengeIds(unsigned count)
{
    return cstest::numberedIds<ChallengeId>(count, 0xc1);
}

std::string clubErrorBody(int status, int serviceCode)
{
    return nlohmann::json{{"errorCode", serviceCode},
                          {"message", "refused"},
                          {"httpCode", status},
                          {"errorContext", "club"},
                          {"moreInfo", ""},
                          {"transactionTime", "2026-03-01T10:00:00.000Z"},
                          {"transactionId", "00000000-0000-0000-0000-000000000000"}}
        .dump();
}

class ClubChallengesTest : public ::testing::Test {
protected:
    explicit ClubChallengesTest(std::vector<std::pair<std::string, bool>> switches = {},
                                cstest::SessionFixture session = kClubSession)
    {
        cstest::ConfigurationFixture configuration;
        configuration.resourceUrls = cstest::clubUrlTemplates(m_services);
        configuration.switches = std::move(switches);
        m_services.serve(session, configuration);
        const nlohmann::json challenges = nlohmann::json::array({cstest::challengeInfoJson()});
        m_services.http().route(cstest::profileChallengesPath(), {ScriptedResponse::withBody(200, challenges.dump())});
        nlohmann::json refused = cstest::challengeReportJson(true);
        refused.erase("locked");
        const nlohmann::json profileInfos = nlohmann::json::array({cstest::challengeReportJson(true), refused});
        m_services.http().route(cstest::profileChallengeInfosPath(),
                                {ScriptedResponse::withBody(200, profileInfos.dump())});
        const nlohmann::json communityInfos = nlohmann::json::array({cstest::challengeReportJson(false)});
        m_services.http().route(cstest::communityChallengeInfosPath(),
                                {ScriptedResponse::withBody(200, communityInfos.dump())});
        const nlohmann::json details = nlohmann::json::array({cstest::challengeDetailsJson("space")});
        m_services.http().route(cstest::spaceChallengesPath(), {ScriptedResponse::withBody(200, details.dump())});
        const nlohmann::json communityDetails = nlohmann::json::array({cstest::challengeDetailsJson("community")});
        m_services.http().route(cstest::spaceCommunityChallengesPath(),
                                {ScriptedResponse::withBody(200, communityDetails.dump())});
        m_signedIn.emplace(m_services);
    }

    void SetUp() override { ASSERT_TRUE(m_signedIn->sessionCreated()); }

    corservices::ClubClient& club() { return m_signedIn->facade().getClubClient(); }


    std::vector<ReceivedRequest> sentTo(const std::string& path) const { return m_services.requestsOf("GET", path); }

    SpaceId space() const { return SpaceId(String(kClubSession.spaceId.c_str())); }

    ServicesTestServer m_services;
    std::optional<cstest::SignedInFacade> m_signedIn;
};

// Each status is its own list: its own query, its own cache entry; the same status again shares the first
// result and sends nothing.
TEST_F(ClubChallengesTest, PlayerChallengesAreAskedByStatusAndShared)
{
    const struct {
        ChallengeStatus::Enum status;
        const char* query;
    } cases[] = {
        {ChallengeStatus::Unspecified, ""},
        {ChallengeStatus::Activated, "&status=activated"},
        {ChallengeStatus::Completed, "&status=completed"},
        {ChallengeStatus::Banked, "&status=banked"},
    };
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Vector<corservices::ChallengeInfo> read = succeeded(club().requestChallengesProfile(SpaceId(), cases[n].status));
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(text(String(read[0].m_challengeId)), cstest::kChallengeId);
        const std::vector<ReceivedRequest> sent = sentTo(cstest::profileChallengesPath());
        ASSERT_EQ(sent.size(), n + 1);
        EXPECT_EQ(sent[n].target, cstest::profileChallengesPath() + "?spaceId=" + kClubSession.spaceId + cases[n].query)
            << "the default space stands for the game's";
    }
    const AsyncResult<Vector<corservices::ChallengeInfo>> again =
        club().requestChallengesProfile(space(), ChallengeStatus::Banked);
    EXPECT_EQ(succeeded(again).size(), 1u);
    EXPECT_EQ(text(again.getDescription()), "ChallengeCache");
    EXPECT_EQ(sentTo(cstest::profileChallengesPath()).size(), std::size(cases));
}

// The infos' statuses key the cache only; an element the reader refuses is left out with a Warning.
TEST_F(ClubChallengesTest, ChallengeInfosAreReadAndTheirStatusIsNotSent)
{
    cstest::TestHost::instance().takeLogLines();
    const auto profile = succeeded(club().requestChallengeInfoProfile(space(), ChallengeStatusProfile::Banked));
    ASSERT_EQ(profile.size(), 1u);
    EXPECT_FALSE(profile[0].m_locked);
    bool warned = false;
    for (const cstest::HostLogLine& line : cstest::TestHost::instance().takeLogLines())
        warned = warned || line.text.find("Unexpected JSON format. Ignoring ChallengeInfoProfile: ") != std::string::npos;
    EXPECT_TRUE(warned);
    const auto community = succeeded(club().requestChallengeInfoCommunity(space(), ChallengeStatusCommunity::Ended));
    ASSERT_EQ(community.size(), 1u);

    const std::string query = "?spaceId=" + kClubSession.spaceId;
    ASSERT_EQ(sentTo(cstest::profileChallengeInfosPath()).size(), 1u);
    EXPECT_EQ(sentTo(cstest::profileChallengeInfosPath())[0].target, cstest::profileChallengeInfosPath() + query);
    ASSERT_EQ(sentTo(cstest::communityChallengeInfosPath()).size(), 1u);
    EXPECT_EQ(sentTo(cstest::communityChallengeInfosPath())[0].target, cstest::communityChallengeInfosPath() + query);

    succeeded(club().requestChallengeInfoProfile(space(), ChallengeStatusProfile::Activated));
    EXPECT_EQ(sentTo(cstest::profileChallengeInfosPath()).size(), 2u) << "another status is another entry";
}

// No id asks for nothing; 50 go in one request; 51 are refused before sending. The profile descriptions come
// from the plain descriptions' resource.
TEST_F(ClubChallengesTest, DescriptionsAskForAtMostFiftyIds)
{
    const AsyncResult<Vector<corservices::ChallengeDetails>> none = club().requestChallengesSpace({}, space());
    ASSERT_TRUE(none.hasSucceeded());
    EXPECT_EQ(text(none.getError().m_message), "Success");
    EXPECT_TRUE(none.getResult().empty());

    EXPECT_TRUE(failedWith(club().requestChallengesSpace(clubChallengeIds(51), space()), 356,
                           "Too many challenge ids to send. Maximum size allowed: 50"));
    EXPECT_TRUE(sentTo(cstest::spaceChallengesPath()).empty());

    EXPECT_EQ(succeeded(club().requestChallengesSpace(clubChallengeIds(50), space())).size(), 1u);
    std::vector<ReceivedRequest> sent = sentTo(cstest::spaceChallengesPath());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(cstest::queryList(sent[0].target, "challengeIds").size(), 50u);
    EXPECT_EQ(sent[0].target.rfind(cstest::spaceChallengesPath() + "?challengeIds=" + cstest::numberedGuid(1, 0xc1) + ",", 0),
              0u);

    const nlohmann::json profileDetails = nlohmann::json::array({cstest::challengeDetailsJson("profile")});
    m_services.http().route(cstest::spaceChallengesPath(), {ScriptedResponse::withBody(200, profileDetails.dump())});
    EXPECT_EQ(succeeded(club().requestChallengeDetailsProfile(clubChallengeIds(2), SpaceId())).size(), 1u);
    EXPECT_EQ(sentTo(cstest::spaceChallengesPath()).size(), 2u);
    EXPECT_EQ(succeeded(club().requestChallengeDetailsCommunity(clubChallengeIds(1), space())).size(), 1u);
    sent = sentTo(cstest::spaceCommunityChallengesPath());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].target, cstest::spaceCommunityChallengesPath() + "?challengeIds=" + cstest::numberedGuid(1, 0xc1));
}

// The club's own mapping, then the common one by HTTP status, then the club's default code.
TEST_F(ClubChallengesTest, ServiceErrorsAreMapped)
{
    const struct {
        int status;
        int serviceCode;
        unsigned code;
    } cases[] = {
        {400, 1000, 356}, {400, 9, 356}, {404, 1003, 356}, {404, 9, 356}, {404, 1000, 96}, {418, 1000, 1280},
    };
    for (const auto& row : cases) {
        m_services.http().route(cstest::spaceChallengesPath(),
                                {ScriptedResponse::withBody(row.status, clubErrorBody(row.status, row.serviceCode))});
        const auto result = club().requestChallengesSpace(clubChallengeIds(1), space());
        ASSERT_TRUE(cstest::completes(result));
        ASSERT_TRUE(result.hasFailed()) << row.status << " " << row.serviceCode;
        EXPECT_EQ(result.getError().m_code, row.code) << row.status << " " << row.serviceCode;
        if (row.code == 356) {
            EXPECT_EQ(text(result.getError().m_message),
                      "ClubErrorHandler received server error: An invalid parameter was received");
        }
    }
}

// A body that is not JSON, or JSON that is not an array, fails with code 10; a failed list is not served again.
TEST_F(ClubChallengesTest, UnreadableAnswersFailAndAreAskedAgain)
{
    m_services.http().route(cstest::profileChallengesPath(), {ScriptedResponse::withBody(200, "not json"),
                                                              ScriptedResponse::withBody(200, "{\"a\":1}"),
                                                              ScriptedResponse::withBody(200, "[]")});
    EXPECT_TRUE(failedWith(club().requestChallengesProfile(space(), ChallengeStatus::Unspecified), 10,
                           "Invalid JSON in response's body: not json"));
    EXPECT_TRUE(failedWith(club().requestChallengesProfile(space(), ChallengeStatus::Unspecified), 10,
                           "Request challenges failed. Invalid JSON in response's body: {\"a\":1}"));
    EXPECT_TRUE(succeeded(club().requestChallengesProfile(space(), ChallengeStatus::Unspecified)).empty());
    EXPECT_EQ(sentTo(cstest::profileChallengesPath()).size(), 3u);

    m_services.http().route(cstest::spaceCommunityChallengesPath(), {ScriptedResponse::withBody(200, "{")});
    EXPECT_TRUE(failedWith(club().requestChallengeDetailsCommunity(clubChallengeIds(1), space()), 10,
                           "Request challenges detailed Community failed. Invalid JSON in response's body: {"));
}

// Two first callers of one list at the same moment share one result and one request.
TEST_F(ClubChallengesTest, TwoFirstCallersStartOneRequest)
{
    const ChallengeStatus::Enum statuses[] = {ChallengeStatus::Unspecified, ChallengeStatus::Activated,
                                              ChallengeStatus::Completed, ChallengeStatus::Banked};
    for (ChallengeStatus::Enum status : statuses) {
        std::atomic<int> ready{0};
        std::vector<AsyncResult<Vector<corservices::ChallengeInfo>>> results(2);
        std::vector<std::thread> callers;
        for (std::size_t n = 0; n < 2; ++n) {
            callers.emplace_back([&, n] {
                ++ready;
                while (ready.load() < 2) {
                }
                results[n] = club().requestChallengesProfile(space(), status);
            });
        }
        for (std::thread& caller : callers)
            caller.join();
        for (const auto& result : results)
            EXPECT_EQ(succeeded(result).size(), 1u);
    }
    EXPECT_EQ(sentTo(cstest::profileChallengesPath()).size(), std::size(statuses));
}

// Each change sends its method with the space and the challenge in the body; once the service took it, the
// space's cached challenge lists are asked for again.
TEST_F(ClubChallengesTest, StatusChangesSendTheirMethodAndDropTheCachedLists)
{
    using Change = AsyncResult<void*> (corservices::ClubClient::*)(const ChallengeId&, const SpaceId&);
    const struct {
        Change change;
        const char* method;
    } cases[] = {
        {&corservices::ClubClient::activateChallengeProfile, "POST"},
        {&corservices::ClubClient::activateChallenge, "POST"},
        {&corservices::ClubClient::bankChallengeProfile, "PUT"},
        {&corservices::ClubClient::bankChallenge, "PUT"},
        {&corservices::ClubClient::bankChallengeCommunity, "PUT"},
        {&corservices::ClubClient::deleteChallengeProfile, "DELETE"},
        {&corservices::ClubClient::deleteChallenge, "DELETE"},
    };
    const ChallengeId challenge{String(cstest::kChallengeId)};
    const std::string body =
        "{\"spaceId\":\"" + kClubSession.spaceId + "\",\"challengeId\":\"" + cstest::kChallengeId + "\"}";
    succeeded(club().requestChallengesProfile(space(), ChallengeStatus::Banked));
    std::size_t listRequests = 1;
    for (const auto& row : cases) {
        succeeded(club().requestChallengesProfile(space(), ChallengeStatus::Banked));
        EXPECT_EQ(sentTo(cstest::profileChallengesPath()).size(), listRequests) << "cached before the change";
        const std::size_t before = m_services.requestsOf(row.method, cstest::profileChallengesPath()).size();
        EXPECT_TRUE(succeeded((club().*row.change)(challenge, SpaceId())) == nullptr);
        const std::vector<ReceivedRequest> sent = m_services.requestsOf(row.method, cstest::profileChallengesPath());
        ASSERT_EQ(sent.size(), before + 1) << row.method;
        EXPECT_EQ(sent.back().target, cstest::profileChallengesPath()) << "no query";
        EXPECT_EQ(sent.back().body, body) << row.method;
        succeeded(club().requestChallengesProfile(space(), ChallengeStatus::Banked));
        EXPECT_EQ(sentTo(cstest::profileChallengesPath()).size(), ++listRequests) << "dropped by the change";
    }
}

// A refused change keeps the cached lists; the challenge id is checked after the space.
TEST_F(ClubChallengesTest, RefusedStatusChangesKeepTheCachedLists)
{
    succeeded(club().requestChallengesProfile(space(), ChallengeStatus::Unspecified));
    EXPECT_TRUE(failedWith(club().bankChallenge(ChallengeId(String("bad")), space()), 356,
                           "The challenge Id is not valid"));
    EXPECT_TRUE(failedWith(club().bankChallenge(ChallengeId(String("bad")), SpaceId(String("bad"))), 356,
                           "Cannot perform request with invalid space Id"));
    m_services.http().route(cstest::profileChallengesPath(), {ScriptedResponse::withBody(400, clubErrorBody(400, 1000))});
    EXPECT_TRUE(failedWith(club().deleteChallenge(ChallengeId(String(cstest::kChallengeId)), space()), 356,
                           "ClubErrorHandler received server error: An invalid parameter was received"));
    succeeded(club().requestChallengesProfile(space(), ChallengeStatus::Unspecified));
    EXPECT_EQ(sentTo(cstest::profileChallengesPath()).size(), 1u);
    EXPECT_EQ(m_services.requestsOf("DELETE", cstest::profileChallengesPath()).size(), 1u);
    EXPECT_TRUE(m_services.requestsOf("PUT", cstest::profileChallengesPath()).empty());
}

// The pools are shared within their time to live; the player's and the community's pools share one bundle
// request while it runs, and each takes one pool out of every bundle.
TEST_F(ClubChallengesTest, PoolsAndPoolsTakenOutOfBundles)
{
    m_services.http().route(cstest::spaceChallengePoolsPath(),
                            {ScriptedResponse::withBody(200, nlohmann::json::array({cstest::challengePoolJson()}).dump())});
    ScriptedResponse bundles = ScriptedResponse::withBody(
        200, nlohmann::json::array({cstest::challengePoolsBundledJson(), cstest::challengePoolsBundledJson()}).dump());
    bundles.hold = std::make_shared<cstest::ReplyHold>();
    m_services.http().route(cstest::spaceChallengePoolsBundledPath(), {bundles});

    EXPECT_EQ(succeeded(club().requestChallengePools(SpaceId())).size(), 1u);
    const auto cached = club().requestChallengePools(space());
    EXPECT_EQ(text(cached.getDescription()), "PoolsCache");
    EXPECT_EQ(succeeded(cached).size(), 1u);
    EXPECT_EQ(sentTo(cstest::spaceChallengePoolsPath()).size(), 1u);

    const auto community = club().requestChallengePoolsCommunity(space());
    const auto profile = club().requestChallengePoolsProfile(SpaceId());
    bundles.hold->release();
    EXPECT_EQ(succeeded(community).size(), 2u);
    EXPECT_EQ(succeeded(profile).size(), 2u);
    EXPECT_EQ(sentTo(cstest::spaceChallengePoolsBundledPath()).size(), 1u);

    // Another space's running bundle request is not shared: each space gets its own pools.
    const std::string otherSpace = cstest::numberedGuid(9, 0xc2);
    const std::string otherPath = "/v3/spaces/" + otherSpace + "/challengepools";
    m_services.http().route(otherPath, {ScriptedResponse::withBody(200, "[]")});
    const std::string slowSpace = cstest::numberedGuid(8, 0xc2);
    bundles.hold = std::make_shared<cstest::ReplyHold>();
    m_services.http().route("/v3/spaces/" + slowSpace + "/challengepools", {bundles});
    const auto mine = club().requestChallengePoolsCommunity(SpaceId(String(slowSpace.c_str())));
    const auto theirs = club().requestChallengePoolsCommunity(SpaceId(String(otherSpace.c_str())));
    EXPECT_TRUE(succeeded(theirs).empty()) << "another space's pools do not wait for the running request";
    EXPECT_EQ(m_services.requestsOf("GET", otherPath).size(), 1u);
    bundles.hold->release();
    EXPECT_EQ(succeeded(mine).size(), 2u);
}

// A failed bundle request fails the pools taken out of it, with the bundle result's description as the message;
// the next request asks again.
TEST_F(ClubChallengesTest, PoolsOfAFailedBundleRequestFail)
{
    m_services.http().route(cstest::spaceChallengePoolsBundledPath(),
                            {ScriptedResponse::withBody(200, "{}"), ScriptedResponse::withBody(200, "[]")});
    EXPECT_TRUE(failedWith(club().requestChallengePoolsProfile(space()), 10, "ChallengePoolsBundledCache"));
    EXPECT_TRUE(succeeded(club().requestChallengePoolsCommunity(space())).empty());
    EXPECT_EQ(sentTo(cstest::spaceChallengePoolsBundledPath()).size(), 2u);
}

// Deleting the session empties the club's cached lists with the session's other caches, except the pools.
TEST_F(ClubChallengesTest, ANewSessionAsksForTheListsAgain)
{
    m_services.http().route(cstest::spaceChallengePoolsPath(),
                            {ScriptedResponse::withBody(200, nlohmann::json::array({cstest::challengePoolJson()}).dump())});
    succeeded(club().requestChallengesProfile(space(), ChallengeStatus::Unspecified));
    succeeded(club().requestChallengePools(space()));
    corservices::AsyncResult<void*> deleted = m_signedIn->facade().deleteSession();
    ASSERT_TRUE(deleted.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(cstest::createTestSession(m_signedIn->facade()).hasSucceeded());
    succeeded(club().requestChallengesProfile(space(), ChallengeStatus::Unspecified));
    succeeded(club().requestChallengePools(space()));
    EXPECT_EQ(sentTo(cstest::profileChallengesPath()).size(), 2u);
    EXPECT_EQ(sentTo(cstest::spaceChallengePoolsPath()).size(), 1u);
}

class ClubChallengesSwitchedOffTest : public ClubChallengesTest {
protected:
    ClubChallengesSwitchedOffTest() : ClubChallengesTest({{"ClubChallenges", false}}) {}
};

TEST_F(ClubChallengesSwitchedOffTest, RequestsAreRefusedBeforeSending)
{
    const std::string message = "ClubChallenges feature/service shut down by feature switch. Skipping the request.";
    EXPECT_TRUE(failedWith(club().requestChallengesProfile(space(), ChallengeStatus::Unspecified), 2, message));
    EXPECT_TRUE(failedWith(club().requestChallengesSpace({}, space()), 2, message));
    EXPECT_TRUE(sentTo(cstest::profileChallengesPath()).empty());
}

cstest::SessionFixture clubSessionWithoutAccount()
{
    cstest::SessionFixture session = kClubSession;
    session.userId.clear();
    return session;
}

class ClubChallengesWithoutAccountTest : public ClubChallengesTest {
protected:
    ClubChallengesWithoutAccountTest() : ClubChallengesTest({}, clubSessionWithoutAccount()) {}
};

// The account check comes before the space check; an invalid space is refused once the account is linked.
TEST_F(ClubChallengesWithoutAccountTest, RequestsNeedALinkedAccount)
{
    EXPECT_TRUE(failedWith(club().requestChallengeInfoCommunity(SpaceId(String("bad")), ChallengeStatusCommunity::Unspecified),
                           259, "The player does not have a Vantapass account."));
    EXPECT_TRUE(sentTo(cstest::communityChallengeInfosPath()).empty());
}

TEST_F(ClubChallengesTest, AnInvalidSpaceIsRefused)
{
    EXPECT_TRUE(failedWith(club().requestChallengeInfoCommunity(SpaceId(String("bad")), ChallengeStatusCommunity::Unspecified),
                           356, "Cannot perform request with invalid space Id"));
    EXPECT_TRUE(failedWith(club().requestChallengeDetailsProfile(clubChallengeIds(1), SpaceId(String("bad"))), 356,
                           "Cannot perform request with invalid space Id"));
    EXPECT_TRUE(sentTo(cstest::communityChallengeInfosPath()).empty());
}

// The services test server with the notification connection on, whose websocket peer sends `messages` once the
// session connects.
struct ClubNotificationServices {
    explicit ClubNotificationServices(std::vector<std::string> messages)
    {
        cstest::ConfigurationFixture configuration;
        configuration.switches = {{"NotificationWebsocket", true}, {"WebSocketClient", true}};
        configuration.resources = {{"websocket/notifications", 2}};
        services.serve(kClubSession, configuration);
        services.http().route("/v2/websocket/notifications",
                              {ScriptedResponse::withBody(
                                  200, nlohmann::json{{"url", websocket.url("/notifications", "localhost")}}.dump())});
        websocket.setSession([messages](cstest::WebSocketPeer& peer) {
            for (const std::string& message : messages)
                peer.sendText(message);
        });
    }

    ServicesTestServer services;
    cstest::LoopbackWebSocketServer websocket{cstest::TestPki::get().services};
};

// The club events the session's notification connection receives reach the listeners of the facade's club
// client, in order.
TEST(ClubNotificationsTest, PushedClubEventsReachTheClubListeners)
{
    ClubNotificationServices server({"{\"notificationType\":\"CLUB_BADGE_ACQUIRED\",\"spaceId\":\"" +
                                         kClubSession.spaceId + "\",\"content\":{}}",
                                     "{\"notificationType\":\"CLUB_CHALLENGE_BANKED\"}"});
    cstest::ConfiguredServices library(server.services);
    ASSERT_EQ(library.result(), corservices::ConfigureResult::Success);
    {
        corservices::Facade facade;
        corservices::ListenerHandler<corservices::ClubNotification> club =
            facade.getClubClient().createNotificationListener();
        ASSERT_TRUE(cstest::createTestSession(facade).hasSucceeded());
        std::vector<corservices::ClubNotificationType::Enum> types;
        EXPECT_TRUE(cstest::eventually([&] {
            while (club.isNotificationAvailable())
                types.push_back(club.popNotification().m_type);
            return types.size() >= 2;
        }));
        EXPECT_EQ(types, (std::vector<corservices::ClubNotificationType::Enum>{
                             corservices::ClubNotificationType::BadgeAcquired,
                             corservices::ClubNotificationType::ChallengeBanked}));
    }
    EXPECT_TRUE(library.uninitialize());
}

// A banked challenge pushed over the connection empties every space's challenge lists through the club proxy and
// only the pushed space's panel entry; the badge lists stay.
TEST(ClubNotificationsTest, ABankedChallengeEmptiesTheChallengeListsAndOnlyThePushedSpacesPanel)
{
    ClubNotificationServices server(
        {"{\"notificationType\":\"CLUB_CHALLENGE_BANKED\",\"spaceId\":\"" + kClubSession.spaceId + "\"}"});
    cstest::ConfiguredServices library(server.services);
    ASSERT_EQ(library.result(), corservices::ConfigureResult::Success);
    {
        corservices::Facade facade;
        corservices::ClubClient& clubClient = facade.getClubClient();
        corservices::ClubCacheSet& caches = clubClient.getCaches();
        const SpaceId pushed(String(kClubSession.spaceId.c_str()));
        const SpaceId other(String(cstest::numberedGuid(7, 0x7777).c_str()));
        const corservices::NanoDuration minute(60ull * 1000000000ull);
        caches.challenges().getResult({other, ChallengeStatus::Unspecified}, minute, "ChallengeCache");
        caches.challengeInfoProfile().getResult({other, ChallengeStatusProfile::Unspecified}, minute, "Profile");
        caches.challengeInfoCommunity().getResult({other, ChallengeStatusCommunity::Unspecified}, minute, "Community");
        caches.challengePoolsBundled().getResult(other, minute, "ChallengePoolsBundledCache");
        caches.dynamicPanelUrl().getResult(pushed, minute, "DynamicPanelUrlCache");
        caches.dynamicPanelUrl().getResult(other, minute, "DynamicPanelUrlCache");
        caches.badges().getResult(pushed, minute, "BadgeCache");
        corservices::ListenerHandler<corservices::ClubNotification> club = clubClient.createNotificationListener();
        ASSERT_TRUE(cstest::createTestSession(facade).hasSucceeded());
        EXPECT_TRUE(cstest::eventually([&club] { return club.isNotificationAvailable(); }));

        EXPECT_FALSE(caches.challenges().hasEntries());
        EXPECT_FALSE(caches.challengeInfoProfile().hasEntries());
        EXPECT_FALSE(caches.challengeInfoCommunity().hasEntries());
        EXPECT_FALSE(caches.challengePoolsBundled().hasEntries());
        EXPECT_FALSE(caches.dynamicPanelUrl().hasEntry(pushed));
        EXPECT_TRUE(caches.dynamicPanelUrl().hasEntry(other));
        EXPECT_TRUE(caches.badges().hasEntries());
    }
    EXPECT_TRUE(library.uninitialize());
}

}  // namespace
