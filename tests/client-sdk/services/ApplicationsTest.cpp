// Applications through the facade against the services test server over HTTPS in a real session: an
// application's information for the user's country with the service's own errors, and the applications profiles
// used, cached per request.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "tests/support/client-sdk/AccountFixtures.h"
#include "tests/support/client-sdk/LocaleVariables.h"
#include "tests/support/client-sdk/NumberedGuid.h"
#include "tests/support/client-sdk/StringText.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/services/application/ApplicationClient.h>
#include <corservices/services/profile/ProfileClient.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using corservices::ApplicationId;
using corservices::ApplicationInfo;
using corservices::ApplicationUsedInfo;
using corservices::ProfileId;
using corservices::String;
using corservices::Vector;
using cstest::applicationJson;
using cstest::failedWith;
using cstest::ScriptedResponse;
using cstest::ServicesTestServer;
using cstest::text;

const std::string kMetadataPath = std::string("/v2/applicationsMetadata/") + cstest::kTestApplicationId;
constexpr const char* kAllProfilesApplicationsPath = "/v3/all_profiles/applications";
constexpr const char* kProfilesApplicationsPath = "/v3/profiles/applications";

std::string idNumber(unsigned n)
{
    return cstest::numberedGuid(n, 0x3333);
}

class ApplicationsTest : public ::testing::Test {
protected:
    ApplicationsTest()
    {
        cstest::ConfigurationFixture configuration;
        configuration.resources = {{"applicationsMetadata", 2}, {"all_profiles/applications", 3},
                                   {"profiles/applications", 3}};
        m_services.serve(cstest::SessionFixture(), configuration);
        m_signedIn.emplace(m_services);
    }

    void SetUp() override { ASSERT_TRUE(m_signedIn->sessionCreated()); }

    corservices::ApplicationClient& applications() { return m_signedIn->facade().getApplicationClient(); }
    corservices::ProfileClient& profiles() { return m_signedIn->facade().getProfileClient(); }

    ServicesTestServer m_services;
    std::optional<cstest::SignedInFacade> m_signedIn;
};

// The default id asks for the game's own application, for the user's country; the answer's optional parts are
// read as far as they are given.
TEST_F(ApplicationsTest, TheGamesOwnApplicationIsDescribedForTheUsersCountry)
{
    m_services.http().route(kMetadataPath, {ScriptedResponse::withBody(200, applicationJson().dump())});
    for (const auto& [lang, country] : {std::pair<const char*, const char*>{"fr_FR.UTF-8", "FR"}, {nullptr, "None"}}) {
        cstest::LocaleVariables locale(lang);
        corservices::AsyncResult<ApplicationInfo> info = applications().requestInfo(ApplicationId());
        ASSERT_TRUE(cstest::completes(info));
        ASSERT_TRUE(info.hasSucceeded()) << text(info.getError().m_message);
        EXPECT_EQ(m_services.requestsOf("GET", kMetadataPath).back().target, kMetadataPath + "?country=" + country);
        const ApplicationInfo& read = info.getResult();
        EXPECT_EQ(text(read.m_name), "Bramblia");
        EXPECT_EQ(text(read.m_displayName.value()), "The game");
        EXPECT_FALSE(read.m_description.isSpecified());
        EXPECT_EQ(text(read.m_images.m_lowLogo.value()), "https://img/logo");
        EXPECT_FALSE(read.m_images.m_highLogo.isSpecified());
        ASSERT_TRUE(read.m_ageRating.m_descriptors.isSpecified());
        ASSERT_EQ(read.m_ageRating.m_descriptors.value().size(), 2u) << "elements that are not text are skipped";
        EXPECT_EQ(text(read.m_ageRating.m_descriptors.value()[1]), "fear");
        EXPECT_TRUE(read.m_overrideResponse.isEmpty());
    }
}

TEST_F(ApplicationsTest, AnswersAndServiceErrorsThatFailTheRequest)
{
    nlohmann::json withoutOverride = applicationJson();
    withoutOverride.erase("overrideResponse");
    nlohmann::json badSpace = applicationJson();
    badSpace["spaceId"] = "space";
    const std::string unexpected = "Request application information failed. Unexpected JSON in response's body: ";
    const struct {
        int status;
        std::string body;
        unsigned code;
        std::string message;
    } cases[] = {
        {200, "[]", 10, "Request application information failed. Invalid JSON in response's body: []"},
        {200, withoutOverride.dump(), 10, unexpected},
        {200, badSpace.dump(), 10, unexpected},
        {404, cstest::serviceErrorJson(404, 1003, "unknown"), 322, "ApplicationErrorHandler received server error : unknown"},
        {400, cstest::serviceErrorJson(400, 1000, "bad id"), 321, "ApplicationErrorHandler received server error : bad id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        m_services.http().route(kMetadataPath, {ScriptedResponse::withBody(c.status, c.body)});
        corservices::AsyncResult<ApplicationInfo> info = applications().requestInfo(ApplicationId());
        ASSERT_TRUE(info.wait(cstest::kCallDeadlineMs));
        ASSERT_TRUE(info.hasFailed());
        EXPECT_EQ(info.getError().m_code, c.code);
        EXPECT_EQ(text(info.getError().m_message).rfind(c.message, 0), 0u) << text(info.getError().m_message);
    }
    const std::size_t sent = m_services.http().requests().size();
    EXPECT_TRUE(failedWith(applications().requestInfo(ApplicationId(String("not-an-id"))), 321,
                           "Cannot perform request with invalid application Id"));
    EXPECT_EQ(m_services.http().requests().size(), sent);
}

// Each request is answered from the cache only when the same profiles and applications were asked for before.
TEST_F(ApplicationsTest, ApplicationsUsedAreCachedPerRequest)
{
    const nlohmann::json used = {{"applications",
                                  {{{"profileId", idNumber(1)},
                                    {"applicationId", cstest::kTestApplicationId},
                                    {"firstSessionDate", "2026-01-02T03:04:05Z"},
                                    {"lastSessionDate", "2026-02-03T04:05:06Z"},
                                    {"sessionsCount", 12}},
                                   {{"profileId", idNumber(1)},
                                    {"applicationId", cstest::kTestApplicationId},
                                    {"firstSessionDate", "2026-01-02T03:04:05Z"},
                                    {"lastSessionDate", "2026-02-03T04:05:06Z"},
                                    {"sessionsCount", "12"}}}}};
    m_services.http().route(kAllProfilesApplicationsPath, {ScriptedResponse::withBody(200, used.dump())});
    m_services.http().route(kProfilesApplicationsPath, {ScriptedResponse::withBody(200, "{}")});
    const Vector<ProfileId> player = {ProfileId(String(idNumber(1).c_str())), ProfileId(String("bad"))};

    corservices::AsyncResult<Vector<ApplicationUsedInfo>> first = profiles().requestApplicationsUsed(Vector<ApplicationId>(), player);
    ASSERT_TRUE(cstest::completes(first));
    ASSERT_TRUE(first.hasSucceeded()) << text(first.getError().m_message);
    ASSERT_EQ(first.getResult().size(), 1u) << "a count that is not a number is skipped";
    EXPECT_EQ(first.getResult()[0].m_sessionsCount, 12);
    EXPECT_EQ(first.getResult()[0].m_lastSessionDate.date.month, 2);
    const auto requests = [&] { return m_services.requestsOf("GET", kAllProfilesApplicationsPath); };
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].target, std::string(kAllProfilesApplicationsPath) + "?profileIds=" + idNumber(1) +
                                        "&applicationIds=" + cstest::kTestApplicationId);

    ASSERT_TRUE(cstest::completes(profiles().requestApplicationsUsed(Vector<ApplicationId>(), player)));
    EXPECT_EQ(requests().size(), 1u) << "the same request is answered from the cache";
    const Vector<ProfileId> other = {ProfileId(String(idNumber(2).c_str()))};
    ASSERT_TRUE(cstest::completes(profiles().requestApplicationsUsed(Vector<ApplicationId>(), other)));
    EXPECT_EQ(requests().size(), 2u) << "another profile's applications are asked for";

    corservices::AsyncResult<Vector<ApplicationUsedInfo>> all =
        profiles().requestApplicationsUsedForAllApplications(Vector<ProfileId>());
    ASSERT_TRUE(cstest::completes(all));
    ASSERT_TRUE(all.hasSucceeded());
    EXPECT_TRUE(all.getResult().empty());
    EXPECT_EQ(m_services.requestsOf("GET", kProfilesApplicationsPath).back().target, kProfilesApplicationsPath);

    EXPECT_TRUE(failedWith(profiles().requestApplicationsUsed(Vector<ApplicationId>(), Vector<ProfileId>{ProfileId(String("x"))}),
                           1794, "Request Application History failed. Invalid input parameters."));
    EXPECT_EQ(requests().size(), 2u);
}

// A request sent before the caches are emptied (here by a locale change) and answered after it: its answer goes to
// its caller but not into the cache, so the next look asks the service again.
TEST_F(ApplicationsTest, AnAnswerToARequestSentBeforeTheCachesWereEmptiedIsNotCached)
{
    ScriptedResponse held = ScriptedResponse::withBody(200, R"({"applications":[]})");
    held.hold = std::make_shared<cstest::ReplyHold>();
    m_services.http().route(kProfilesApplicationsPath,
                            {held, ScriptedResponse::withBody(200, R"({"applications":[]})")});
    const auto requests = [&] { return m_services.requestsOf("GET", kProfilesApplicationsPath).size(); };
    corservices::AsyncResult<Vector<ApplicationUsedInfo>> first =
        profiles().requestApplicationsUsedForAllApplications(Vector<ProfileId>());
    ASSERT_TRUE(held.hold->waitForHeld(1, cstest::kWaitDeadline));
    corservices::InstancesManager::getInstance()->setLocaleCode(String("de-DE"));
    held.hold->release();
    ASSERT_TRUE(cstest::completes(first));
    ASSERT_TRUE(first.hasSucceeded()) << text(first.getError().m_message);

    ASSERT_TRUE(cstest::completes(profiles().requestApplicationsUsedForAllApplications(Vector<ProfileId>())));
    EXPECT_EQ(requests(), 2u) << "answered from what the emptied cache had before";
    ASSERT_TRUE(cstest::completes(profiles().requestApplicationsUsedForAllApplications(Vector<ProfileId>())));
    EXPECT_EQ(requests(), 2u) << "an answer of a request sent after the emptying is cached";
}

}  // namespace
