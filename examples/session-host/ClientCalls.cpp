// The calls: what each client is for, in the order a game meets them.
#include "ClientCalls.h"

#include "CallOutcome.h"

#include <corservices/core/http/HttpClient.h>
#include <corservices/core/http/HttpGet.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/application/ApplicationClient.h>
#include <corservices/services/authentication/AuthenticationClient.h>
#include <corservices/services/club/ClubClient.h>
#include <corservices/services/configuration/ConfigurationClient.h>
#include <corservices/services/configuration/FeatureSwitch.h>
#include <corservices/services/entity/EntityClient.h>
#include <corservices/services/event/EventClient.h>
#include <corservices/services/event/EventInfoCustom.h>
#include <corservices/services/friend/FriendClient.h>
#include <corservices/services/leaderboard/LeaderboardClient.h>
#include <corservices/services/mobileExtension/MobileExtensionClient.h>
#include <corservices/services/news/NewsClient.h>
#include <corservices/services/notification/NotificationClient.h>
#include <corservices/services/primaryStore/PrimaryStoreClient.h>
#include <corservices/services/profile/ProfileClient.h>
#include <corservices/services/remoteLog/RemoteLog.h>
#include <corservices/services/remoteLog/RemoteLogClient.h>
#include <corservices/services/secondaryStore/SecondaryStoreClient.h>
#include <corservices/services/socialFeed/SocialFeedClient.h>
#include <corservices/services/stats/StatsClient.h>

#include <cstdio>

namespace example {

namespace {

using corservices::Facade;
using corservices::SpaceId;
using corservices::String;
using corservices::Vector;

// What the demo game names in its services: its leaderboard, the store item it sells, the country and language
// of its legal texts, and the player's age.
constexpr const char* kLeaderboard = "score";
constexpr const char* kStoreItem = "5701a3c2-0000-4000-8000-000000000001";
constexpr const char* kLegalCountry = "US";
constexpr const char* kLegalLanguage = "en";
constexpr unsigned kPlayerAge = 30;

bool printSession(Facade& facade, const std::string&)
{
    const corservices::SessionInfo session = facade.getAuthenticationClient().getSessionInfo();
    std::printf("authentication: profile %s\n", static_cast<const String&>(session.getProfileId()).getUtf8());
    return true;
}

bool printSwitches(Facade& facade, const std::string&)
{
    const corservices::FeatureSwitch& switches = facade.getConfigurationClient().getFeatureSwitch();
    for (int id = 0; id <= corservices::FeatureSwitchId::WebSocketClient; ++id) {
        const auto switchId = static_cast<corservices::FeatureSwitchId::Enum>(id);
        std::printf("configuration: %s: %s\n", corservices::FeatureSwitchId::getString(switchId),
                    switches.isEnabled(switchId) ? "on" : "off");
    }
    return true;
}

bool printApplication(Facade& facade, const std::string&)
{
    // The default id stands for the game's own application.
    auto info = facade.getApplicationClient().requestInfo(corservices::ApplicationId());
    if (!succeeded(info, "application"))
        return false;
    std::printf("application: %s\n", info.getResult().m_name.getUtf8());
    return true;
}

bool printOwnProfile(Facade& facade, const std::string&)
{
    const corservices::ProfileId own = facade.getAuthenticationClient().getSessionInfo().getProfileId();
    auto profiles = facade.getProfileClient().requestProfiles(Vector<corservices::ProfileId>(1, own));
    if (!succeeded(profiles, "profile"))
        return false;
    for (const auto& [id, profile] : profiles.getResult())
        std::printf("profile: %s\n", profile.m_nameOnPlatform.getUtf8());
    return true;
}

bool printFriends(Facade& facade, const std::string&)
{
    auto friends = facade.getFriendClient().requestFriends(corservices::FriendClient::All);
    if (!succeeded(friends, "friends"))
        return false;
    std::printf("friends: %zu\n", friends.getResult().size());
    for (const corservices::FriendInfo& friendInfo : friends.getResult()) {
        if (friendInfo.m_infoClub.isValid())
            std::printf("friend: %s\n", friendInfo.m_infoClub->m_profileInfo.m_nameOnPlatform.getUtf8());
    }
    return true;
}

bool printFeed(Facade& facade, const std::string&)
{
    auto posts = facade.getSocialFeedClient().requestFeed(corservices::SocialFeedClient::SearchFilter(),
                                                          corservices::ResultRange(0, 10));
    if (!succeeded(posts, "social feed"))
        return false;
    std::printf("social feed: %zu posts\n", posts.getResult().size());
    return true;
}

bool printNews(Facade& facade, const std::string&)
{
    auto news = facade.getNewsClient().requestProfileNews(SpaceId(), corservices::CountryName::NotSpecified);
    if (!succeeded(news, "news"))
        return false;
    std::printf("news: %zu\n", news.getResult().size());
    for (const corservices::NewsInfo& item : news.getResult())
        std::printf("news: %s\n", item.m_title.getUtf8());
    return true;
}

bool printLegalTexts(Facade& facade, const std::string&)
{
    auto texts = facade.getMobileExtensionClient().requestLegalOptIns(kLegalCountry, kLegalLanguage,
                                                                       corservices::LegalOptIns::Plain);
    if (!succeeded(texts, "legal texts"))
        return false;
    std::printf("legal texts: key %s\n", texts.getResult().m_legalOptinsKey.getUtf8());
    return true;
}

bool printRewards(Facade& facade, const std::string&)
{
    // The club offers what suits the player's age.
    facade.getClubClient().setPlayerAge(kPlayerAge);
    auto rewards = facade.getClubClient().requestRewards(SpaceId());
    if (!succeeded(rewards, "club rewards"))
        return false;
    std::printf("club rewards: %zu\n", rewards.getResult().size());
    return true;
}

bool printCommunityStats(Facade& facade, const std::string&)
{
    auto stats = facade.getStatsClient().requestStatsCommunity(SpaceId());
    if (!succeeded(stats, "community stats"))
        return false;
    std::printf("community stats: %zu\n", stats.getResult().size());
    return true;
}

bool printLeaderboard(Facade& facade, const std::string&)
{
    auto board = facade.getLeaderboardClient().requestLeaderboard(String(kLeaderboard), 0,
                                                                  corservices::ResultRange(0, 10), SpaceId());
    if (!succeeded(board, "leaderboard"))
        return false;
    std::printf("leaderboard %s: %zu standings\n", kLeaderboard, board.getResult().standings.size());
    return true;
}

bool printOwnEntities(Facade& facade, const std::string&)
{
    // No profile stands for the player's own.
    auto entities = facade.getEntityClient().searchEntitiesProfile(
        corservices::EntityClient::SearchFilter(), Vector<corservices::ProfileId>(), SpaceId(),
        corservices::ResultRange(0, 10));
    if (!succeeded(entities, "entities"))
        return false;
    std::printf("entities: %zu\n", entities.getResult().size());
    return true;
}

bool pushEvent(Facade& facade, const std::string&)
{
    // Sent on the library's period, or by the end of the run (main.cpp).
    const corservices::PushEventResult::Enum pushed = facade.getEventClient().pushEvent(
        corservices::EventInfoCustom("example", corservices::Json("{\"step\":\"signed in\"}")));
    std::printf("event pushed: %d\n", static_cast<int>(pushed));
    return pushed == corservices::PushEventResult::Success;
}

bool printStoreItem(Facade& facade, const std::string&)
{
    const Vector<corservices::StoreItemId> items(1, corservices::StoreItemId(String(kStoreItem)));
    auto read = facade.getSecondaryStoreClient().requestItems(items, SpaceId());
    if (!succeeded(read, "store items"))
        return false;
    std::printf("store items: %zu\n", read.getResult().size());
    for (const corservices::StoreItem& item : read.getResult())
        std::printf("store item: %s\n", item.m_nameId.getUtf8());
    return true;
}

bool tellFirstPartyProducts(Facade& facade, const std::string&)
{
    // What the platform's own store says the player owns.
    const Vector<corservices::PrimaryStoreInventoryItem> owned(
        1, corservices::PrimaryStoreInventoryItem("dlc-1", corservices::PrimaryStoreInventoryItem::ReadyToUse));
    auto told = facade.getPrimaryStoreClient().initializePrimaryStoreProducts(owned);
    if (!succeeded(told, "first-party products"))
        return false;
    std::printf("first-party products: told\n");
    return true;
}

bool pollCustomNotifications(Facade& facade, const std::string&)
{
    // A game keeps its listener and polls it every frame; here once.
    corservices::ListenerHandler<corservices::NotificationCustom> listener =
        facade.getNotificationClient().createNotificationListenerCustom();
    std::printf("custom notifications: %s\n", listener.isNotificationAvailable() ? "waiting" : "none");
    return true;
}

bool sendRemoteLog(Facade& facade, const std::string&)
{
    corservices::RemoteLog record(String("the example host signed in"));
    record.addField("host", "session_host");
    facade.getRemoteLogClient().sendRemoteLog(corservices::RemoteLogLevel::Info, record);
    std::printf("remote log: handed over\n");
    return true;
}

bool printMessageOfTheDay(Facade& facade, const std::string& servicesAddress)
{
    const std::string url = "https://" + servicesAddress + "/motd";
    const corservices::HttpGet request(String(url.c_str()), corservices::HttpHeader());
    auto reply = facade.getHttpClient().sendRequest(request);
    if (!succeeded(reply, "message of the day"))
        return false;
    std::printf("message of the day: status %u, %s\n", reply.getResult().getStatusCode(),
                reply.getResult().getBodyAsString().getUtf8());
    return true;
}

using Call = bool (*)(Facade&, const std::string&);

constexpr Call kCalls[] = {
    &printSession,        &printSwitches,    &printApplication,       &printOwnProfile,
    &printFriends,        &printFeed,        &printNews,              &printLegalTexts,
    &printRewards,        &printCommunityStats, &printLeaderboard,    &printOwnEntities,
    &pushEvent,           &printStoreItem,   &tellFirstPartyProducts, &pollCustomNotifications,
    &sendRemoteLog,       &printMessageOfTheDay,
};

}  // namespace

int callEachClient(Facade& facade, const std::string& servicesAddress)
{
    int failures = 0;
    for (const Call call : kCalls) {
        if (!call(facade, servicesAddress))
            ++failures;
    }
    return failures;
}

}  // namespace example
