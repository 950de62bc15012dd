// The club's progression items, badges, rewards, progression panel and completions through the facade against the
// services test server over HTTPS in a real session: the requests they send (age, locale, fields, bodies), the one
// request the three progression lists share, the lists filtered by id, the answers that cannot be read, the cached
// lists that a purchase or a completion makes stale, and the job manager's limit of five.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "tests/support/client-sdk/ChallengeFixtures.h"
#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/NumberedGuid.h"
#include "tests/support/client-sdk/StringText.h"
#include "tests/support/client-sdk/TestHost.h"

#include "corservices/core/log/EventLog.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/services/SharedResultWatch.h"
#include "corservices/services/club/ClubCacheSet.h"
#include "corservices/services/club/ClubErrorHandler.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/services/club/ClubClient.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

using corservices::ActionUnit;
using corservices::ActionXp;
using corservices::AsyncResult;
using corservices::BadgeInfo;
using corservices::ConditionInfo;
using corservices::Map;
using corservices::SpaceId;
using corservices::String;
using corservices::Vector;
using cstest::failedWith;
using cstest::ReceivedRequest;
using cstest::ScriptedResponse;
using cstest::succeeded;
using cstest::text;

const cstest::SessionFixture kProgressionSession;
constexpr const char* kMovieBase = "https://media.example/{env}/club";
// At the test server; "{env}" is empty in production.
constexpr const char* kPanelTemplatePath = "/{env}{spaceId}/{profileId}?c={culture}&again={spaceId}";

// The items of a space: a unit action, an XP action, a condition, a badge and one without "xp".
nlohmann::json progressionItemsJson()
{
    nlohmann::json broken = cstest::progressionItemJson(1, 1, false, "broken");
    broken.erase("xp");
    return {{"actions",
             {cstest::progressionItemJson(5, 10, false, "u1"), cstest::progressionItemJson(0, 50, false, "x1"),
              cstest::progressionItemJson(0, 0, false, "c1"), cstest::progressionItemJson(0, 0, true, "b1"), broken}}};
}

Vector<String> texts(std::initializer_list<const char*> values)
{
    Vector<String> list;
    for (const char* value : values)
        list.push_back(String(value));
    return list;
}

std::size_t linesContaining(const std::vector<cstest::HostLogLine>& lines, const std::string& part)
{
    std::size_t count = 0;
    for (const cstest::HostLogLine& line : lines)
        count += line.text.find(part) != std::string::npos ? 1 : 0;
    return count;
}

class ClubProgressionsTest : public ::testing::Test {
protected:
    // The media base and, under `panelKey` (none when null), the panel template at the test server.
    explicit ClubProgressionsTest(std::vector<std::pair<std::string, bool>> switches = {}, bool mediaBase = true,
                                  const char* panelKey = "dynamicpanelurl")
    {
        cstest::ConfigurationFixture configuration;
        configuration.resourceUrls = cstest::clubUrlTemplates(m_services, true);
        configuration.switches = std::move(switches);
        if (mediaBase)
            configuration.clubServices.push_back({"MovieBaseUrl", kMovieBase});
        if (panelKey)
            configuration.clubServices.push_back({panelKey, m_services.base() + kPanelTemplatePath});
        m_services.serve(kProgressionSession, configuration);
        m_actions = {ScriptedResponse::withBody(200, progressionItemsJson().dump())};
        m_services.http().route(cstest::profileActionsPath(), [this](const ReceivedRequest& request) {
            std::lock_guard<std::mutex> guard(m_actionsLock);
            std::vector<ScriptedResponse>& replies = request.method == "PUT" ? m_completions : m_actions;
            const ScriptedResponse reply = replies.front();
            if (replies.size() > 1)
                replies.erase(replies.begin());
            return reply;
        });
        const nlohmann::json rewards = {{"rewards", {cstest::rewardJson(), nlohmann::json{{"id", "refused"}}}}};
        m_services.http().route(cstest::profileRewardsPath(), {ScriptedResponse::withBody(200, rewards.dump())});
        m_services.http().route(kPanelPath, {ScriptedResponse::withBody(200, "{\"url\":\"https://panel/p\"}")});
        m_signedIn.emplace(m_services);
        corservices::InstancesManager::getInstance()->setLocaleCode(String("de-DE"));
        // Items left out are told at level Info.
        corservices::InstancesManager::getInstance()->getEventLog().setLogLevel(corservices::LogLevel::Info);
    }

    void SetUp() override { ASSERT_TRUE(m_signedIn->sessionCreated()); }

    corservices::ClubClient& club() { return m_signedIn->facade().getClubClient(); }

    // Replies to the player's actions: `lists` to the GETs, `completions` to the PUTs, each in turn and the last
    // one again; an empty list keeps the replies it would replace.
    void answerActions(std::vector<ScriptedResponse> lists, std::vector<ScriptedResponse> completions = {})
    {
        std::lock_guard<std::mutex> guard(m_actionsLock);
        if (!lists.empty())
            m_actions = std::move(lists);
        if (!completions.empty())
            m_completions = std::move(completions);
    }

    std::vector<ReceivedRequest> sent(const std::string& method, const std::string& path) const
    {
        return m_services.requestsOf(method, path);
    }

    SpaceId space() const { return SpaceId(String(kProgressionSession.spaceId.c_str())); }
    static SpaceId otherSpace(unsigned n) { return SpaceId(String(cstest::numberedGuid(n, 0xd4).c_str())); }

    static constexpr const char* kPanelPath = "/2b3c4d5e-6f70-4b8c-9d0e-1f2a3b4c5d6e/1a2b3c4d-5e6f-4a8b-9c0d-1e2f3a4b5c6d";

    cstest::ServicesTestServer m_services;
    std::mutex m_actionsLock;
    std::vector<ScriptedResponse> m_actions;
    std::vector<ScriptedResponse> m_completions = {ScriptedResponse::withBody(200, "{\"actions\":[]}")};
    std::optional<cstest::SignedInFacade> m_signedIn;
};

// Units, XP actions and conditions come from one request of the player's actions with the age, the space, the
// limit and the locale; badges and unreadable items are left out with an Info line, images get the media base of
// the session's environment.
TEST_F(ClubProgressionsTest, TheThreeListsShareOneRequest)
{
    cstest::TestHost::instance().takeLogLines();
    const AsyncResult<Vector<ActionUnit>> units = club().requestActionsUnit(SpaceId());
    const AsyncResult<Vector<ActionXp>> xps = club().requestActionsXp(space());
    const AsyncResult<Vector<ConditionInfo>> conditions = club().requestConditions(space());
    const Vector<ActionUnit> unitList = succeeded(units);
    ASSERT_EQ(unitList.size(), 1u);
    EXPECT_EQ(text(unitList[0].m_id), "u1");
    EXPECT_EQ(unitList[0].m_value, 5u);
    ASSERT_EQ(unitList[0].m_images.size(), 1u);
    EXPECT_EQ(text(unitList[0].m_images[0].m_url), "https://media.example/prod/club/win.png");
    ASSERT_EQ(succeeded(xps).size(), 1u);
    EXPECT_EQ(text(xps.getResult()[0].m_id), "x1");
    ASSERT_EQ(succeeded(conditions).size(), 1u);
    EXPECT_EQ(text(conditions.getResult()[0].m_id), "c1");
    EXPECT_EQ(text(units.getError().m_message), "OK");

    const std::vector<ReceivedRequest> requests = sent("GET", cstest::profileActionsPath());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, cstest::profileActionsPath() +
                                      "?fields=requiredForActions,requiredForRewards,requiredSpace&age=21&spaceId=" +
                                      kProgressionSession.spaceId + "&limit=100&locale=de-DE&includeHidden=true");
    const std::vector<cstest::HostLogLine> lines = cstest::TestHost::instance().takeLogLines();
    EXPECT_EQ(linesContaining(lines, "Unexpected JSON format. Ignoring progression: "), 2u);
    EXPECT_EQ(linesContaining(lines, "Age is currently hardcoded to 21"), 1u);

    const AsyncResult<Vector<ActionUnit>> again = club().requestActionsUnit(space());
    EXPECT_EQ(text(again.getDescription()), "UnitActionCache");
    EXPECT_EQ(succeeded(again).size(), 1u);
    EXPECT_EQ(sent("GET", cstest::profileActionsPath()).size(), 1u);
}

// The age the host gave is sent in place of the default, without the Warning.
TEST_F(ClubProgressionsTest, TheHostsAgeIsSent)
{
    club().setPlayerAge(13);
    cstest::TestHost::instance().takeLogLines();
    succeeded(club().requestBadges(space()));
    succeeded(club().requestRewards(space()));
    for (const std::string& path : {cstest::profileActionsPath(), cstest::profileRewardsPath()}) {
        const std::vector<ReceivedRequest> requests = sent("GET", path);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_NE(requests[0].target.find("age=13&spaceId="), std::string::npos) << requests[0].target;
    }
    EXPECT_EQ(linesContaining(cstest::TestHost::instance().takeLogLines(), "Age is currently hardcoded to"), 0u);
}

// The progressions answer must be an object with an "actions" array; a failure reaches every list waiting on it,
// with its code and message, and the next request asks again.
TEST_F(ClubProgressionsTest, UnreadableProgressionsFailEveryList)
{
    const struct {
        const char* body;
    } cases[] = {{"[1]"}, {"{\"other\":[]}"}, {"{\"actions\":{}}"}, {"not json"}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.body);
        answerActions({ScriptedResponse::withBody(200, row.body)});
        const std::string message = std::string("Request action failed. Invalid JSON in response's body: ") + row.body;
        const auto units = club().requestActionsUnit(space());
        const auto conditions = club().requestConditions(space());
        EXPECT_TRUE(failedWith(units, 10, message));
        EXPECT_TRUE(failedWith(conditions, 10, message));
    }
    answerActions({ScriptedResponse::withBody(200, progressionItemsJson().dump())});
    EXPECT_EQ(succeeded(club().requestActionsXp(space())).size(), 1u);
    EXPECT_EQ(sent("GET", cstest::profileActionsPath()).size(), std::size(cases) + 1);
}

// A full page of 100 items may be a cut list: the lists still succeed, with a message that says so.
TEST_F(ClubProgressionsTest, AFullPageIsReportedAsPossiblyCut)
{
    for (const std::size_t count : {std::size_t(99), std::size_t(100)}) {
        nlohmann::json items = nlohmann::json::array();
        for (std::size_t n = 0; n < count; ++n)
            items.push_back(cstest::progressionItemJson(0, 0, n % 2 == 1, "i" + std::to_string(n)));
        answerActions({ScriptedResponse::withBody(200, nlohmann::json{{"actions", items}}.dump())});
        const auto conditions = club().requestConditions(otherSpace(static_cast<unsigned>(count)));
        const auto badges = club().requestBadges(otherSpace(static_cast<unsigned>(count)));
        EXPECT_EQ(succeeded(conditions).size(), (count + 1) / 2);
        EXPECT_EQ(succeeded(badges).size(), count / 2);
        const std::string expected =
            count < 100 ? "OK" : "OK; the service answered its most of 100 items, so the list may be cut";
        EXPECT_EQ(text(conditions.getError().m_message), expected);
        EXPECT_EQ(text(badges.getError().m_message), expected);
    }
}

// Badges have their own request; an "actions" that is no array fails with code 10, items of no kind are left out.
TEST_F(ClubProgressionsTest, BadgesAreAskedForOnTheirOwn)
{
    const Vector<BadgeInfo> badges = succeeded(club().requestBadges(space()));
    ASSERT_EQ(badges.size(), 1u);
    EXPECT_EQ(text(badges[0].m_id), "b1");
    const std::vector<ReceivedRequest> requests = sent("GET", cstest::profileActionsPath());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, cstest::profileActionsPath() +
                                      "?fields=requiredActions,requiredRewards,requiredSpace,requiredForRewards&age=21"
                                      "&spaceId=" +
                                      kProgressionSession.spaceId + "&limit=100&locale=de-DE&onlyBadges=true");

    answerActions({ScriptedResponse::withBody(200, "{\"actions\":{}}"), ScriptedResponse::withBody(200, "nope")});
    club().getCaches().badges().clearEntries(corservices::CacheAction::ClearAll);
    EXPECT_TRUE(failedWith(club().requestBadges(space()), 10,
                           "Request action failed. The 'actions' field is not a valid JSON in response's body: "
                           "{\"actions\":{}}"));
    EXPECT_TRUE(failedWith(club().requestBadges(space()), 10, "Invalid JSON in response's body: nope"));
}

// The forms with ids keep the listed items of the space's list, keyed by id; an id the list lacks is absent.
TEST_F(ClubProgressionsTest, ListsFilteredById)
{
    const Map<String, ActionUnit> units = succeeded(club().requestActionsUnit(texts({"u1", "zz", "u1"}), space()));
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units.begin()->first, String("u1"));
    EXPECT_TRUE(succeeded(club().requestConditions(Vector<String>(), space())).empty());
    EXPECT_EQ(succeeded(club().requestActionsXp(texts({"x1"}), SpaceId())).size(), 1u);
    EXPECT_EQ(succeeded(club().requestBadges(texts({"b1", "u1"}), space())).size(), 1u);
    EXPECT_EQ(sent("GET", cstest::profileActionsPath()).size(), 2u) << "the lists' one request and the badges'";

    // A failed list fails the filter with its code; the message names the list and keeps its cause.
    answerActions({ScriptedResponse::withBody(200, "[]")});
    EXPECT_TRUE(failedWith(club().requestConditions(texts({"c1"}), otherSpace(1)), 10,
                           "ConditionCache: Request action failed. Invalid JSON in response's body: []"));
}

// Rewards: their query, the media base as configured in front of images, a refused reward left out with a
// Warning; the answer must be an object with a "rewards" array.
TEST_F(ClubProgressionsTest, RewardsAreReadAndRefusedAnswersFail)
{
    cstest::TestHost::instance().takeLogLines();
    const Vector<corservices::RewardInfo> rewards = succeeded(club().requestRewards(SpaceId()));
    ASSERT_EQ(rewards.size(), 1u);
    ASSERT_EQ(rewards[0].m_images.size(), 1u);
    EXPECT_EQ(text(rewards[0].m_images[0].m_url), std::string(kMovieBase) + "hat.png");
    EXPECT_EQ(linesContaining(cstest::TestHost::instance().takeLogLines(),
                                "Unexpected RewardInfo Json format (ignored): "),
              1u);
    std::vector<ReceivedRequest> requests = sent("GET", cstest::profileRewardsPath());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, cstest::profileRewardsPath() + "?age=21&spaceId=" + kProgressionSession.spaceId +
                                      "&limit=100&locale=de-DE&fields=requiredActions,requiredForActions,requiredSpaces");
    EXPECT_EQ(text(club().requestRewards(space()).getDescription()), "RewardsCache");

    const struct {
        const char* body;
        const char* message;
    } cases[] = {
        {"[]", "Request rewards failed. Invalid JSON in response's body: []"},
        {"{\"rewards\":5}", "Request rewards failed. The 'rewards' field is not a valid JSON in response's body: "
                            "{\"rewards\":5}"},
    };
    for (const auto& row : cases) {
        m_services.http().route(cstest::profileRewardsPath(), {ScriptedResponse::withBody(200, row.body)});
        club().getCaches().rewards().clearEntries(corservices::CacheAction::ClearAll);
        EXPECT_TRUE(failedWith(club().requestRewards(space()), 10, row.message));
    }
    m_services.http().route(cstest::profileRewardsPath(), {ScriptedResponse::withBody(200, "{\"rewards\":[]}")});
    EXPECT_TRUE(succeeded(club().requestRewards(space())).empty());
}

// A purchase posts the reward, the space and the quantity; once the service took it the space's rewards and
// panel are asked again, also when its reply cannot be read. A balance that is no count fails with code 10.
TEST_F(ClubProgressionsTest, APurchaseDropsTheCachedRewardsAndPanel)
{
    const struct {
        const char* answer;
        bool succeeds;
    } cases[] = {
        {"{\"unitBalance\":0}", true},
        {"{\"unitBalance\":\"7\"}", false},
        {"{\"unitBalance\":-3}", false},
        {"{\"unitBalance\":2.5}", false},
        {"[]", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.answer);
        succeeded(club().requestRewards(space()));
        succeeded(club().requestProgressionPanelUrl(space()));
        const std::size_t rewardGets = sent("GET", cstest::profileRewardsPath()).size();
        const std::size_t panelGets = sent("GET", kPanelPath).size();
        m_services.http().route(cstest::profileRewardsPath(), [answer = std::string(row.answer)](const ReceivedRequest& request) {
            return request.method == "POST" ? ScriptedResponse::withBody(200, answer)
                                            : ScriptedResponse::withBody(200, "{\"rewards\":[]}");
        });
        const AsyncResult<unsigned int> bought = club().purchaseReward(String("r1"), 2, SpaceId());
        ASSERT_TRUE(cstest::completes(bought));
        EXPECT_EQ(bought.hasSucceeded(), row.succeeds);
        if (row.succeeds)
            EXPECT_EQ(bought.getResult(), 0u);
        else
            EXPECT_EQ(bought.getError().m_code, 10u);
        const std::vector<ReceivedRequest> posts = sent("POST", cstest::profileRewardsPath());
        ASSERT_FALSE(posts.empty());
        EXPECT_EQ(posts.back().target, cstest::profileRewardsPath());
        EXPECT_EQ(posts.back().body, "{\"id\":\"r1\",\"spaceId\":\"" + kProgressionSession.spaceId + "\",\"quantity\":2}");
        succeeded(club().requestRewards(space()));
        succeeded(club().requestProgressionPanelUrl(space()));
        EXPECT_EQ(sent("GET", cstest::profileRewardsPath()).size(), rewardGets + 1);
        EXPECT_EQ(sent("GET", kPanelPath).size(), panelGets + 1);
    }
}

// A purchase answered with a server error may have gone through: it is not posted again.
TEST_F(ClubProgressionsTest, APurchaseAnsweredWithAServerErrorIsPostedOnce)
{
    for (const int status : {502, 503, 504}) {
        SCOPED_TRACE(status);
        const std::size_t before = sent("POST", cstest::profileRewardsPath()).size();
        m_services.http().route(cstest::profileRewardsPath(),
                                {ScriptedResponse::withBody(status, cstest::serviceErrorJson(status, 1, "busy")),
                                 ScriptedResponse::withBody(200, "{\"unitBalance\":0}")});
        const AsyncResult<unsigned int> bought = club().purchaseReward(String("r1"), 1, space());
        ASSERT_TRUE(cstest::completes(bought));
        EXPECT_TRUE(bought.hasFailed());
        EXPECT_EQ(sent("POST", cstest::profileRewardsPath()).size(), before + 1);
    }
}

// The panel template gets every placeholder filled; the answer's "url" must be a non-empty text.
TEST_F(ClubProgressionsTest, ThePanelAddressIsAskedOfThePanelService)
{
    m_services.http().route(kPanelPath, {ScriptedResponse::withBody(200, ""), ScriptedResponse::withBody(200, "{\"url\":\"\"}"),
                                         ScriptedResponse::withBody(200, "{\"url\":null}"),
                                         ScriptedResponse::withBody(200, "{\"url\":\"https://panel/p\"}")});
    EXPECT_TRUE(failedWith(club().requestProgressionPanelUrl(space()), 10,
                           "JobRequestDynamicPanelUrl detected an empty response from the server: "));
    EXPECT_TRUE(failedWith(club().requestProgressionPanelUrl(space()), 10, "There was an error in the JSON response: "));
    EXPECT_TRUE(failedWith(club().requestProgressionPanelUrl(space()), 10, "There was an error in the JSON response: "));
    const AsyncResult<String> panel = club().requestProgressionPanelUrl(SpaceId());
    EXPECT_EQ(text(succeeded(panel)), "https://panel/p");
    EXPECT_EQ(text(club().requestProgressionPanelUrl(space()).getDescription()), "DynamicPanelUrlCache");
    const std::vector<ReceivedRequest> requests = sent("GET", kPanelPath);
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests.back().target, std::string(kPanelPath) + "?c=de-DE&again=" + kProgressionSession.spaceId);
}

// Completing sends the space and the ids once each, in order; the completed items show in the cached lists read
// later, through new copies: a list read before keeps what it held. The panel, which the completion may change and
// cannot bring in line, is asked for again.
TEST_F(ClubProgressionsTest, CompletionsMarkTheCachedLists)
{
    nlohmann::json item = cstest::progressionItemJson(0, 0, false, "c1");
    item["isCompleted"] = false;
    answerActions({ScriptedResponse::withBody(200, nlohmann::json{{"actions", {item}}}.dump())});
    const AsyncResult<Vector<ConditionInfo>> earlier = club().requestConditions(space());
    ASSERT_EQ(succeeded(earlier).size(), 1u);
    ASSERT_FALSE(earlier.getResult()[0].m_isCompleted);
    succeeded(club().requestProgressionPanelUrl(space()));
    const std::size_t listGets = sent("GET", cstest::profileActionsPath()).size();

    answerActions({}, {ScriptedResponse::withBody(200, "{\"actions\":[{\"id\":\"c1\",\"other\":1}]}")});
    cstest::TestHost::instance().takeLogLines();
    const Vector<String> completed = succeeded(club().completeConditions(texts({"c1", "a", "c1"}), SpaceId()));
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0], String("c1"));
    const std::vector<ReceivedRequest> puts = sent("PUT", cstest::profileActionsPath());
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].target, cstest::profileActionsPath());
    EXPECT_EQ(puts[0].body, "{\"spaceId\":\"" + kProgressionSession.spaceId + "\",\"ids\":[\"a\",\"c1\"]}");
    EXPECT_EQ(linesContaining(cstest::TestHost::instance().takeLogLines(),
                                "Some of the ids were not able to be completed, because they do not exist, are not "
                                "configured or are already completed: {a}"),
              1u);

    const AsyncResult<Vector<ConditionInfo>> later = club().requestConditions(space());
    ASSERT_EQ(succeeded(later).size(), 1u);
    EXPECT_TRUE(later.getResult()[0].m_isCompleted);
    EXPECT_FALSE(earlier.getResult()[0].m_isCompleted) << "a list the host holds never changes under it";
    EXPECT_EQ(sent("GET", cstest::profileActionsPath()).size(), listGets) << "the cached list serves";
    succeeded(club().requestProgressionPanelUrl(space()));
    EXPECT_EQ(sent("GET", kPanelPath).size(), 2u) << "the panel of before the completion was served";
}

// A completion that ends while a cached list is still being fetched waits for the list, then marks it.
TEST_F(ClubProgressionsTest, ACompletionWaitsForAListBeingFetched)
{
    nlohmann::json item = cstest::progressionItemJson(0, 50, false, "x1");
    item["isCompleted"] = false;
    ScriptedResponse held = ScriptedResponse::withBody(200, nlohmann::json{{"actions", {item}}}.dump());
    held.hold = std::make_shared<cstest::ReplyHold>();
    answerActions({held}, {ScriptedResponse::withBody(200, "{\"actions\":[{\"id\":\"x1\"}]}")});
    const AsyncResult<Vector<ActionXp>> fetching = club().requestActionsXp(space());
    const AsyncResult<Vector<String>> completed = club().completeActionsXp(texts({"x1"}), space());
    ASSERT_TRUE(cstest::eventually([&] { return sent("PUT", cstest::profileActionsPath()).size() == 1; }));
    held.hold->release();
    EXPECT_EQ(succeeded(completed).size(), 1u);
    ASSERT_TRUE(fetching.hasSucceeded()) << "the completion ended after the list";
    EXPECT_FALSE(fetching.getResult()[0].m_isCompleted);
    const Vector<ActionXp> later = succeeded(club().requestActionsXp(space()));
    ASSERT_EQ(later.size(), 1u);
    EXPECT_TRUE(later[0].m_isCompleted);
    EXPECT_EQ(sent("GET", cstest::profileActionsPath()).size(), 1u);
}

// A completed id the cached lists lack means they disagree with the service: they and the panel are dropped. With
// nothing cached only the panel is. An "actions" item without a text id fails with code 10.
TEST_F(ClubProgressionsTest, CompletionsTheCachesLackDropThem)
{
    succeeded(club().requestActionsUnit(space()));
    succeeded(club().requestProgressionPanelUrl(space()));
    answerActions({ScriptedResponse::withBody(200, progressionItemsJson().dump())},
                  {ScriptedResponse::withBody(200, "{\"actions\":[{\"id\":\"x1\"}]}")});
    EXPECT_EQ(succeeded(club().completeActionsXp(texts({"x1"}), space())).size(), 1u);
    EXPECT_FALSE(club().getCaches().unitActions().hasEntry(space()));
    EXPECT_FALSE(club().getCaches().dynamicPanelUrl().hasEntry(space()));

    succeeded(club().requestProgressionPanelUrl(space()));
    EXPECT_EQ(succeeded(club().completeActionsUnit(texts({"x1"}), space())).size(), 1u);
    EXPECT_FALSE(club().getCaches().dynamicPanelUrl().hasEntry(space()));

    const struct {
        const char* answer;
        const char* message;
    } cases[] = {
        {"{\"actions\":[{\"id\":\"x1\"},{\"id\":5}]}",
         "Request action failed. One of the 'actions' subItems is not a valid JSON in response's body: "
         "{\"actions\":[{\"id\":\"x1\"},{\"id\":5}]}"},
        {"{\"actions\":{}}",
         "Request action failed. The 'actions' field is not a valid JSON in response's body: {\"actions\":{}}"},
        {"[]", "Request action failed. Invalid JSON in response's body: []"},
    };
    for (const auto& row : cases) {
        answerActions({ScriptedResponse::withBody(200, progressionItemsJson().dump())},
                      {ScriptedResponse::withBody(200, row.answer)});
        EXPECT_TRUE(failedWith(club().completeActionsUnit(texts({"x1"}), space()), 10, row.message));
    }
}

// The client runs five jobs at a time: a sixth started meanwhile is refused at once, while a list its cache holds
// is still served.
TEST_F(ClubProgressionsTest, ASixthJobWhileFiveRunIsRefused)
{
    succeeded(club().requestBadges(space()));
    ScriptedResponse unanswered;
    unanswered.hang = true;
    m_services.http().route(cstest::profileRewardsPath(), {unanswered});
    std::vector<AsyncResult<unsigned int>> running;
    for (int n = 0; n < 5; ++n)
        running.push_back(club().purchaseReward(String("r1"), 1, space()));
    EXPECT_TRUE(failedWith(club().requestRewards(space()), 11, "Couldn't queue a new job."));
    EXPECT_EQ(succeeded(club().requestBadges(space())).size(), 1u);
    for (const AsyncResult<unsigned int>& result : running)
        EXPECT_TRUE(result.isProcessing());
}

// A club job watching a shared result that never ends gives up once the watch's polls run out, with the club's
// error naming the result.
TEST(SharedResultWatchTest, AWatchOfAResultThatNeverEndsTimesOut)
{
    cstest::LibraryInstance library;
    const AsyncResult<Vector<ActionXp>> neverEnds("XPCache");
    corservices::SharedResultWatch watch;
    for (std::uint32_t poll = 0; poll < corservices::SharedResultWatch::kMostPolls; ++poll)
        ASSERT_EQ(watch.poll(neverEnds), corservices::SharedResultWatch::Pending) << poll;
    EXPECT_EQ(watch.poll(neverEnds), corservices::SharedResultWatch::TimedOut);
    const corservices::ErrorDetails error = corservices::SharedResultWatch::timedOut(
        "JobFilterProgression", neverEnds, corservices::ClubErrorHandler::kClubErrorBase);
    EXPECT_EQ(error.m_code, 1280u);
    EXPECT_EQ(text(error.m_message), "JobFilterProgression: XPCache did not end within two minutes");

    corservices::AsyncResultInternal<Vector<ActionXp>> ended("XPCache");
    ended.setToComplete(corservices::ErrorDetails(0, "OK", __FILE__, __LINE__));
    EXPECT_EQ(corservices::SharedResultWatch().poll(ended), corservices::SharedResultWatch::Ended);
}

class ClubProgressionsSwitchesTest : public ClubProgressionsTest {
protected:
    ClubProgressionsSwitchesTest()
        : ClubProgressionsTest({{"ClubChallenges", false}, {"ClubProgressions", false}, {"ClubRewards", false}},
                               true, "VantapassDynamicPanelUrl")
    {
    }
};

// The forms with ids check the club's challenges switch whatever the kind; completions, rewards and purchases
// their own. The panel falls back on the account platform's template.
TEST_F(ClubProgressionsSwitchesTest, EachOperationChecksItsSwitch)
{
    EXPECT_EQ(succeeded(club().requestActionsUnit(space())).size(), 1u);
    EXPECT_TRUE(failedWith(club().requestActionsUnit(texts({"u1"}), space()), 2,
                           "ClubChallenges feature/service shut down by feature switch. Skipping the request."));
    EXPECT_TRUE(failedWith(club().completeConditions(texts({"c1"}), space()), 2,
                           "ClubProgressions feature/service shut down by feature switch. Skipping the request."));
    EXPECT_TRUE(failedWith(club().purchaseReward(String("r1"), 1, space()), 2,
                           "ClubRewards feature/service shut down by feature switch. Skipping the request."));
    EXPECT_TRUE(sent("PUT", cstest::profileActionsPath()).empty());
    EXPECT_TRUE(sent("POST", cstest::profileRewardsPath()).empty());

    cstest::TestHost::instance().takeLogLines();
    EXPECT_EQ(text(succeeded(club().requestProgressionPanelUrl(space()))), "https://panel/p");
    const std::vector<cstest::HostLogLine> lines = cstest::TestHost::instance().takeLogLines();
    EXPECT_EQ(linesContaining(lines, "ClubServices not found: DynamicPanelUrl"), 1u);
    EXPECT_EQ(linesContaining(lines, "'DynamicPanelUrl' url couldn't be found. Trying with 'VantapassDynamicPanelUrl'."),
              1u);
}

class ClubProgressionsWithoutPanelTest : public ClubProgressionsTest {
protected:
    ClubProgressionsWithoutPanelTest() : ClubProgressionsTest({}, false, nullptr) {}
};

// Without any media base the images keep their own addresses; without any panel template nothing is sent.
TEST_F(ClubProgressionsWithoutPanelTest, MissingClubServicesAreNotFatal)
{
    const Vector<ActionUnit> units = succeeded(club().requestActionsUnit(space()));
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(text(units[0].m_images[0].m_url), "/win.png");
    EXPECT_TRUE(failedWith(club().requestProgressionPanelUrl(space()), 356,
                           "Couldn't build url to retrieve the progressions panel"));
    EXPECT_TRUE(sent("GET", kPanelPath).empty());
}

}  // namespace
