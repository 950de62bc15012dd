// The player's populations through the profile client, against the population resource of the services test
// server over HTTPS in a real session: the request and its one-space cache (and the header that carries it), the
// reading of the answers, the update with the game's custom data, and the dynamic updates of a login that reload
// the configuration when the populations no longer match it.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "tests/support/client-sdk/ManualSteadySource.h"
#include "tests/support/client-sdk/StringText.h"

#include "corservices/services/FacadeInterface.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/PlatformHelper.h>
#include <corservices/services/configuration/ConfigurationClient.h>
#include <corservices/core/json/Json.h>
#include <corservices/services/profile/DynamicPopulationCustomParams.h>
#include <corservices/services/profile/ProfileClient.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using corservices::DynamicPopulationCustomParams;
using corservices::PopulationInfo;
using corservices::SpaceId;
using corservices::String;
using corservices::Vector;
using cstest::failedWith;
using cstest::PopulationFixture;
using cstest::ReceivedRequest;
using cstest::ScriptedResponse;
using cstest::ServicesTestServer;
using cstest::text;

constexpr const char* kOtherSpace = "5e6f7081-92a3-4b4c-8d5e-6f708192a3b4";
const std::string kSessionSpace = cstest::SessionFixture().spaceId;

SpaceId spaceOf(const std::string& id)
{
    return SpaceId(String(id.c_str()));
}

PopulationFixture population(const std::string& name, const std::string& subject)
{
    PopulationFixture fixture;
    fixture.name = name;
    fixture.subject = subject;
    return fixture;
}

// The services test server with the populations and profiles resources, and a facade signed in to it.
class PopulationsTest : public ::testing::Test {
protected:
    explicit PopulationsTest(std::vector<std::pair<std::string, bool>> switches = {},
                             std::vector<std::pair<std::string, std::string>> related = {},
                             std::vector<PopulationFixture> assigned = {population("blue", "colour")},
                             int httpTimeoutMs = 5000)
    {
        m_configuration.httpTimeoutMs = httpTimeoutMs;
        m_configuration.resources = {{"populations", 1}, {"profiles", 3}};
        m_configuration.switches = std::move(switches);
        // The store's synchronisation after login updates the population too: off, so each test counts its own.
        m_configuration.switches.emplace_back("SecondaryStore", false);
        m_configuration.relatedPopulations = std::move(related);
        m_services.serve(cstest::SessionFixture(), m_configuration);
        m_services.servePopulations(assigned);
        m_services.serveProfiles({});
        m_signedIn.emplace(m_services);
    }

    void SetUp() override { ASSERT_TRUE(m_signedIn->sessionCreated()); }

    corservices::ProfileClient& client() { return m_signedIn->facade().getProfileClient(); }
    std::vector<ReceivedRequest> populationGets() const
    {
        return m_services.requestsOf("GET", ServicesTestServer::kPopulationsPath);
    }
    std::vector<ReceivedRequest> populationPuts() const
    {
        return m_services.requestsOf("PUT", ServicesTestServer::kPopulationsDataPath);
    }
    std::size_t configurationGets() const
    {
        return m_services.requestsOf("GET", ServicesTestServer::configurationPath()).size();
    }
    // The populations header of the next request the facade sends.
    std::string nextPopulationsHeader()
    {
        corservices::AsyncResult<corservices::Map<String, corservices::ProfileInfo>> probe =
            client().requestVantapassProfiles(Vector<String>{"probe"});
        EXPECT_TRUE(cstest::completes(probe));
        return m_services.requestsOf("GET", ServicesTestServer::kProfilesPath).back().header("Cor-Populations");
    }

    cstest::ConfigurationFixture m_configuration;
    ServicesTestServer m_services;
    std::optional<cstest::SignedInFacade> m_signedIn;
};

::testing::AssertionResult succeeded(const corservices::AsyncResult<Vector<PopulationInfo>>& result)
{
    if (!result.wait(cstest::kCallDeadlineMs))
        return ::testing::AssertionFailure() << "did not complete";
    if (!result.hasSucceeded())
        return ::testing::AssertionFailure() << "failed with " << result.getError().m_code << " \""
                                             << text(result.getError().m_message) << "\"";
    return ::testing::AssertionSuccess();
}

// An empty list asks for the configuration's space; the answer is cached for it and rides on every later request
// in "Cor-Populations"; a repeated request is answered from the cache until the cache is cleared.
TEST_F(PopulationsTest, TheConfiguredSpaceIsRequestedOnceAndItsPopulationsTravelWithEveryRequest)
{
    PopulationFixture blue = population("blue", "colour");
    blue.object = {{"level", 3}};
    m_services.servePopulations({blue, population("fast", "speed")});
    EXPECT_EQ(nextPopulationsHeader(), "CS_EMPTY_VALUE");

    corservices::AsyncResult<Vector<PopulationInfo>> first = client().requestPopulations(Vector<SpaceId>());
    ASSERT_TRUE(succeeded(first));
    ASSERT_EQ(first.getResult().size(), 2u);
    EXPECT_EQ(text(first.getResult()[0].m_name), "blue");
    EXPECT_EQ(text(first.getResult()[0].m_subject), "colour");
    EXPECT_EQ(first.getResult()[0].m_object["level"].getValueInteger(), 3);
    EXPECT_EQ(first.getResult()[0].m_spaceId, spaceOf(kSessionSpace));
    EXPECT_EQ(first.getResult()[0].m_assignmentTime.date.day, 1);
    ASSERT_EQ(populationGets().size(), 1u);
    EXPECT_EQ(populationGets()[0].target, std::string(ServicesTestServer::kPopulationsPath) + "?spaceIds=" + kSessionSpace);
    EXPECT_EQ(populationGets()[0].header("Authorization"), "Cor_v1 t=" + cstest::SessionFixture().ticket);
    EXPECT_EQ(nextPopulationsHeader(), "colour.blue,speed.fast");

    corservices::AsyncResult<Vector<PopulationInfo>> cached = client().requestPopulations(Vector<SpaceId>{spaceOf("bad"), spaceOf(kSessionSpace)});
    ASSERT_TRUE(succeeded(cached));
    EXPECT_EQ(cached.getResult().size(), 2u);
    EXPECT_EQ(populationGets().size(), 1u) << "answered from the cache";

    client().clearPopulationsCache();
    m_services.servePopulations({population("red", "colour")});
    corservices::AsyncResult<Vector<PopulationInfo>> renewed = client().requestPopulations(Vector<SpaceId>{spaceOf(kSessionSpace)});
    ASSERT_TRUE(succeeded(renewed));
    ASSERT_EQ(renewed.getResult().size(), 1u);
    EXPECT_EQ(text(renewed.getResult()[0].m_name), "red");
    EXPECT_EQ(populationGets().size(), 2u);
    EXPECT_FALSE(client().getClearPopulationsCacheFlag());
    EXPECT_EQ(nextPopulationsHeader(), "colour.red");
}

// Several valid spaces: only the first is asked for, and the answer is not cached. No valid space: no request.
TEST_F(PopulationsTest, OnlyTheFirstValidSpaceIsAskedForAndOnlyASingleSpaceIsCached)
{
    const Vector<SpaceId> two = {spaceOf(kOtherSpace), spaceOf(kSessionSpace)};
    ASSERT_TRUE(succeeded(client().requestPopulations(two)));
    ASSERT_EQ(populationGets().size(), 1u);
    EXPECT_EQ(populationGets()[0].target, std::string(ServicesTestServer::kPopulationsPath) + "?spaceIds=" + kOtherSpace);
    ASSERT_TRUE(succeeded(client().requestPopulations(Vector<SpaceId>{spaceOf(kOtherSpace)})));
    EXPECT_EQ(populationGets().size(), 2u) << "a list of two spaces leaves nothing in the cache";

    cstest::takeLogTexts();
    EXPECT_TRUE(failedWith(client().requestPopulations(Vector<SpaceId>{spaceOf("a"), spaceOf("b&c")}), 1794,
                           "No valid SpaceId. No populations are retrieved"));
    EXPECT_EQ(populationGets().size(), 2u);
    EXPECT_EQ(cstest::countContaining(cstest::takeLogTexts(), "' is invalid. No populations are retrieved from this spaceId."),
              2u);
}

// What an answer holds decides what the caller gets: unusable elements are skipped, a body that is not an object
// fails the request with code 10, and a failed request leaves the cache as it was.
TEST_F(PopulationsTest, AnswersAreReadElementByElement)
{
    const std::string space = kSessionSpace;
    const std::string valid = R"({"name":"n","obj":{},"subject":"s","spaceId":")" + space + R"("})";
    const struct {
        std::string body;
        std::size_t kept;
    } readable[] = {
        {"{}", 0},
        {R"({"populations":[)" + valid + "]}", 1},
        {R"({"populations":[{"name":"n","obj":1,"spaceId":")" + space + R"("}, )" + valid + "]}", 1},
        {R"({"populations":[{"name":"","obj":1,"subject":"s","spaceId":")" + space + R"("}]})", 0},
        {R"({"populations":[{"name":"n","subject":"s","spaceId":")" + space + R"("}]})", 0},
        {R"({"populations":[{"name":"n","obj":null,"subject":"s","spaceId":")" + space +
             R"(","assignmentTime":"tomorrow"}]})",
         0},
        {R"({"populations":[{"name":"n","obj":[1],"subject":"s","spaceId":")" + space +
             R"(","assignmentTime":"2026-01-02T03:04:05Z"}, 7]})",
         1},
    };
    for (const auto& c : readable) {
        SCOPED_TRACE(c.body);
        m_services.http().route(ServicesTestServer::kPopulationsPath, {ScriptedResponse::withBody(200, c.body)});
        client().clearPopulationsCache();
        corservices::AsyncResult<Vector<PopulationInfo>> read = client().requestPopulations(Vector<SpaceId>{spaceOf(space)});
        ASSERT_TRUE(succeeded(read));
        EXPECT_EQ(read.getResult().size(), c.kept);
    }

    m_services.http().route(ServicesTestServer::kPopulationsPath,
                            {ScriptedResponse::withBody(200, R"({"populations":[)" + valid + "]}"),
                             ScriptedResponse::withBody(200, "[]"),
                             ScriptedResponse::withBody(500, cstest::serviceErrorJson(500, 1, "down"))});
    client().clearPopulationsCache();
    ASSERT_TRUE(succeeded(client().requestPopulations(Vector<SpaceId>{spaceOf(space)})));
    EXPECT_EQ(nextPopulationsHeader(), "s.n");
    // Only a cleared cache sends the request again; the failures keep what the cache had no more than what it had.
    client().clearPopulationsCache();
    EXPECT_TRUE(failedWith(client().requestPopulations(Vector<SpaceId>{spaceOf(space)}), 10,
                           "Request populations mapping failed. Invalid JSON in response's body: []"));
    corservices::AsyncResult<Vector<PopulationInfo>> down = client().requestPopulations(Vector<SpaceId>{spaceOf(space)});
    ASSERT_TRUE(down.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(down.hasFailed());
    EXPECT_EQ(down.getError().m_code, 102u) << text(down.getError().m_message);
    // The slot of the failed request was given back: the next request goes out.
    m_services.http().route(ServicesTestServer::kPopulationsPath, {ScriptedResponse::withBody(200, R"({"populations":[]})")});
    EXPECT_TRUE(succeeded(client().requestPopulations(Vector<SpaceId>{spaceOf(space)})));
}

class PopulationUpdateTest : public PopulationsTest {
protected:
    PopulationUpdateTest() : PopulationsTest({{"PopulationsAutomaticFetch", true}, {"PopulationsAutomaticUpdate", true}}) {}
};

// The game's custom data goes out as one object (numbers, then texts, then lists) with the params' space; the
// answer is cached for that space. Params or data that leave nothing to send fail without a request.
TEST_F(PopulationUpdateTest, CustomDataIsSentInItsOrderAndTheAnswerIsCached)
{
    const std::size_t before = populationPuts().size();
    m_services.servePopulations({population("gold", "tier")});
    DynamicPopulationCustomParams params(spaceOf(kOtherSpace));
    params.addCustomDataMultiValues("c", Vector<String>{"x", "y"});
    params.addCustomDataSingleValue("b", "text");
    params.addCustomDataRange("a", 7);
    params.addCustomDataSingleValue("", "ignored");
    corservices::AsyncResult<Vector<PopulationInfo>> updated = client().updatePopulationData(params);
    ASSERT_TRUE(succeeded(updated));
    ASSERT_EQ(updated.getResult().size(), 1u);
    EXPECT_EQ(text(updated.getResult()[0].m_name), "gold");
    ASSERT_EQ(populationPuts().size(), before + 1);
    EXPECT_EQ(populationPuts().back().body,
              std::string(R"({"spaceId":")") + kOtherSpace + R"(","data":{"a":7,"b":"text","c":["x","y"]}})");
    EXPECT_EQ(nextPopulationsHeader(), "tier.gold");

    const std::string data = R"({"level":12})";
    ASSERT_TRUE(succeeded(client().updatePopulationData(spaceOf(kSessionSpace), corservices::Json(data.c_str()))));
    EXPECT_EQ(populationPuts().back().body, R"({"spaceId":")" + kSessionSpace + R"(","data":)" + data + "}");

    const std::size_t sent = populationPuts().size();
    const std::string missing = "Missing or invalid population params.";
    DynamicPopulationCustomParams withoutSpace;
    withoutSpace.addCustomDataRange("a", 1);
    EXPECT_TRUE(failedWith(client().updatePopulationData(withoutSpace), 1794, missing));
    EXPECT_TRUE(failedWith(client().updatePopulationData(DynamicPopulationCustomParams(spaceOf(kSessionSpace))), 1794, missing));
    EXPECT_TRUE(failedWith(client().updatePopulationData(spaceOf(kSessionSpace), corservices::Json("{}")), 1794, missing));
    EXPECT_TRUE(failedWith(client().updatePopulationData(spaceOf("bad"), corservices::Json(data.c_str())), 1794, missing));
    EXPECT_EQ(populationPuts().size(), sent);
}

// A request begun before an update and ended after it: its answer was the service's before the update, so it is
// not cached, whether the update was answered (its own answer is cached), failed with a server error or was cut
// off (the cache is emptied). The host's next look shows the service's "gold", never the request's "silver": from
// the cache after an answered update, from the service otherwise.
TEST_F(PopulationUpdateTest, ARequestBegunBeforeAnUpdateAndEndedAfterItIsNotCached)
{
    const std::string silver = nlohmann::json{{"populations", {population("silver", "tier").json()}}}.dump();
    const std::string gold = nlohmann::json{{"populations", {population("gold", "tier").json()}}}.dump();
    ScriptedResponse cut;
    cut.dropWithoutReply = true;
    const struct {
        const char* name;
        ScriptedResponse updateReply;
        bool lookAsksTheService;
    } endings[] = {
        {"the update answered", ScriptedResponse::withBody(200, gold), false},
        {"a server error", ScriptedResponse::withBody(500, cstest::serviceErrorJson(500, 1, "made, then failed")),
         true},
        {"the connection cut", cut, true},
    };
    const auto shown = [](const corservices::AsyncResult<Vector<PopulationInfo>>& result) {
        std::string names;
        for (const PopulationInfo& info : result.getResult())
            names += (names.empty() ? "" : " ") + text(info.m_name);
        return names;
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        const auto made = std::make_shared<std::atomic<bool>>(false);
        const auto hold = std::make_shared<cstest::ReplyHold>();
        const auto firstGet = std::make_shared<std::atomic<bool>>(true);
        // The service answers as it stands when a request arrives; the first request's reply waits for the hold.
        m_services.http().route(ServicesTestServer::kPopulationsPath, [=](const ReceivedRequest&) {
            ScriptedResponse reply = ScriptedResponse::withBody(200, made->load() ? gold : silver);
            if (firstGet->exchange(false))
                reply.hold = hold;
            return reply;
        });
        m_services.http().route(ServicesTestServer::kPopulationsDataPath,
                                [=, reply = ending.updateReply](const ReceivedRequest&) {
                                    made->store(true);
                                    return reply;
                                });
        client().clearPopulationsCache();
        corservices::AsyncResult<Vector<PopulationInfo>> read = client().requestPopulations({spaceOf(kSessionSpace)});
        ASSERT_TRUE(hold->waitForHeld(1, cstest::kWaitDeadline));
        const corservices::AsyncResult<Vector<PopulationInfo>> updated =
            client().updatePopulationData(spaceOf(kSessionSpace), corservices::Json(R"({"level":12})"));
        ASSERT_TRUE(cstest::completes(updated));
        hold->release();
        ASSERT_TRUE(succeeded(read));
        EXPECT_EQ(shown(read), "silver") << "the request shows what the service answered it";

        const std::size_t gets = populationGets().size();
        const corservices::AsyncResult<Vector<PopulationInfo>> look =
            client().requestPopulations({spaceOf(kSessionSpace)});
        ASSERT_TRUE(succeeded(look));
        EXPECT_EQ(shown(look), "gold");
        EXPECT_EQ(populationGets().size(), gets + (ending.lookAsksTheService ? 1 : 0));
    }
}

// Requests that outlast the slot's bound on the steady clock without timing out themselves.
class PopulationSlotTest : public PopulationsTest {
protected:
    PopulationSlotTest()
        : PopulationsTest({{"PopulationsAutomaticFetch", true}, {"PopulationsAutomaticUpdate", true}}, {},
                          {population("blue", "colour")}, 120000)
    {
    }
};

// An update waits for the one being sent, but not forever: past its bound it fails with its own code, and the
// first update is not disturbed.
TEST_F(PopulationSlotTest, AnUpdateWaitingTooLongForTheSlotFailsWithItsOwnCode)
{
    cstest::ManualSteadySource clock(corservices::ClockSteady::getTimeNano());
    clock.follow();
    ScriptedResponse held = ScriptedResponse::withBody(200, R"({"populations":[]})");
    held.hold = std::make_shared<cstest::ReplyHold>();
    m_services.http().route(ServicesTestServer::kPopulationsDataPath, {held});
    DynamicPopulationCustomParams params(spaceOf(kSessionSpace));
    params.addCustomDataRange("a", 1);
    const std::size_t before = populationPuts().size();
    corservices::AsyncResult<Vector<PopulationInfo>> first = client().updatePopulationData(params);
    ASSERT_TRUE(held.hold->waitForHeld(1, cstest::kWaitDeadline));
    corservices::AsyncResult<Vector<PopulationInfo>> second = client().updatePopulationData(params);
    ASSERT_FALSE(second.wait(200)) << "the second update waits for the slot";
    clock.advance(31ull * 1000 * 1000 * 1000);
    EXPECT_TRUE(failedWith(second, 1795,
                           "Another population request kept the processing slot too long. The request is abandoned."));
    held.hold->release();
    ASSERT_TRUE(first.wait(cstest::kCallDeadlineMs));
    EXPECT_TRUE(first.hasSucceeded()) << text(first.getError().m_message);
    EXPECT_EQ(populationPuts().size(), before + 1) << "the abandoned update sent nothing";
    // The library ends under the clock it ran with: the system clock stands 31 s behind it.
    m_signedIn.reset();
}

// Without the automatic population switches an update sends nothing and gives an empty list.
TEST_F(PopulationsTest, AnUpdateWithTheAutomaticSwitchesOffSendsNothing)
{
    DynamicPopulationCustomParams params(spaceOf(kSessionSpace));
    params.addCustomDataRange("a", 1);
    corservices::AsyncResult<Vector<PopulationInfo>> updated = client().updatePopulationData(params);
    ASSERT_TRUE(succeeded(updated));
    EXPECT_TRUE(updated.getResult().empty());
    EXPECT_TRUE(populationPuts().empty());
}

// A login with the automatic update: the update carries the platform's data for the session's space; the
// configuration is downloaded again exactly when an assigned population is not the one it was made for.
class DynamicUpdatesTest : public PopulationsTest, public ::testing::WithParamInterface<bool> {
protected:
    DynamicUpdatesTest()
        : PopulationsTest({{"PopulationsAutomaticFetch", true}, {"PopulationsAutomaticUpdate", true}},
                          {{"blue", "colour"}, {"fast", "speed"}},
                          {population(GetParam() ? "red" : "blue", "colour"),
                           population(GetParam() ? "slow" : "fast", "speed"), population("other", "unrelated")})
    {
    }
};

TEST_P(DynamicUpdatesTest, APopulationThatNoLongerMatchesTheConfigurationReloadsItOnce)
{
    const std::vector<ReceivedRequest> updates = populationPuts();
    ASSERT_EQ(updates.size(), 1u);
    const nlohmann::json body = nlohmann::json::parse(updates[0].body);
    EXPECT_EQ(body["spaceId"], kSessionSpace);
    EXPECT_TRUE(body["data"].contains("CS_SDK_APPLICATION_BUILD_ID"));
    EXPECT_EQ(body["data"]["CS_SDK_DURABLES"], nlohmann::json::array());
    EXPECT_EQ(configurationGets(), GetParam() ? 2u : 1u) << "one reload for two differing populations";
}

INSTANTIATE_TEST_SUITE_P(MatchingOrNot, DynamicUpdatesTest, ::testing::Bool());

// The session's population update, which a resume asks for through the facade view: the custom data reaches the
// service through the configuration-matching update, byte for byte as the client's own update sends it, on a job
// manager of its own that the client's full lookup manager does not hold up.
TEST_F(PopulationUpdateTest, TheSessionsUpdateSendsTheCustomDataOnItsOwnJobs)
{
    ScriptedResponse held = ScriptedResponse::withBody(200, R"({"populations":[]})");
    held.hold = std::make_shared<cstest::ReplyHold>();
    m_services.http().route(ServicesTestServer::kPopulationsPath, {held});
    // A space the login's update did not cache: the lookups go to the service.
    const Vector<SpaceId> asked = {spaceOf(kOtherSpace)};
    corservices::AsyncResult<Vector<PopulationInfo>> lookups[] = {client().requestPopulations(asked),
                                                                  client().requestPopulations(asked)};
    DynamicPopulationCustomParams params(spaceOf(kOtherSpace));
    params.addCustomDataRange("level", 3);
    params.addCustomDataSingleValue("mode", "ranked");
    EXPECT_TRUE(failedWith(client().updatePopulationData(params), 11, "Couldn't queue a new job."))
        << "the client's lookup manager is full";
    // The first lookup's request is held; the second waits for the lookups' processing slot.
    ASSERT_TRUE(held.hold->waitForHeld(1, cstest::kWaitDeadline));

    m_services.servePopulations({population("gold", "tier")});
    const std::size_t before = populationPuts().size();
    const corservices::FacadeInterface view(*m_signedIn->facade().getFacadeInternal());
    corservices::AsyncResult<Vector<PopulationInfo>> updated = view.updatePopulationData(params);
    EXPECT_EQ(text(updated.getDescription()), "ProfileClient::updatePopulationData");
    ASSERT_TRUE(succeeded(updated));
    ASSERT_EQ(updated.getResult().size(), 1u);
    EXPECT_EQ(text(updated.getResult()[0].m_name), "gold");
    const std::vector<ReceivedRequest> puts = populationPuts();
    ASSERT_EQ(puts.size(), before + 1);
    EXPECT_EQ(puts.back().target, ServicesTestServer::kPopulationsDataPath);
    EXPECT_EQ(puts.back().body,
              std::string(R"({"spaceId":")") + kOtherSpace + R"(","data":{"level":3,"mode":"ranked"}})");
    EXPECT_EQ(puts.back().header("Authorization"), "Cor_v1 t=" + cstest::SessionFixture().ticket);
    held.hold->release();
    for (const auto& lookup : lookups)
        EXPECT_TRUE(succeeded(lookup));
}

// A clear the cache manager asked for is taken by the next update, the host's or the session's: its request
// empties the cache, so an update that then fails leaves no stale populations to serve.
TEST_F(PopulationUpdateTest, AnUpdateTakesTheClearAskedForBeforeItEvenWhenItFails)
{
    const corservices::FacadeInterface view(*m_signedIn->facade().getFacadeInternal());
    struct Case {
        const char* caller;
        std::function<corservices::AsyncResult<Vector<PopulationInfo>>(const DynamicPopulationCustomParams&)> update;
    };
    const Case cases[] = {
        {"the client's update",
         [this](const DynamicPopulationCustomParams& p) { return client().updatePopulationData(p); }},
        {"the session's update",
         [&view](const DynamicPopulationCustomParams& p) { return view.updatePopulationData(p); }},
    };
    DynamicPopulationCustomParams params(spaceOf(kSessionSpace));
    params.addCustomDataRange("a", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caller);
        m_services.servePopulations({population("blue", "colour")});
        ASSERT_TRUE(succeeded(client().requestPopulations(Vector<SpaceId>())));
        ASSERT_EQ(client().getPopulations().size(), 1u);

        client().clearPopulationsCache();
        m_services.http().route(ServicesTestServer::kPopulationsDataPath, {ScriptedResponse::withBody(404, "{}")});
        const corservices::AsyncResult<Vector<PopulationInfo>> failed = c.update(params);
        ASSERT_TRUE(cstest::completes(failed));
        EXPECT_TRUE(failed.hasFailed());
        EXPECT_TRUE(client().getPopulations().empty()) << "the cache was emptied before the request";
        EXPECT_FALSE(client().getClearPopulationsCacheFlag());
    }
}

// The session's update checks the session and the Populations switch before anything is started.
TEST_F(PopulationsTest, TheSessionsUpdateNeedsASessionAndThePopulationsSwitch)
{
    DynamicPopulationCustomParams params(spaceOf(kSessionSpace));
    params.addCustomDataRange("a", 1);
    corservices::Facade withoutSession;
    const corservices::FacadeInterface withoutSessionView(*withoutSession.getFacadeInternal());
    EXPECT_TRUE(failedWith(withoutSessionView.updatePopulationData(params), 258, "Session to CorServices is not created"));

    corservices::FeatureSwitch switches = m_signedIn->facade().getConfigurationClient().getFeatureSwitch();
    switches.enable(corservices::FeatureSwitchId::Populations, false);
    m_signedIn->facade().getFacadeInternal()->setFeatureSwitch(switches);
    const corservices::AsyncResult<Vector<PopulationInfo>> refused =
        corservices::FacadeInterface(*m_signedIn->facade().getFacadeInternal()).updatePopulationData(params);
    ASSERT_TRUE(cstest::completes(refused));
    EXPECT_EQ(refused.getError().m_code, 2u);
    EXPECT_TRUE(populationPuts().empty());
}

// Back from a suspension with the automatic update on, the session's update runs through the configuration-matching
// update: with the automatic fetch off it sends nothing and says so; with it on, the space's params carry no custom
// data, so the update is refused without a request.
class ResumedPopulationUpdateTest : public PopulationsTest, public ::testing::WithParamInterface<bool> {
protected:
    ResumedPopulationUpdateTest()
        : PopulationsTest({{"PopulationsAutomaticFetch", GetParam()}, {"PopulationsAutomaticUpdate", true}})
    {
    }
};

TEST_P(ResumedPopulationUpdateTest, TheResumeUpdatesThroughTheConfigurationMatchingUpdate)
{
    cstest::takeLogTexts();
    const std::size_t sentAtLogin = populationPuts().size();
    ASSERT_TRUE(corservices::PlatformHelper::changeState(corservices::PlatformHelper::Suspended).hasSucceeded());
    corservices::AsyncResultBatch<corservices::Facade*, void*> resumed =
        corservices::PlatformHelper::changeState(corservices::PlatformHelper::Foreground);
    ASSERT_TRUE(resumed.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(resumed.hasSucceeded()) << text(resumed.getError().m_message);

    const std::string expected = GetParam() ? "Missing or invalid population params."
                                            : "Adding AB population to the player start event is disabled.";
    std::vector<std::string> lines;
    EXPECT_TRUE(cstest::eventually([&lines, &expected] {
        for (const std::string& line : cstest::takeLogTexts())
            lines.push_back(line);
        return cstest::anyContains(lines, expected);
    }));
    EXPECT_EQ(populationPuts().size(), sentAtLogin);
}

INSTANTIATE_TEST_SUITE_P(AutomaticFetchOnOrOff, ResumedPopulationUpdateTest, ::testing::Bool());

}  // namespace
