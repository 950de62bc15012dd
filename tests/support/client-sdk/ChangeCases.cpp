// The rows of the club, friend, population and user changes and their looks.
#include "tests/support/client-sdk/ChangeCases.h"

#include "tests/support/client-sdk/ChallengeFixtures.h"
#include "tests/support/client-sdk/NotificationService.h"
#include "tests/support/client-sdk/NumberedGuid.h"
#include "tests/support/client-sdk/StringText.h"

#include "corservices/services/cacheManager/CacheManager.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/services/club/ClubClient.h>
#include <corservices/services/friend/FriendClient.h>
#include <corservices/services/mobileExtension/MobileExtensionClient.h>
#include <corservices/services/profile/ProfileClient.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <tuple>

namespace cstest {

namespace {

using corservices::AsyncResultBase;
using corservices::SpaceId;
using corservices::String;
using corservices::Vector;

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

// The space's one badge, completed or not.
std::string badgesAnswer(bool completed)
{
    nlohmann::json badge = progressionItemJson(0, 0, true, "b1");
    badge["isCompleted"] = completed;
    return nlohmann::json{{"actions", {badge}}}.dump();
}

// The player's challenges: none, or the one of the fixtures with `status`.
std::string challengesAnswer(const char* status)
{
    nlohmann::json list = nlohmann::json::array();
    if (status) {
        nlohmann::json challenge = challengeInfoJson();
        challenge["status"] = status;
        list.push_back(challenge);
    }
    return list.dump();
}

std::string friendsAnswer(const std::vector<FriendFixture>& friends)
{
    nlohmann::json list = nlohmann::json::array();
    for (const FriendFixture& friendFixture : friends)
        list.push_back(friendFixture.json());
    return nlohmann::json{{"friends", list}}.dump();
}

std::string populationsAnswer(const char* name)
{
    PopulationFixture population;
    population.name = name;
    population.subject = "tier";
    return nlohmann::json{{"populations", {population.json()}}}.dump();
}

SpaceId spaceOf(const SessionFixture& session)
{
    return SpaceId(String(session.spaceId.c_str()));
}

// What the club's notification service tells the session of a change of `type` in its space; `progression` names
// the kind of a progression reached.
std::string clubNotification(const char* type, const SessionFixture& session, const char* progression = nullptr)
{
    nlohmann::json content = nlohmann::json::object();
    if (progression)
        content["type"] = progression;
    return nlohmann::json{{"notificationType", type}, {"spaceId", session.spaceId}, {"content", content}}.dump();
}

}  // namespace

std::string yesNo(bool value)
{
    return value ? "yes" : "no";
}

std::string clubRewardsAnswer(bool owned, bool accomplished)
{
    nlohmann::json reward = rewardJson();
    reward["isOwned"] = owned;
    reward["requiredActions"]["accomplished"] = accomplished;
    return nlohmann::json{{"rewards", {reward}}}.dump();
}

std::string clubProgressionsAnswer(bool completed)
{
    nlohmann::json actions = nlohmann::json::array();
    for (const auto& [id, value, xp] : {std::tuple{"u1", 5, 10}, std::tuple{"x1", 0, 50}, std::tuple{"c1", 0, 0}}) {
        nlohmann::json item = progressionItemJson(value, xp, false, id);
        item["isCompleted"] = completed;
        actions.push_back(item);
    }
    return nlohmann::json{{"actions", actions}}.dump();
}

ConfigurationFixture changeCasesConfiguration(const ServicesTestServer& services, LibraryRetries retries)
{
    ConfigurationFixture configuration;
    configuration.resourceUrls = clubUrlTemplates(services, true);
    configuration.resourceUrls.emplace_back("friends", services.friendsUrlTemplate());
    configuration.resources = {{"profiles", 3}, {"populations", 1}, {"users", 3}};
    configuration.switches = {{"PopulationsAutomaticFetch", true},
                              {"PopulationsAutomaticUpdate", true},
                              {"SecondaryStore", false}};
    configuration.clubServices.push_back({"dynamicpanelurl", services.base() + kChangeCasesPanelPath});
    NotificationService::switchOn(configuration);
    configuration.sdkHttpParam =
        nlohmann::json{{"maxCount", retries == LibraryRetries::On ? 2 : 0},
                       {"retryParam", {{"initialDelayMsec", 100}, {"incrementFactorMsec", 0}, {"randomDelayMsec", 0}}},
                       {"timeoutParam", {{"initialDelayMsec", configuration.httpTimeoutMs}, {"incrementFactorMsec", 0}}}}
            .dump();
    // The notification connection opens again after the library's floor of a second, which a test passes at once
    // on the library's clock.
    NotificationService::retryOpeningsAfter(configuration, 100);
    return configuration;
}

void forgetEveryCache(corservices::FacadeInternal& facade)
{
    corservices::CacheManager::clearCaches(facade, nullptr);
}

std::vector<ServiceChangeCase> clubChangeCases(corservices::Facade& facade, const SessionFixture& session)
{
    corservices::ClubClient& club = facade.getClubClient();
    const SpaceId space = spaceOf(session);
    const ServiceLook rewards{profileRewardsPath(),
                              clubRewardsAnswer(false),
                              clubRewardsAnswer(true),
                              looking([&club, space] { return club.requestRewards(space); },
                                      [](const auto& list) {
                                          return list.size() == 1 ? "owned " + yesNo(list[0].m_isOwned) : "none";
                                      }),
                              "owned no",
                              "owned yes",
                              true};
    // The actions a reward requires, which a completion may accomplish.
    const ServiceLook rewardRequirements{
        profileRewardsPath(),
        clubRewardsAnswer(false, false),
        clubRewardsAnswer(false, true),
        looking([&club, space] { return club.requestRewards(space); },
                [](const auto& list) {
                    return list.size() == 1 ? "accomplished " + yesNo(list[0].m_requiredActions.m_accomplished)
                                            : "none";
                }),
        "accomplished no",
        "accomplished yes",
        true};
    // A badge, which a purchase or a completion may complete.
    const ServiceLook badges{profileActionsPath(),
                             badgesAnswer(false),
                             badgesAnswer(true),
                             looking([&club, space] { return club.requestBadges(space); },
                                     [](const auto& list) {
                                         return list.size() == 1 ? "badge " + yesNo(list[0].m_isCompleted) : "none";
                                     }),
                             "badge no",
                             "badge yes",
                             true,
                             "onlyBadges=true"};
    const ServiceLook panel{kChangeCasesPanelPath,
                            R"({"url":"https://panel/before"})",
                            R"({"url":"https://panel/after"})",
                            looking([&club, space] { return club.requestProgressionPanelUrl(space); }, text),
                            "https://panel/before",
                            "https://panel/after",
                            true};
    // The challenge's status as the host reads it, by the service's name for it; none without a challenge.
    const auto challenges = [&club, space](const char* before, const char* after) {
        return ServiceLook{profileChallengesPath(),
                           challengesAnswer(before),
                           challengesAnswer(after),
                           looking(
                               [&club, space] {
                                   return club.requestChallengesProfile(space,
                                                                        corservices::ChallengeStatus::Unspecified);
                               },
                               [](const auto& list) {
                                   std::string shown = "status";
                                   for (const corservices::ChallengeInfo& challenge : list)
                                       shown += std::string(" ") + statusName(challenge.m_status);
                                   return shown;
                               }),
                           std::string("status") + (before ? std::string(" ") + before : ""),
                           std::string("status") + (after ? std::string(" ") + after : ""),
                           true};
    };
    // The item `id` of a progression list, which the session's progressions of the space are cut into.
    const auto progressions = [](const char* id, auto request) {
        return ServiceLook{profileActionsPath(),
                           clubProgressionsAnswer(false),
                           clubProgressionsAnswer(true),
                           looking(request,
                                   [id](const auto& list) {
                                       for (const auto& item : list) {
                                           if (text(item.m_id) == id)
                                               return "completed " + yesNo(item.m_isCompleted);
                                       }
                                       return std::string("missing");
                                   }),
                           "completed no",
                           "completed yes",
                           true,
                           "",
                           true};
    };
    const corservices::ChallengeId challenge{String(kChallengeId)};
    const auto completion = [](const char* id) { return nlohmann::json{{"actions", {{{"id", id}}}}}.dump(); };
    return {
        {"a reward bought", "POST", profileRewardsPath(),
         [&club, space] { return AsyncResultBase(club.purchaseReward(String("r1"), 1, space)); },
         {rewards, panel, badges}, false, R"({"unitBalance":0})", clubNotification("CLUB_REWARD_PURCHASED", session)},
        {"a challenge activated", "POST", profileChallengesPath(),
         [&club, space, challenge] { return AsyncResultBase(club.activateChallengeProfile(challenge, space)); },
         {challenges(nullptr, "activated"), panel}, false, "{}",
         clubNotification("CLUB_CHALLENGE_PARTICIPATION", session)},
        {"a challenge banked", "PUT", profileChallengesPath(),
         [&club, space, challenge] { return AsyncResultBase(club.bankChallengeProfile(challenge, space)); },
         {challenges("completed", "banked"), panel}, true, "{}", clubNotification("CLUB_CHALLENGE_BANKED", session)},
        {"a challenge deleted", "DELETE", profileChallengesPath(),
         [&club, space, challenge] { return AsyncResultBase(club.deleteChallengeProfile(challenge, space)); },
         {challenges("activated", nullptr), panel}, true},
        {"a unit action completed", "PUT", profileActionsPath(),
         [&club, space] { return AsyncResultBase(club.completeActionsUnit({String("u1")}, space)); },
         {progressions("u1", [&club, space] { return club.requestActionsUnit(space); }), panel, badges,
          rewardRequirements},
         true, completion("u1"), clubNotification("CLUB_PROGRESSION_REACHED", session, "Unit")},
        {"an XP action completed", "PUT", profileActionsPath(),
         [&club, space] { return AsyncResultBase(club.completeActionsXp({String("x1")}, space)); },
         {progressions("x1", [&club, space] { return club.requestActionsXp(space); }), panel, badges,
          rewardRequirements},
         true, completion("x1"), clubNotification("CLUB_PROGRESSION_REACHED", session, "XP")},
        {"a condition completed", "PUT", profileActionsPath(),
         [&club, space] { return AsyncResultBase(club.completeConditions({String("c1")}, space)); },
         {progressions("c1", [&club, space] { return club.requestConditions(space); }), panel, badges,
          rewardRequirements},
         true, completion("c1"), clubNotification("CLUB_PROGRESSION_REACHED", session, "Condition")},
    };
}

std::vector<ServiceChangeCase> friendPopulationAndUserChangeCases(corservices::Facade& facade,
                                                                  const SessionFixture& session)
{
    corservices::FriendClient& friends = facade.getFriendClient();
    corservices::ProfileClient& profiles = facade.getProfileClient();
    corservices::MobileExtensionClient& mobile = facade.getMobileExtensionClient();
    const SpaceId space = spaceOf(session);
    const auto friendNamed = [](unsigned n, const char* state) {
        return FriendFixture{numberedGuid(n, 0x2222), "friend" + std::to_string(n), state};
    };
    // A list of club relationships as the host reads it: the cached club friends, or the invitations received or
    // sent, which are asked each time.
    using FriendsRequest = std::function<corservices::AsyncResult<Vector<corservices::FriendInfo>>()>;
    const auto clubFriends = [](FriendsRequest request, std::vector<FriendFixture> before,
                                std::vector<FriendFixture> after, const char* shownBefore, const char* shownAfter,
                                bool cached) {
        return ServiceLook{ServicesTestServer::friendsPath(),
                           friendsAnswer(before),
                           friendsAnswer(after),
                           looking(request,
                                   [](const auto& list) {
                                       std::string shown = "friends";
                                       for (const corservices::FriendInfo& friendInfo : list) {
                                           const auto& club = *friendInfo.getInfoClub();
                                           shown += " " + text(club.m_profileInfo.m_nameOnPlatform) + ":" +
                                                    std::to_string(club.m_relationship);
                                       }
                                       return shown;
                                   }),
                           shownBefore,
                           shownAfter,
                           cached};
    };
    const FriendsRequest clubList = [&friends] { return friends.requestFriends(corservices::FriendClient::Club); };
    const FriendsRequest invitesReceived = [&friends] { return friends.requestFriendsClubInvites(); };
    const FriendsRequest invitesSent = [&friends] { return friends.requestFriendsClubPending(); };
    const auto friendPath = [&](unsigned n) {
        return ServicesTestServer::friendsPath() + "/" + friendNamed(n, "").pid;
    };
    const auto friendId = [&](unsigned n) { return corservices::ProfileId(String(friendNamed(n, "").pid.c_str())); };
    const ServiceLook populations{ServicesTestServer::kPopulationsPath,
                                  populationsAnswer("silver"),
                                  populationsAnswer("gold"),
                                  looking([&profiles, space] { return profiles.requestPopulations({space}); },
                                          [](const auto& list) {
                                              std::string shown = "populations";
                                              for (const corservices::PopulationInfo& population : list) {
                                                  shown += " ";
                                                  shown += text(population.m_name);
                                              }
                                              return shown;
                                          }),
                                  "populations silver",
                                  "populations gold",
                                  true};
    const ServiceLook legalStatus{ServicesTestServer::kOwnUserPath,
                                  R"({"hasAcceptedLegalOptins":false})",
                                  R"({"hasAcceptedLegalOptins":true})",
                                  looking([&profiles] { return profiles.requestUserLegalOptinsStatus(); },
                                          [](bool accepted) { return "accepted " + yesNo(accepted); }),
                                  "accepted no",
                                  "accepted yes",
                                  true};
    const std::string usersPolicies = std::string(ServicesTestServer::kUsersPath) + "/" + session.userId + "/policies";
    return {
        {"a friend invited", "POST", ServicesTestServer::friendsPath(),
         [&friends, id = friendId(5)] { return AsyncResultBase(friends.sendFriendsClubInvite({id})); },
         {clubFriends(invitesSent, {}, {friendNamed(5, "PendingSentInvite")}, "friends", "friends friend5:1", false)}},
        {"an invitation accepted", "PUT", friendPath(4),
         [&friends, id = friendId(4)] { return AsyncResultBase(friends.acceptFriendClubInvite(id)); },
         {clubFriends(clubList, {friendNamed(4, "PendingReceivedInvite")}, {friendNamed(4, "Friends")}, "friends",
                      "friends friend4:3", true)},
         true},
        {"an invitation declined", "DELETE", friendPath(4),
         [&friends, id = friendId(4)] { return AsyncResultBase(friends.declineFriendClubInvite(id)); },
         {clubFriends(invitesReceived, {friendNamed(4, "PendingReceivedInvite")}, {}, "friends friend4:2", "friends",
                      false)},
         true},
        {"a friend removed", "DELETE", friendPath(1),
         [&friends, id = friendId(1)] { return AsyncResultBase(friends.removeFriendClub(id)); },
         {clubFriends(clubList, {friendNamed(1, "Friends")}, {}, "friends friend1:3", "friends", true)}, true},
        {"the population data updated", "PUT", ServicesTestServer::kPopulationsDataPath,
         [&profiles, space] {
             return AsyncResultBase(profiles.updatePopulationData(space, corservices::Json(R"({"level":12})")));
         },
         // A real service answers a repeat of a PUT of data as the first.
         {populations}, true, populationsAnswer("gold"), "", 200},
        {"the legal texts accepted", "PUT", usersPolicies,
         [&mobile] {
             return AsyncResultBase(
                 mobile.acceptLegalOptIns(corservices::LegalOptInsKey(String("FR"), String("fr"), String("key-2"))));
         },
         {legalStatus}, true},
    };
}

}  // namespace cstest
