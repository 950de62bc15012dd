// Every change a host asks of the club, friend, population, user, entity and social feed services, made by the
// service and then ended by a dropped connection, a server error or no reply within the library's time-out,
// followed by the host's own look at every view the change may change: the look reaches the service and shows the
// change, never a view the library cached before it. A club change the service answered shows the change in every
// look as well. A change the service refused leaves a cached view in place. A change cancelled, by the host or by a
// resume, once it went out, and a completion the service answered, leave no view of before behind either. Once the
// library gave its notification connection up, a club change made elsewhere shows at the next look, until a
// connection opens again. One signed-in facade serves each client's rows.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "tests/support/client-sdk/CacheEmptying.h"
#include "tests/support/client-sdk/CancelLatch.h"
#include "tests/support/client-sdk/ChallengeFixtures.h"
#include "tests/support/client-sdk/ChangeCases.h"
#include "tests/support/client-sdk/EntityFixtures.h"
#include "tests/support/client-sdk/LogGate.h"
#include "tests/support/client-sdk/LookAfterChange.h"
#include "tests/support/client-sdk/NotificationGap.h"
#include "tests/support/client-sdk/NotificationService.h"
#include "tests/support/client-sdk/NumberedGuid.h"
#include "tests/support/client-sdk/StringText.h"
#include "tests/support/client-sdk/TestHost.h"

#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/PlatformHelper.h>
#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/log/LoggingHelper.h>
#include <corservices/services/club/ClubClient.h>
#include <corservices/services/entity/EntityClient.h>
#include <corservices/services/secondaryStore/SecondaryStoreClient.h>
#include <corservices/services/socialFeed/SocialFeedClient.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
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

// Each look at the row's views shows the view before the change; `gets` takes how often the service was asked
// for each.
void readEveryLookBefore(const ServiceChangeCase& row, const cstest::ChangeService& service,
                         std::vector<std::size_t>* gets)
{
    for (const ServiceLook& look : row.looks) {
        ASSERT_EQ(look.read(), look.shownBefore) << look.path;
        gets->push_back(service.getsOf(look));
    }
}

// Each look after the change asks the service again and shows the change.
void expectEveryLookAsksAndShowsTheChange(const ServiceChangeCase& row, const cstest::ChangeService& service,
                                          const std::vector<std::size_t>& gets)
{
    for (std::size_t n = 0; n < row.looks.size(); ++n) {
        EXPECT_EQ(row.looks[n].read(), row.looks[n].shownAfter) << row.looks[n].path;
        EXPECT_GT(service.getsOf(row.looks[n]), gets[n]) << row.looks[n].path;
    }
}

class LookAfterChangeTest : public ::testing::Test {
protected:
    explicit LookAfterChangeTest(cstest::LibraryRetries retries = cstest::LibraryRetries::Off)
    {
        cstest::ConfigurationFixture configuration = cstest::changeCasesConfiguration(m_services, retries);
        for (const auto& [name, url] : cstest::entityUrlTemplates(m_services))
            configuration.resourceUrls.emplace_back(name, url);
        for (const auto& [name, url] : m_services.socialFeedUrlTemplates())
            configuration.resourceUrls.emplace_back(name, url);
        m_services.serve(kLookSession, configuration);
        m_services.serveUser(cstest::UserFixture());
        m_services.servePopulations({});
        m_signedIn.emplace(m_services);
    }

    void SetUp() override { ASSERT_TRUE(m_signedIn->sessionCreated()); }

    corservices::FacadeInternal& facade() { return *m_signedIn->facade().getFacadeInternal(); }
    corservices::ClubClient& club() { return m_signedIn->facade().getClubClient(); }
    corservices::EntityClient& entities() { return m_signedIn->facade().getEntityClient(); }
    corservices::SocialFeedClient& feed() { return m_signedIn->facade().getSocialFeedClient(); }
    static SpaceId space() { return SpaceId(String(kLookSession.spaceId.c_str())); }
    void forgetCaches() { cstest::forgetEveryCache(facade()); }

    // The service answers the rewards' looks at once and holds the answer to a reward purchase until the test lets
    // it go.
    std::shared_ptr<cstest::ReplyHold> holdRewardPurchases()
    {
        const auto hold = std::make_shared<cstest::ReplyHold>();
        m_services.http().route(cstest::profileRewardsPath(), [hold](const cstest::ReceivedRequest& request) {
            if (request.method != "POST")
                return cstest::ScriptedResponse::withBody(200, cstest::clubRewardsAnswer(false));
            cstest::ScriptedResponse held = cstest::ScriptedResponse::withBody(200, R"({"unitBalance":0})");
            held.hold = hold;
            return held;
        });
        return hold;
    }

    template <std::size_t Endings = std::size(cstest::kChangeEndings)>
    void checkTable(const std::vector<ServiceChangeCase>& table,
                    const cstest::ChangeEnding (&endings)[Endings] = cstest::kChangeEndings)
    {
        for (const ServiceChangeCase& row : table) {
            for (const cstest::ChangeEnding ending : endings)
                cstest::checkLooksAfterChange(m_services, row, ending, [this] { forgetCaches(); }, m_clock);
        }
    }

    // Another client makes `change` while every view on its list is cached from before; `tell` lets the library
    // know, after which every look shows the change.
    void checkLooksAfterAChangeElsewhere(const ServiceChangeCase& change, const std::function<bool()>& tell)
    {
        forgetCaches();
        cstest::ChangeService service(m_services, change, cstest::ChangeEnding::Answered);
        for (const ServiceLook& look : change.looks)
            ASSERT_EQ(look.read(), look.shownBefore) << look.path;
        ASSERT_TRUE(service.makeElsewhere());
        ASSERT_TRUE(tell());
        for (const ServiceLook& look : change.looks)
            EXPECT_EQ(look.read(), look.shownAfter) << look.path;
    }

    // True once a notice the service tells reaches the host: the session's connection is open and read.
    bool waitUntilNotificationsArrive() { return m_notifications.waitUntilDelivered(m_signedIn->facade()); }

    // Before the library, which ends under it.
    cstest::ChangeTimeOutClock m_clock{cstest::ConfigurationFixture().httpTimeoutMs};
    cstest::ServicesTestServer m_services;
    cstest::NotificationService m_notifications{m_services};
    std::optional<cstest::SignedInFacade> m_signedIn;
};

// Another client makes each change, out of the library's sight, while every view on its list is cached from before.
// Once the notification service told the session of it (where the service tells that change), and once the caches
// were emptied by a locale change, a regained focus or a resume, every look shows the change: the session's
// progressions, which the club's lists are cut from, go with them, and a notification drops every view its change
// touches.
TEST_F(LookAfterChangeTest, AChangeMadeElsewhereShowsOnceToldOrOnceTheCachesWereEmptied)
{
    corservices::ListenerHandler<corservices::ClubNotification> heard = club().createNotificationListener();
    std::vector<ServiceChangeCase> cases = cstest::clubChangeCases(m_signedIn->facade(), kLookSession);
    for (ServiceChangeCase& row : cstest::friendPopulationAndUserChangeCases(m_signedIn->facade(), kLookSession))
        cases.push_back(std::move(row));
    for (const ServiceChangeCase& row : cases) {
        SCOPED_TRACE(row.name);
        if (!row.notification.empty()) {
            SCOPED_TRACE("told by the notification service");
            checkLooksAfterAChangeElsewhere(row, [&] {
                while (heard.isNotificationAvailable())
                    heard.popNotification();
                return m_notifications.tell(row.notification, [&] { return heard.isNotificationAvailable(); });
            });
        }
        for (const cstest::CacheEmptying emptying : cstest::kCacheEmptyings) {
            SCOPED_TRACE(cstest::cacheEmptyingName(emptying));
            checkLooksAfterAChangeElsewhere(row, [emptying] { return bool(cstest::emptyCachesBy(emptying)); });
        }
    }
}

// Another client makes each club change while the session's notification connection is closed, by a maintenance
// notice or a lost connection, and the service tells it to nobody. Once the connection is open again, after its
// delay, every look at the views on the change's list asks the service and shows the change: a connection opened
// again drops what the notifications of its gap could have dropped.
TEST_F(LookAfterChangeTest, AChangeMadeWhileTheNotificationConnectionWasClosedShowsOnceItIsOpenAgain)
{
    cstest::NotificationGap gap(m_notifications, m_signedIn->facade().getNotificationClient());
    for (const ServiceChangeCase& row : cstest::clubChangeCases(m_signedIn->facade(), kLookSession)) {
        for (const cstest::ConnectionGap kind : cstest::kConnectionGaps) {
            SCOPED_TRACE(row.name + ", " + cstest::connectionGapName(kind));
            forgetCaches();
            cstest::ChangeService service(m_services, row, cstest::ChangeEnding::Answered);
            std::vector<std::size_t> gets;
            ASSERT_NO_FATAL_FAILURE(readEveryLookBefore(row, service, &gets));
            ASSERT_TRUE(gap.begin(kind));
            ASSERT_TRUE(service.makeElsewhere());
            if (!row.notification.empty())
                m_notifications.push(row.notification);
            ASSERT_TRUE(gap.end(m_clock));
            expectEveryLookAsksAndShowsTheChange(row, service, gets);
        }
    }
}

// The library's log line at the give-up, in part.
constexpr const char* kGivenUpLine = "read from the service until the notification connection opens again";

// How the library came to give up its notification connection, and what opens one again.
struct GivenUpConnection {
    const char* name;
    // The service's answer to every ask for a connection until `reopen`.
    int refusal;
    // From a session whose connection is open: true once given.
    std::function<bool()> lose;
    // The library tries again until it gives up, which the host hears; else it gives up at the first refusal, as
    // no attempt would mend it, and tells the host nothing.
    bool retried;
    // The service serving openings again: true once the input that opens a connection was given.
    std::function<bool()> reopen;
};

// The library gives its notification connection up: the connection was lost and each reopening refused, a login's
// first opening and each retry were refused, or a login's opening was refused as no retry would mend. The log
// says once that the club's views are read from the service. Another client then makes each club change, out of
// the library's sight, between two looks at every view on its list: nothing can tell the session of it, so the
// second look asks the service and shows the change. Once a connection opens again (a resume, a new login) and
// notifications reach the session, the views are cached as before: a second look is answered from the cache.
TEST_F(LookAfterChangeTest, AGivenUpNotificationConnectionLeavesTheClubsViewsToTheServiceUntilOneOpens)
{
    cstest::NotificationGap gap(m_notifications, m_signedIn->facade().getNotificationClient());
    const auto signInAgain = [this] {
        return m_signedIn->facade().deleteSession().wait(cstest::kCallDeadlineMs) &&
               cstest::createTestSession(m_signedIn->facade()).hasSucceeded();
    };
    const GivenUpConnection ways[] = {
        {"every reopening of a lost connection refused, then a resume", 503,
         [&] { return gap.begin(cstest::ConnectionGap::LostConnection); }, true,
         [] { return bool(cstest::emptyCachesBy(cstest::CacheEmptying::ResumeFromSuspended)); }},
        {"a login's opening and its retries refused, then a new login", 503, signInAgain, true, signInAgain},
        {"a login's opening refused for good, then a new login", 403, signInAgain, false, signInAgain},
    };
    const std::vector<ServiceChangeCase> cases = cstest::clubChangeCases(m_signedIn->facade(), kLookSession);
    for (const GivenUpConnection& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(waitUntilNotificationsArrive());
        cstest::TestHost::instance().takeLogLines();
        std::size_t givenUpLines = 0;
        const auto countGivenUpLines = [&givenUpLines] {
            for (const cstest::HostLogLine& line : cstest::TestHost::instance().takeLogLines())
                givenUpLines += line.text.find(kGivenUpLine) != std::string::npos;
            return givenUpLines;
        };
        m_notifications.refuseOpenings(way.refusal);
        ASSERT_TRUE(way.lose());
        // Logged before the host hears that the connection failed.
        if (way.retried)
            ASSERT_TRUE(gap.outlastEveryAttempt(m_clock));
        else
            ASSERT_TRUE(cstest::eventually([&] { return countGivenUpLines() > 0; }));
        EXPECT_EQ(countGivenUpLines(), 1u);
        for (const ServiceChangeCase& row : cases) {
            SCOPED_TRACE(row.name);
            forgetCaches();
            cstest::ChangeService service(m_services, row, cstest::ChangeEnding::Answered);
            std::vector<std::size_t> gets;
            ASSERT_NO_FATAL_FAILURE(readEveryLookBefore(row, service, &gets));
            ASSERT_TRUE(service.makeElsewhere());
            expectEveryLookAsksAndShowsTheChange(row, service, gets);
        }
        EXPECT_EQ(countGivenUpLines(), 1u) << "told again after the give-up";
        m_notifications.serveOpenings();
        ASSERT_TRUE(way.reopen());
        ASSERT_TRUE(waitUntilNotificationsArrive());
        for (const ServiceChangeCase& row : cases) {
            SCOPED_TRACE(row.name + ", once a connection opened again");
            forgetCaches();
            cstest::ChangeService service(m_services, row, cstest::ChangeEnding::Answered);
            for (const ServiceLook& look : row.looks) {
                ASSERT_EQ(look.read(), look.shownBefore) << look.path;
                const std::size_t gets = service.getsOf(look);
                EXPECT_EQ(look.read(), look.shownBefore) << look.path;
                EXPECT_EQ(service.getsOf(look), gets) << look.path << " was not answered from the cache";
            }
        }
    }
}

// Another client reaches a progression of a kind this library has no name for (a kind the service added later), or
// the service's notice of it carries no readable details. The host is told nothing of it, but every view the
// notice of a progression reached drops goes all the same: the looks ask the service and show the change. An
// inventory notice told after it on the same connection, which drops none of these views, shows it was handled.
TEST_F(LookAfterChangeTest, AProgressionOfAKindUnknownHereStillDropsTheViewsItMayHaveChanged)
{
    corservices::ListenerHandler<corservices::SecondaryStoreNotification> inventory =
        m_signedIn->facade().getSecondaryStoreClient().createNotificationListener();
    for (const ServiceChangeCase& row : cstest::clubChangeCases(m_signedIn->facade(), kLookSession)) {
        if (row.notification.find("CLUB_PROGRESSION_REACHED") == std::string::npos)
            continue;
        for (const nlohmann::json& content : {nlohmann::json{{"type", "QuestNotKnownHere"}}, nlohmann::json(7)}) {
            SCOPED_TRACE(row.name + ", content " + content.dump());
            nlohmann::json notice = nlohmann::json::parse(row.notification);
            notice["content"] = content;
            checkLooksAfterAChangeElsewhere(row, [&] {
                while (inventory.isNotificationAvailable())
                    inventory.popNotification();
                m_notifications.push(notice.dump());
                return m_notifications.tell(cstest::NotificationService::kInventoryNotice,
                                            [&] { return inventory.isNotificationAvailable(); });
            });
        }
        return;
    }
    FAIL() << "no club change is told as a progression reached";
}

// The player logs out and in again while the notification connection that a resume reopens still waits for the
// service's answer. The new session's own connection opens, and a change another client makes is told to it.
TEST_F(LookAfterChangeTest, ALoginWhileAResumeStillOpensTheNotificationConnectionOpensItsOwn)
{
    corservices::ListenerHandler<corservices::ClubNotification> heard = club().createNotificationListener();
    const std::shared_ptr<cstest::ReplyHold> opening = m_notifications.holdNextOpening();
    ASSERT_TRUE(cstest::emptyCachesBy(cstest::CacheEmptying::ResumeFromSuspended));
    ASSERT_TRUE(opening->waitForHeld(1, cstest::kWaitDeadline));
    ASSERT_TRUE(m_signedIn->facade().deleteSession().wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(cstest::createTestSession(m_signedIn->facade()).hasSucceeded());
    opening->release();
    const std::vector<ServiceChangeCase> cases = cstest::clubChangeCases(m_signedIn->facade(), kLookSession);
    const auto told = std::find_if(cases.begin(), cases.end(),
                                   [](const ServiceChangeCase& row) { return !row.notification.empty(); });
    ASSERT_NE(told, cases.end());
    checkLooksAfterAChangeElsewhere(*told, [&] {
        while (heard.isNotificationAvailable())
            heard.popNotification();
        return m_notifications.tell(told->notification, [&] { return heard.isNotificationAvailable(); });
    });
}

// The tables of every change and ending, with the library's retries off (a change safe to repeat is sent again only
// by libcurl, when the connection it reused dies) and on (also after a server error or a try broken off).
class LookAfterChangeTableTest : public LookAfterChangeTest,
                                 public ::testing::WithParamInterface<cstest::LibraryRetries> {
protected:
    LookAfterChangeTableTest() : LookAfterChangeTest(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(LibraryRetries, LookAfterChangeTableTest,
                         ::testing::Values(cstest::LibraryRetries::Off, cstest::LibraryRetries::On),
                         [](const ::testing::TestParamInfo<cstest::LibraryRetries>& info) {
                             return info.param == cstest::LibraryRetries::On ? "On" : "Off";
                         });

TEST_P(LookAfterChangeTableTest, ClubChanges)
{
    checkTable(cstest::clubChangeCases(m_signedIn->facade(), kLookSession), cstest::kChangeEndingsWithAnswer);
}

TEST_P(LookAfterChangeTableTest, FriendPopulationAndUserChanges)
{
    checkTable(cstest::friendPopulationAndUserChangeCases(m_signedIn->facade(), kLookSession));
}

TEST_P(LookAfterChangeTableTest, EntityAndSocialFeedChanges)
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
                           cstest::looking(
                               [this] {
                                   return entities().searchEntitiesProfile(corservices::EntityClient::SearchFilter(),
                                                                           Vector<corservices::ProfileId>(), SpaceId(),
                                                                           corservices::ResultRange());
                               },
                               [](const auto& list) { return "entities " + std::to_string(list.size()); }),
                           "entities " + std::to_string(before.size()),
                           "entities " + std::to_string(after.size())};
    };
    const ServiceLook entityName{cstest::allProfilesEntitiesPath() + "/" + entityId,
                                 stored.dump(),
                                 renamed.dump(),
                                 cstest::looking(
                                     [this, entityId] {
                                         return entities().requestEntityProfile(
                                             corservices::EntityId(String(entityId.c_str())));
                                     },
                                     [](const corservices::EntityProfile& read) { return text(read.getName()); }),
                                 "cabin",
                                 "lodge"};
    const ServiceLook storage{storagePath,
                              "old bytes",
                              "new bytes",
                              cstest::looking(
                                  [this, entity] { return entities().requestExtendedStorage(entity); },
                                  [](const auto& bytes) { return std::string(bytes.begin(), bytes.end()); }),
                              "old bytes",
                              "new bytes"};
    const auto wall = [this](std::string before, std::string after, const char* shownBefore, const char* shownAfter) {
        return ServiceLook{cstest::ServicesTestServer::wallPath(kLookSession.profileId),
                           std::move(before),
                           std::move(after),
                           cstest::looking(
                               [this] {
                                   return feed().requestWallForAllSpaces(Vector<String>(), corservices::ProfileId(),
                                                                         corservices::ResultRange(0, 20));
                               },
                               [](const auto& posts) {
                                   std::string shown = "posts";
                                   for (const corservices::WallPost& post : posts)
                                       shown += " " + text(post.m_postId) + ":" +
                                                std::to_string(post.m_comments.size()) + "/" +
                                                std::to_string(post.m_likes.size());
                                   return shown;
                               }),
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
        // A storage answers a repeat of a PUT of bytes as the first.
        {"an entity's extended storage replaced", "PUT", storagePath,
         [&] { return AsyncResultBase(entities().updateExtendedStorage(entity, newBytes)); }, {storage}, true, "{}",
         "", 200},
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
    const std::shared_ptr<cstest::ReplyHold> hold = holdRewardPurchases();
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
    const std::shared_ptr<cstest::ReplyHold> hold = holdRewardPurchases();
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
            return cstest::ScriptedResponse::withBody(200, cstest::clubProgressionsAnswer(made->load()));
        made->store(true);
        cstest::ScriptedResponse held = cstest::ScriptedResponse::withBody(200, R"({"actions":[{"id":"u1"}]})");
        held.hold = hold;
        return held;
    });
    const auto unitShown = [this] {
        return shownBy(club().requestActionsUnit(space()), [](const auto& list) {
            return list.size() == 1 ? "completed " + cstest::yesNo(list[0].m_isCompleted) : std::string("missing");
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
        corservices::AsyncResultBatch<corservices::Facade*, void*> back =
            PlatformHelper::changeState(PlatformHelper::Foreground);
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
                    return "completed " + cstest::yesNo(item.m_isCompleted);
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
                return cstest::ScriptedResponse::withBody(200, cstest::clubProgressionsAnswer(made->load()));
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
