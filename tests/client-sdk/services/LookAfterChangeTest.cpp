// Every change a host asks of the club, friend, population, user, entity and social feed services, made by the
// service and then ended by a dropped connection or a server error, followed by the host's own look at every view
// the change may change: the look reaches the service and shows the change, never a view the library cached before
// it. A club or population change the service answered shows the change in every look as well. A change the
// service refused leaves a cached view in place. One signed-in facade serves each client's rows.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "tests/support/client-sdk/CancelLatch.h"
#include "tests/support/client-sdk/ChallengeFixtures.h"
#include "tests/support/client-sdk/EntityFixtures.h"
#include "tests/support/client-sdk/LogGate.h"
#include "tests/support/client-sdk/LookAfterChange.h"
#include "tests/support/client-sdk/NumberedGuid.h"
#include "tests/support/client-sdk/StringText.h"

#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/cacheManager/CacheManager.h"
#include "corservices/services/club/SessionManagerClub.h"
#include "corservices/services/club/SessionManagerClubProxy.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/PlatformHelper.h>
#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/log/LoggingHelper.h>
#include <corservices/services/club/ClubClient.h>
#include <corservices/services/entity/EntityClient.h>
#include <corservices/services/friend/FriendClient.h>
#include <corservices/services/mobileExtension/MobileExtensionClient.h>
#include <corservices/services/profile/ProfileClient.h>
#include <corservices/services/socialFeed/SocialFeedClient.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using corservices::AsyncResultBase;
using corservices::SpaceId;
using corservices::String;
using corservices::Vector;
using cstest::ServiceChangeCase;
using cstest::ServiceLook;
using cstest::shownBy;
using cstest::text;

const cstest::SessionFixture kLookSession;

std::string yesNo(bool value)
{
    return value ? "yes" : "no";
}

const char* statusName(corservices::ChallengeStatus::Enum status)
{
    switch (status) {
    case corservices::ChallengeStatus::Activated:
        return "activated";
    case corservices::ChallengeStatus::Completed:
        return "completed";
    case corservices::ChallengeStatus::Banked:
        return "banked";
    case corservices::ChallengeStatus::Unspecified:
        break;
    }
    return "unspecified";
}

// The space's one reward, owned or not, whose required actions are accomplished or not.
std::string rewardsAnswer(bool owned, bool accomplished = false)
{
    nlohmann::json reward = cstest::rewardJson();
    reward["isOwned"] = owned;
    reward["requiredActions"]["accomplished"] = accomplished;
    return nlohmann::json{{"rewards", {reward}}}.dump();
}

// The space's one badge, completed or not.
std::string badgesAnswer(bool completed)
{
    nlohmann::json badge = cstest::progressionItemJson(0, 0, true, "b1");
    badge["isCompleted"] = completed;
    return nlohmann::json{{"actions", {badge}}}.dump();
}

// The player's challenges: none, or the one of the fixtures with `status`.
std::string challengesAnswer(const char* status)
{
    nlohmann::json list = nlohmann::json::array();
    if (status) {
        nlohmann::json challenge = cstest::challengeInfoJson();
        challenge["status"] = status;
        list.push_back(challenge);
    }
    return list.dump();
}

// The space's progression items: a unit action, an XP action and a condition, each completed or not.
std::string progressionsAnswer(bool completed)
{
    nlohmann::json actions = nlohmann::json::array();
    for (const auto& [id, value, xp] : {std::tuple{"u1", 5, 10}, std::tuple{"x1", 0, 50}, std::tuple{"c1", 0, 0}}) {
        nlohmann::json item = cstest::progressionItemJson(value, xp, false, id);
        item["isCompleted"] = completed;
        actions.push_back(item);
    }
    return nlohmann::json{{"actions", actions}}.dump();
}

std::string friendsAnswer(const std::vector<cstest::FriendFixture>& friends)
{
    nlohmann::json list = nlohmann::json::array();
    for (const cstest::FriendFixture& friendFixture : friends)
        list.push_back(friendFixture.json());
    return nlohmann::json{{"friends", list}}.dump();
}

std::string populationsAnswer(const char* name)
{
    cstest::PopulationFixture population;
    population.name = name;
    population.subject = "tier";
    return nlohmann::json{{"populations", {population.json()}}}.dump();
}

std::string entitiesAnswer(const std::vector<nlohmann::json>& entities)
{
    return nlohmann::json{{"entities", entities}}.dump();
}

// The session player's wall: post "p1" with or without its one comment and its one like, or no post.
std::string wallAnswer(bool post, bool comment = true, bool like = true)
{
    nlohmann::json posts = nlohmann::json::array();
    if (post) {
        nlohmann::json wallPost = cstest::wallPostJson("p1", "hello");
        if (!comment)
            wallPost["comments"] = nlohmann::json::array();
        if (!like)
            wallPost["likes"] = nlohmann::json::array();
        posts.push_back(wallPost);
    }
    return nlohmann::json{{"posts", posts}}.dump();
}

class LookAfterChangeTest : public ::testing::Test {
protected:
    LookAfterChangeTest()
    {
        cstest::ConfigurationFixture configuration;
        configuration.resourceUrls = cstest::clubUrlTemplates(m_services, true);
        for (const auto& [name, url] : cstest::entityUrlTemplates(m_services))
            configuration.resourceUrls.emplace_back(name, url);
        for (const auto& [name, url] : m_services.socialFeedUrlTemplates())
            configuration.resourceUrls.emplace_back(name, url);
        configuration.resourceUrls.emplace_back("friends", m_services.friendsUrlTemplate());
        configuration.resources = {{"profiles", 3}, {"populations", 1}, {"users", 3}};
        configuration.switches = {{"PopulationsAutomaticFetch", true},
                                  {"PopulationsAutomaticUpdate", true},
                                  {"SecondaryStore", false}};
        configuration.clubServices.push_back({"dynamicpanelurl", m_services.base() + kPanelPath});
        // No retries of the library's own: a change that ends with a server error ends at once.
        configuration.sdkHttpParam =
            R"({"maxCount":0,"retryParam":{"initialDelayMsec":100,"incrementFactorMsec":0,"randomDelayMsec":0},)"
            R"("timeoutParam":{"initialDelayMsec":5000,"incrementFactorMsec":0}})";
        m_services.serve(kLookSession, configuration);
        m_services.serveUser(cstest::UserFixture());
        m_services.servePopulations({});
        m_signedIn.emplace(m_services);
    }

    void SetUp() override { ASSERT_TRUE(m_signedIn->sessionCreated()); }

    corservices::FacadeInternal& facade() { return *m_signedIn->facade().getFacadeInternal(); }
    corservices::ClubClient& club() { return m_signedIn->facade().getClubClient(); }
    corservices::FriendClient& friends() { return m_signedIn->facade().getFriendClient(); }
    corservices::EntityClient& entities() { return m_signedIn->facade().getEntityClient(); }
    corservices::SocialFeedClient& feed() { return m_signedIn->facade().getSocialFeedClient(); }
    static SpaceId space() { return SpaceId(String(kLookSession.spaceId.c_str())); }

    // Every cache of the session, the club's progressions among them, which the cache manager leaves.
    void forgetCaches()
    {
        corservices::CacheManager::clearCaches(facade(), nullptr);
        corservices::SessionManagerClubProxy::invalidateCache(facade().getManager().getSessionManagerClub(),
                                                              corservices::CacheUnit::ClubProgressions);
    }

    template <std::size_t Endings = std::size(cstest::kChangeEndings)>
    void checkTable(const std::vector<ServiceChangeCase>& table,
                    const cstest::ChangeEnding (&endings)[Endings] = cstest::kChangeEndings)
    {
        for (const ServiceChangeCase& row : table) {
            for (const cstest::ChangeEnding ending : endings)
                cstest::checkLooksAfterChange(m_services, row, ending, [this] { forgetCaches(); });
        }
    }

    static constexpr const char* kPanelPath = "/panel";

    cstest::ServicesTestServer m_services;
    std::optional<cstest::SignedInFacade> m_signedIn;
};

TEST_F(LookAfterChangeTest, ClubChanges)
{
    const ServiceLook rewards{cstest::profileRewardsPath(),
                              rewardsAnswer(false),
                              rewardsAnswer(true),
                              [this] {
                                  return shownBy(club().requestRewards(space()), [](const auto& list) {
                                      return list.size() == 1 ? "owned " + yesNo(list[0].m_isOwned) : "none";
                                  });
                              },
                              "owned no",
                              "owned yes",
                              true};
    // The actions a reward requires, which a completion may accomplish.
    const ServiceLook rewardRequirements{cstest::profileRewardsPath(),
                                         rewardsAnswer(false, false),
                                         rewardsAnswer(false, true),
                                         [this] {
                                             return shownBy(club().requestRewards(space()), [](const auto& list) {
                                                 return list.size() == 1
                                                            ? "accomplished " + yesNo(list[0].m_requiredActions.m_accomplished)
                                                            : "none";
                                             });
                                         },
                                         "accomplished no",
                                         "accomplished yes",
                                         true};
    // A badge, which a purchase or a completion may complete.
    const ServiceLook badges{cstest::profileActionsPath(),
                             badgesAnswer(false),
                             badgesAnswer(true),
                             [this] {
                                 return shownBy(club().requestBadges(space()), [](const auto& list) {
                                     return list.size() == 1 ? "badge " + yesNo(list[0].m_isCompleted) : "none";
                                 });
                             },
                             "badge no",
                             "badge yes",
                             true,
                             "onlyBadges=true"};
    const ServiceLook panel{kPanelPath,
                            R"({"url":"https://panel/before"})",
                            R"({"url":"https://panel/after"})",
                            [this] { return shownBy(club().requestProgressionPanelUrl(space()), text); },
                            "https://panel/before",
                            "https://panel/after",
                            true};
    // The challenge's status as the host reads it, by the service's name for it; none without a challenge.
    const auto challenges = [this](const char* before, const char* after) {
        return ServiceLook{cstest::profileChallengesPath(),
                           challengesAnswer(before),
                           challengesAnswer(after),
                           [this] {
                               const auto all = corservices::ChallengeStatus::Unspecified;
                               return shownBy(club().requestChallengesProfile(space(), all), [](const auto& list) {
                                   std::string shown = "status";
                                   for (const corservices::ChallengeInfo& challenge : list)
                                       shown += std::string(" ") + statusName(challenge.m_status);
                                   return shown;
                               });
                           },
                           std::string("status") + (before ? std::string(" ") + before : ""),
                           std::string("status") + (after ? std::string(" ") + after : ""),
                           true};
    };
    const auto progressions = [](const char* id, auto request) {
        return ServiceLook{cstest::profileActionsPath(),
                           progressionsAnswer(false),
                           progressionsAnswer(true),
                           [id, request] {
                               return shownBy(request(), [id](const auto& list) {
                                   for (const auto& item : list) {
                                       if (text(item.m_id) == id)
                                           return "completed " + yesNo(item.m_isCompleted);
                                   }
                                   return std::string("missing");
                               });
                           },
                           "completed no",
                           "completed yes",
                           true};
    };
    const corservices::ChallengeId challenge{String(cstest::kChallengeId)};
    const Vector<String> unit = {String("u1")};
    const Vector<String> xp = {String("x1")};
    const Vector<String> condition = {String("c1")};
    const auto completion = [](const char* id) { return nlohmann::json{{"actions", {{{"id", id}}}}}.dump(); };
    checkTable({
        {"a reward bought", "POST", cstest::profileRewardsPath(),
         [&] { return AsyncResultBase(club().purchaseReward(String("r1"), 1, space())); }, {rewards, panel, badges},
         false, R"({"unitBalance":0})"},
        {"a challenge activated", "POST", cstest::profileChallengesPath(),
         [&] { return AsyncResultBase(club().activateChallengeProfile(challenge, space())); },
         {challenges(nullptr, "activated"), panel}},
        {"a challenge banked", "PUT", cstest::profileChallengesPath(),
         [&] { return AsyncResultBase(club().bankChallengeProfile(challenge, space())); },
         {challenges("completed", "banked"), panel}, true},
        {"a challenge deleted", "DELETE", cstest::profileChallengesPath(),
         [&] { return AsyncResultBase(club().deleteChallengeProfile(challenge, space())); },
         {challenges("activated", nullptr), panel}, true},
        {"a unit action completed", "PUT", cstest::profileActionsPath(),
         [&] { return AsyncResultBase(club().completeActionsUnit(unit, space())); },
         {progressions("u1", [this] { return club().requestActionsUnit(space()); }), panel, badges, rewardRequirements},
         true, completion("u1")},
        {"an XP action completed", "PUT", cstest::profileActionsPath(),
         [&] { return AsyncResultBase(club().completeActionsXp(xp, space())); },
         {progressions("x1", [this] { return club().requestActionsXp(space()); }), panel, badges, rewardRequirements},
         true, completion("x1")},
        {"a condition completed", "PUT", cstest::profileActionsPath(),
         [&] { return AsyncResultBase(club().completeConditions(condition, space())); },
         {progressions("c1", [this] { return club().requestConditions(space()); }), panel, badges, rewardRequirements},
         true, completion("c1")},
    }, cstest::kChangeEndingsWithAnswer);
}

TEST_F(LookAfterChangeTest, FriendPopulationAndUserChanges)
{
    const auto friendNamed = [](unsigned n, const char* state) {
        return cstest::FriendFixture{cstest::numberedGuid(n, 0x2222), "friend" + std::to_string(n), state};
    };
    // A list of club relationships as the host reads it: the cached club friends, or the invitations received or
    // sent, which are asked each time.
    using FriendsRequest = std::function<corservices::AsyncResult<Vector<corservices::FriendInfo>>()>;
    const auto clubFriends = [](FriendsRequest request, std::vector<cstest::FriendFixture> before,
                                std::vector<cstest::FriendFixture> after, const char* shownBefore, const char* shownAfter,
                                bool cached) {
        return ServiceLook{cstest::ServicesTestServer::friendsPath(),
                           friendsAnswer(before),
                           friendsAnswer(after),
                           [request] {
                               return shownBy(request(), [](const auto& list) {
                                   std::string shown = "friends";
                                   for (const corservices::FriendInfo& friendInfo : list) {
                                       const auto& club = *friendInfo.getInfoClub();
                                       shown += " " + text(club.m_profileInfo.m_nameOnPlatform) + ":" +
                                                std::to_string(club.m_relationship);
                                   }
                                   return shown;
                               });
                           },
                           shownBefore,
                           shownAfter,
                           cached};
    };
    const auto clubList = [this] { return friends().requestFriends(corservices::FriendClient::Club); };
    const auto invitesReceived = [this] { return friends().requestFriendsClubInvites(); };
    const auto invitesSent = [this] { return friends().requestFriendsClubPending(); };
    const auto friendPath = [&](unsigned n) {
        return cstest::ServicesTestServer::friendsPath() + "/" + friendNamed(n, "").pid;
    };
    const auto friendId = [&](unsigned n) { return corservices::ProfileId(String(friendNamed(n, "").pid.c_str())); };
    const ServiceLook populations{cstest::ServicesTestServer::kPopulationsPath,
                                  populationsAnswer("silver"),
                                  populationsAnswer("gold"),
                                  [this] {
                                      return shownBy(m_signedIn->facade().getProfileClient().requestPopulations({space()}),
                                                     [](const auto& list) {
                                                         std::string shown = "populations";
                                                         for (const corservices::PopulationInfo& population : list)
                                                             shown += " " + text(population.m_name);
                                                         return shown;
                                                     });
                                  },
                                  "populations silver",
                                  "populations gold",
                                  true};
    const ServiceLook legalStatus{cstest::ServicesTestServer::kOwnUserPath,
                                  R"({"hasAcceptedLegalOptins":false})",
                                  R"({"hasAcceptedLegalOptins":true})",
                                  [this] {
                                      return shownBy(m_signedIn->facade().getProfileClient().requestUserLegalOptinsStatus(),
                                                     [](bool accepted) { return "accepted " + yesNo(accepted); });
                                  },
                                  "accepted no",
                                  "accepted yes",
                                  true};
    const std::string usersPolicies = std::string(cstest::ServicesTestServer::kUsersPath) + "/" + kLookSession.userId + "/policies";
    checkTable({
        {"a friend invited", "POST", cstest::ServicesTestServer::friendsPath(),
         [&] { return AsyncResultBase(friends().sendFriendsClubInvite({friendId(5)})); },
         {clubFriends(invitesSent, {}, {friendNamed(5, "PendingSentInvite")}, "friends", "friends friend5:1", false)}},
        {"an invitation accepted", "PUT", friendPath(4),
         [&] { return AsyncResultBase(friends().acceptFriendClubInvite(friendId(4))); },
         {clubFriends(clubList, {friendNamed(4, "PendingReceivedInvite")}, {friendNamed(4, "Friends")}, "friends",
                      "friends friend4:3", true)},
         true},
        {"an invitation declined", "DELETE", friendPath(4),
         [&] { return AsyncResultBase(friends().declineFriendClubInvite(friendId(4))); },
         {clubFriends(invitesReceived, {friendNamed(4, "PendingReceivedInvite")}, {}, "friends friend4:2", "friends",
                      false)},
         true},
        {"a friend removed", "DELETE", friendPath(1),
         [&] { return AsyncResultBase(friends().removeFriendClub(friendId(1))); },
         {clubFriends(clubList, {friendNamed(1, "Friends")}, {}, "friends friend1:3", "friends", true)}, true},
        {"the population data updated", "PUT", cstest::ServicesTestServer::kPopulationsDataPath,
         [&] {
             return AsyncResultBase(m_signedIn->facade().getProfileClient().updatePopulationData(
                 space(), corservices::Json(R"({"level":12})")));
         },
         {populations}, true},
        {"the legal texts accepted", "PUT", usersPolicies,
         [&] {
             return AsyncResultBase(m_signedIn->facade().getMobileExtensionClient().acceptLegalOptIns(
                 corservices::LegalOptInsKey(String("FR"), String("fr"), String("key-2"))));
         },
         {legalStatus}, true},
    });
}

TEST_F(LookAfterChangeTest, EntityAndSocialFeedChanges)
{
    const std::string entityId = cstest::numberedGuid(9, 0xe7);
    const std::string ownEntities = cstest::profileEntitiesPath(kLookSession.profileId);
    const std::string storagePath = "/storage/" + entityId;
    nlohmann::json stored = cstest::entityJson(entityId, kLookSession.profileId);
    stored["extendedStorage"] = {{"provider", "s3"}, {"getUrl", m_services.base() + storagePath},
                                 {"putUrl", m_services.base() + storagePath}};
    nlohmann::json renamed = stored;
    renamed["name"] = "lodge";
    renamed["revision"] = 8;
    m_services.http().route(cstest::allProfilesEntitiesPath() + "/" + entityId,
                            {cstest::ScriptedResponse::withBody(200, stored.dump())});
    const corservices::EntityProfile entity =
        cstest::succeeded(entities().requestEntityProfile(corservices::EntityId(String(entityId.c_str()))));
    const auto ownEntityCount = [this](const std::vector<nlohmann::json>& before, const std::vector<nlohmann::json>& after) {
        return ServiceLook{cstest::profileEntitiesPath(kLookSession.profileId),
                           entitiesAnswer(before),
                           entitiesAnswer(after),
                           [this] {
                               return shownBy(entities().searchEntitiesProfile(corservices::EntityClient::SearchFilter(),
                                                                               Vector<corservices::ProfileId>(),
                                                                               SpaceId(), corservices::ResultRange()),
                                              [](const auto& list) { return "entities " + std::to_string(list.size()); });
                           },
                           "entities " + std::to_string(before.size()),
                           "entities " + std::to_string(after.size())};
    };
    const ServiceLook entityName{cstest::allProfilesEntitiesPath() + "/" + entityId,
                                 stored.dump(),
                                 renamed.dump(),
                                 [this, entityId] {
                                     return shownBy(entities().requestEntityProfile(
                                                        corservices::EntityId(String(entityId.c_str()))),
                                                    [](const corservices::EntityProfile& read) { return text(read.getName()); });
                                 },
                                 "cabin",
                                 "lodge"};
    const ServiceLook storage{storagePath,
                              "old bytes",
                              "new bytes",
                              [this, entity] {
                                  return shownBy(entities().requestExtendedStorage(entity), [](const auto& bytes) {
                                      return std::string(bytes.begin(), bytes.end());
                                  });
                              },
                              "old bytes",
                              "new bytes"};
    const auto wall = [this](std::string before, std::string after, const char* shownBefore, const char* shownAfter) {
        return ServiceLook{cstest::ServicesTestServer::wallPath(kLookSession.profileId),
                           std::move(before),
                           std::move(after),
                           [this] {
                               return shownBy(feed().requestWallForAllSpaces(Vector<String>(), corservices::ProfileId(),
                                                                             corservices::ResultRange(0, 20)),
                                              [](const auto& posts) {
                                                  std::string shown = "posts";
                                                  for (const corservices::WallPost& post : posts)
                                                      shown += " " + text(post.m_postId) + ":" +
                                                               std::to_string(post.m_comments.size()) + "/" +
                                                               std::to_string(post.m_likes.size());
                                                  return shown;
                                              });
                           },
                           shownBefore,
                           shownAfter};
    };
    const Vector<unsigned char> newBytes = {'n', 'e', 'w'};
    checkTable({
        {"an entity created", "POST", ownEntities,
         [&] {
             return AsyncResultBase(entities().createEntityProfile(
                 corservices::EntityCreation(String("house"), String("cabin"), String("{}"), Vector<String>(), SpaceId()),
                 corservices::ExtendedStorageProvider::None, Vector<unsigned char>(), String()));
         },
         {ownEntityCount({}, {stored})}},
        {"an entity updated over its revision", "PUT", cstest::allProfilesEntitiesPath() + "/" + entityId,
         [&] { return AsyncResultBase(entities().updateEntityProfile(entity)); }, {entityName}},
        {"an entity deleted", "DELETE", cstest::allProfilesEntitiesPath() + "/" + entityId,
         [&] { return AsyncResultBase(entities().deleteEntityProfile(entity.getEntityId())); },
         {ownEntityCount({stored}, {})}, true},
        {"an entity's extended storage replaced", "PUT", storagePath,
         [&] { return AsyncResultBase(entities().updateExtendedStorage(entity, newBytes)); }, {storage}, true},
        {"a post sent", "POST", cstest::ServicesTestServer::wallPath(kLookSession.profileId),
         [&] { return AsyncResultBase(feed().sendPost(corservices::WallPostCreation("hello"))); },
         {wall(wallAnswer(false), wallAnswer(true), "posts", "posts p1:1/1")}},
        {"a comment sent", "POST", cstest::ServicesTestServer::postPath("p1") + "/comments",
         [&] { return AsyncResultBase(feed().sendPostComment("p1", "well said")); },
         {wall(wallAnswer(true, false), wallAnswer(true), "posts p1:0/1", "posts p1:1/1")}},
        {"a like sent", "POST", cstest::ServicesTestServer::postPath("p1") + "/likes",
         [&] { return AsyncResultBase(feed().sendPostLike("p1")); },
         {wall(wallAnswer(true, true, false), wallAnswer(true), "posts p1:1/0", "posts p1:1/1")}},
        {"a post deleted", "DELETE", cstest::ServicesTestServer::postPath("p1"),
         [&] { return AsyncResultBase(feed().deletePost("p1")); },
         {wall(wallAnswer(true), wallAnswer(false), "posts p1:1/1", "posts")}, true},
    });
}

// A purchase the host cancels once it went out may still be made by the service: the look at the rewards the host
// makes right after the cancel asks the service. The service holds its answer, and the scheduler's thread stands in
// a job's step until the look was made, so nothing but the cancel itself can drop the rewards.
TEST_F(LookAfterChangeTest, APurchaseCancelledOnceSentLeavesTheRewardsToTheService)
{
    const auto hold = std::make_shared<cstest::ReplyHold>();
    m_services.http().route(cstest::profileRewardsPath(), [hold](const cstest::ReceivedRequest& request) {
        if (request.method != "POST")
            return cstest::ScriptedResponse::withBody(200, rewardsAnswer(false));
        cstest::ScriptedResponse held = cstest::ScriptedResponse::withBody(200, R"({"unitBalance":0})");
        held.hold = hold;
        return held;
    });
    ASSERT_TRUE(cstest::completes(club().requestRewards(space())));
    const std::size_t looks = m_services.requestsOf("GET", cstest::profileRewardsPath()).size();
    corservices::LoggingHelper::setLevel(corservices::LogLevel::Debug);
    corservices::AsyncResult<Vector<corservices::RewardInfo>> look;
    corservices::AsyncResult<unsigned int> bought = club().purchaseReward(String("r1"), 1, space());
    ASSERT_TRUE(hold->waitForHeld(1, cstest::kWaitDeadline));
    {
        // A job leaving its step, on the scheduler's thread, which then holds no lock the host's calls take.
        cstest::LogGate polling("State: Running");
        ASSERT_TRUE(polling.waitUntilReached());
        bought.cancel();
        EXPECT_EQ(bought.getError().m_code, corservices::Errors::CANCELED);
        look = club().requestRewards(space());
        EXPECT_FALSE(look.hasSucceeded()) << "answered from the rewards cached before the purchase";
    }
    corservices::LoggingHelper::setLevel(corservices::LogLevel::Warning);
    ASSERT_TRUE(cstest::completes(look));
    EXPECT_EQ(m_services.requestsOf("GET", cstest::profileRewardsPath()).size(), looks + 1);
    hold->release();
}

// A host thread cancels a purchase once it went out, and is held between the purchase's job being told and the
// purchase reading as cancelled, where another host thread that waits on the purchase may look at any moment: a
// purchase that reads as ended there must find the rewards gone, so that the look reaches the service.
TEST_F(LookAfterChangeTest, ACancelledPurchaseReadsAsEndedOnlyOnceTheRewardsWent)
{
    const auto hold = std::make_shared<cstest::ReplyHold>();
    m_services.http().route(cstest::profileRewardsPath(), [hold](const cstest::ReceivedRequest& request) {
        if (request.method != "POST")
            return cstest::ScriptedResponse::withBody(200, rewardsAnswer(false));
        cstest::ScriptedResponse held = cstest::ScriptedResponse::withBody(200, R"({"unitBalance":0})");
        held.hold = hold;
        return held;
    });
    ASSERT_TRUE(cstest::completes(club().requestRewards(space())));
    const auto looks = [this] { return m_services.requestsOf("GET", cstest::profileRewardsPath()).size(); };
    const std::size_t looksBefore = looks();
    corservices::AsyncResult<unsigned int> bought = club().purchaseReward(String("r1"), 1, space());
    ASSERT_TRUE(hold->waitForHeld(1, cstest::kWaitDeadline));
    cstest::CancelLatch latch(corservices::InstancesManager::getInstance()->getScheduler(), bought.getDescription());
    std::thread canceller([bought]() mutable { bought.cancel(); });
    ASSERT_TRUE(latch.waitUntilHeld()) << "the cancel never reached the watch";
    const bool ended = !bought.isProcessing();
    const corservices::AsyncResult<Vector<corservices::RewardInfo>> look = club().requestRewards(space());
    EXPECT_FALSE(ended && look.hasSucceeded() && looks() == looksBefore)
        << "the purchase read as cancelled while the rewards of before were still cached";
    latch.release();
    canceller.join();
    EXPECT_EQ(bought.getError().m_code, corservices::Errors::CANCELED);
    ASSERT_TRUE(cstest::completes(look));
    EXPECT_EQ(looks(), looksBefore + 1) << "the look after the cancel was answered from the cache";
    hold->release();
}

// A completion waiting for its answer when the library resumes from its suspended mode is cancelled by the resume
// (0xFFFD), which the host did not ask for; the service may have made it. The session's progressions, which the
// resume's emptying of the caches leaves, went with the completion, so the host's look at the unit actions asks the
// service and shows the item completed.
TEST_F(LookAfterChangeTest, AChangeCancelledByAResumeLeavesItsViewsToTheService)
{
    const auto hold = std::make_shared<cstest::ReplyHold>();
    const auto made = std::make_shared<std::atomic<bool>>(false);
    m_services.http().route(cstest::profileActionsPath(), [hold, made](const cstest::ReceivedRequest& request) {
        if (request.method == "GET")
            return cstest::ScriptedResponse::withBody(200, progressionsAnswer(made->load()));
        made->store(true);
        cstest::ScriptedResponse held = cstest::ScriptedResponse::withBody(200, R"({"actions":[{"id":"u1"}]})");
        held.hold = hold;
        return held;
    });
    const auto unitShown = [this] {
        return shownBy(club().requestActionsUnit(space()), [](const auto& list) {
            return list.size() == 1 ? "completed " + yesNo(list[0].m_isCompleted) : std::string("missing");
        });
    };
    ASSERT_EQ(unitShown(), "completed no");
    const auto gets = [this] { return m_services.requestsOf("GET", cstest::profileActionsPath()).size(); };
    const std::size_t getsBefore = gets();
    corservices::AsyncResult<Vector<String>> completed = club().completeActionsUnit({String("u1")}, space());
    ASSERT_TRUE(hold->waitForHeld(1, cstest::kWaitDeadline));
    ASSERT_TRUE(corservices::PlatformHelper::changeState(corservices::PlatformHelper::Suspended).hasSucceeded());
    corservices::AsyncResultBatch<corservices::Facade*, void*> resumed =
        corservices::PlatformHelper::changeState(corservices::PlatformHelper::Foreground);
    ASSERT_TRUE(cstest::completes(completed));
    EXPECT_EQ(completed.getError().m_code, corservices::Errors::CANCELED_BY_RESUME);
    ASSERT_TRUE(cstest::completes(resumed));
    ASSERT_TRUE(resumed.hasSucceeded()) << resumed.getError().m_message.getUtf8();
    EXPECT_EQ(unitShown(), "completed yes");
    EXPECT_GT(gets(), getsBefore) << "the unit actions were answered from the session's progressions of before";
    hold->release();
}

// A completion the service answered brings the unit actions in line, and the session's progressions they are cut
// from too: once the library empties its caches (a locale change, a regained focus, a resume from the suspended
// mode), which leave the session's progressions, the unit actions rebuilt from them still show the item completed.
TEST_F(LookAfterChangeTest, AReconciledCompletionBringsTheSessionsProgressionsInLine)
{
    using corservices::PlatformHelper;
    const auto changeState = [](PlatformHelper::State away) {
        ASSERT_TRUE(PlatformHelper::changeState(away).hasSucceeded());
        corservices::AsyncResultBatch<corservices::Facade*, void*> back = PlatformHelper::changeState(PlatformHelper::Foreground);
        ASSERT_TRUE(cstest::completes(back));
        ASSERT_TRUE(back.hasSucceeded()) << back.getError().m_message.getUtf8();
    };
    const struct {
        const char* name;
        std::function<void()> empty;
    } emptyings[] = {
        {"a locale change", [] { corservices::InstancesManager::getInstance()->setLocaleCode(String("de-DE")); }},
        {"a regained focus", [&] { changeState(PlatformHelper::Background); }},
        {"a resume from the suspended mode", [&] { changeState(PlatformHelper::Suspended); }},
    };
    const auto unitShown = [this] {
        return shownBy(club().requestActionsUnit(space()), [](const auto& list) {
            for (const auto& item : list) {
                if (text(item.m_id) == "u1")
                    return "completed " + yesNo(item.m_isCompleted);
            }
            return std::string("missing");
        });
    };
    for (const auto& emptying : emptyings) {
        SCOPED_TRACE(emptying.name);
        forgetCaches();
        const auto made = std::make_shared<std::atomic<bool>>(false);
        m_services.http().route(cstest::profileActionsPath(), [made](const cstest::ReceivedRequest& request) {
            if (request.method == "GET")
                return cstest::ScriptedResponse::withBody(200, progressionsAnswer(made->load()));
            made->store(true);
            return cstest::ScriptedResponse::withBody(200, R"({"actions":[{"id":"u1"}]})");
        });
        ASSERT_EQ(unitShown(), "completed no");
        const corservices::AsyncResult<Vector<String>> completed = club().completeActionsUnit({String("u1")}, space());
        ASSERT_TRUE(cstest::completes(completed));
        ASSERT_TRUE(completed.hasSucceeded()) << completed.getError().m_message.getUtf8();
        EXPECT_EQ(unitShown(), "completed yes");
        ASSERT_NO_FATAL_FAILURE(emptying.empty());
        EXPECT_EQ(unitShown(), "completed yes") << "the unit actions were cut from the progressions of before";
    }
}

}  // namespace
