// The user information of the profile client against the services test server over HTTPS in a real session: the
// accounts behind user ids in batches, the signed-in player's localization and legal opt-ins status with their
// shared cache, and the failures of each.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "tests/support/client-sdk/NumberedGuid.h"
#include "tests/support/client-sdk/StringText.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/services/profile/ProfileClient.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using corservices::Map;
using corservices::String;
using corservices::UserId;
using corservices::UserInfo;
using corservices::UserLocalization;
using corservices::Vector;
using cstest::failedWith;
using cstest::ProfileFixture;
using cstest::ReceivedRequest;
using cstest::ScriptedResponse;
using cstest::ServicesTestServer;
using cstest::text;

std::string accountNumber(unsigned n)
{
    return cstest::numberedGuid(n, 0x1111);
}

UserId account(unsigned n)
{
    return UserId(String(accountNumber(n).c_str()));
}

ProfileFixture profileOf(unsigned user, unsigned profile, const char* platform)
{
    ProfileFixture fixture;
    fixture.profileId = accountNumber(500000 + profile);
    fixture.userId = accountNumber(user);
    fixture.platformType = platform;
    fixture.idOnPlatform = "id" + std::to_string(profile);
    return fixture;
}

class UserRequestsTest : public ::testing::Test {
protected:
    explicit UserRequestsTest(cstest::SessionFixture session = cstest::SessionFixture(),
                              std::vector<std::pair<std::string, bool>> switches = {})
    {
        cstest::ConfigurationFixture configuration;
        configuration.resources = {{"profiles", 3}, {"users", 3}};
        configuration.switches = std::move(switches);
        m_services.serve(session, configuration);
        m_services.serveUser(m_user);
        m_signedIn.emplace(m_services);
    }

    void SetUp() override { ASSERT_TRUE(m_signedIn->sessionCreated()); }

    corservices::ProfileClient& client() { return m_signedIn->facade().getProfileClient(); }
    std::vector<ReceivedRequest> gets(const std::string& path) const { return m_services.requestsOf("GET", path); }
    std::string ownAccountPath() const { return std::string(ServicesTestServer::kUsersPath) + "/" + m_user.userId; }

    cstest::UserFixture m_user;
    ServicesTestServer m_services;
    std::optional<cstest::SignedInFacade> m_signedIn;
};

// Valid ids go in batches of 50 in the caller's order; each account gathers its profiles; a profile whose account
// id is not a GUID is left out.
TEST_F(UserRequestsTest, AccountsComeInBatchesWithAllTheirProfiles)
{
    std::vector<ProfileFixture> profiles;
    Vector<UserId> asked;
    for (unsigned n = 1; n <= 120; ++n) {
        profiles.push_back(profileOf(n, n, "vantapass"));
        asked.push_back(account(n));
        if (n == 60)
            asked.push_back(UserId(String("bad id")));
    }
    profiles.push_back(profileOf(7, 1000, "psn"));
    m_services.serveProfiles(profiles);
    cstest::takeLogTexts();

    corservices::AsyncResult<Map<UserId, UserInfo>> users = client().requestUserInfo(asked);
    ASSERT_TRUE(cstest::completes(users));
    ASSERT_TRUE(users.hasSucceeded()) << text(users.getError().m_message);
    ASSERT_EQ(users.getResult().size(), 120u);
    const UserInfo& seventh = users.getResult().at(account(7));
    EXPECT_EQ(seventh.m_userId, account(7));
    ASSERT_EQ(seventh.m_profiles.size(), 2u) << "the account's profiles on every platform";
    EXPECT_EQ(text(seventh.m_profiles[1].m_platformType), "psn");
    EXPECT_EQ(users.getResult().at(account(8)).m_profiles.size(), 1u);

    const std::vector<ReceivedRequest> requests = gets(ServicesTestServer::kProfilesPath);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(cstest::queryList(requests[0].target, "userId").size(), 50u);
    EXPECT_EQ(cstest::queryList(requests[1].target, "userId").size(), 50u);
    EXPECT_EQ(cstest::queryList(requests[2].target, "userId").size(), 20u);
    EXPECT_EQ(requests[0].target.rfind(std::string(ServicesTestServer::kProfilesPath) + "?userId=" + accountNumber(1) + "," +
                                           accountNumber(2) + ",",
                                       0),
              0u);
    EXPECT_TRUE(cstest::anyContains(cstest::takeLogTexts(), "No UserInfo is retrieved from invalid UserId: bad id"));

    m_services.http().route(ServicesTestServer::kProfilesPath,
                            {ScriptedResponse::withBody(200, R"({"profiles":[{"userId":"not-a-guid","profileId":"p"},)"
                                                             R"({"userId":")" + accountNumber(1) + R"("}]})")});
    corservices::AsyncResult<Map<UserId, UserInfo>> stray = client().requestUserInfo(Vector<UserId>{account(1)});
    ASSERT_TRUE(cstest::completes(stray));
    ASSERT_TRUE(stray.hasSucceeded());
    EXPECT_EQ(stray.getResult().size(), 1u);
    EXPECT_TRUE(cstest::anyContains(cstest::takeLogTexts(), "userId should be a valid GUID"));

    EXPECT_TRUE(failedWith(client().requestUserInfo(Vector<UserId>{UserId(String("x"))}), 2563,
                           "Invalid parameter: only invalid UserId"));
    EXPECT_TRUE(failedWith(client().requestUserInfo(Vector<UserId>()), 2563, "Invalid parameter: empty list"));
    m_services.http().route(ServicesTestServer::kProfilesPath, {ScriptedResponse::withBody(200, "[]")});
    EXPECT_TRUE(failedWith(client().requestUserInfo(Vector<UserId>{account(1)}), 10,
                           "RequestUserInfoFromUserIds failed for the following reason: Did not find JSON object at the "
                           "root of the following body: []"));
    EXPECT_EQ(gets(ServicesTestServer::kProfilesPath).size(), 5u);
}

// The localization is asked for once and shared; the status request uses it and escapes what the service sent;
// a locale change empties both caches.
TEST_F(UserRequestsTest, LocalizationAndLegalStatusAreCachedAndShared)
{
    m_user.country = "F&R";
    m_services.serveUser(m_user);
    corservices::AsyncResult<bool> status = client().requestUserLegalOptinsStatus();
    corservices::AsyncResult<bool> sameStatus = client().requestUserLegalOptinsStatus();
    ASSERT_TRUE(cstest::completes(status));
    ASSERT_TRUE(status.hasSucceeded()) << text(status.getError().m_message);
    EXPECT_TRUE(status.getResult());
    ASSERT_TRUE(cstest::completes(sameStatus));
    EXPECT_TRUE(sameStatus.hasSucceeded());
    corservices::AsyncResult<UserLocalization> localization = client().requestUserLocalization();
    ASSERT_TRUE(cstest::completes(localization));
    ASSERT_TRUE(localization.hasSucceeded());
    EXPECT_EQ(text(localization.getResult().m_country), "F&R");
    EXPECT_EQ(text(localization.getResult().m_preferredLanguage), "fr");

    ASSERT_EQ(gets(ownAccountPath()).size(), 1u) << "the status request filled the localization cache";
    EXPECT_EQ(gets(ownAccountPath())[0].target, ownAccountPath() + "?fields=country,preferredLanguage");
    ASSERT_EQ(gets(ServicesTestServer::kOwnUserPath).size(), 1u);
    EXPECT_EQ(gets(ServicesTestServer::kOwnUserPath)[0].target,
              std::string(ServicesTestServer::kOwnUserPath) +
                  "?fields=hasAcceptedLegalOptins&preferredLanguage=fr&country=F%26R");

    corservices::InstancesManager::getInstance()->setLocaleCode("de-DE");
    ASSERT_TRUE(cstest::completes(client().requestUserLocalization()));
    EXPECT_EQ(gets(ownAccountPath()).size(), 2u);
}

// A status request finds the shared localization still being fetched for another caller (here a status request
// its full job manager refused, after it had started the localization): it waits for it, rather than fail for a
// localization it did not wait for.
TEST_F(UserRequestsTest, AStatusRequestWaitsForALocalizationAnotherCallerFetches)
{
    const auto heldStatus = std::make_shared<cstest::ReplyHold>();
    const auto heldLocalization = std::make_shared<cstest::ReplyHold>();
    ScriptedResponse status = ScriptedResponse::withBody(200, R"({"hasAcceptedLegalOptins":true})");
    status.hold = heldStatus;
    m_services.http().route(ServicesTestServer::kOwnUserPath, {status, ScriptedResponse::withBody(200, status.body)});
    ScriptedResponse localization = ScriptedResponse::withBody(200, R"({"country":"FR","preferredLanguage":"fr"})");
    ScriptedResponse laterLocalization = localization;
    laterLocalization.hold = heldLocalization;
    m_services.http().route(ownAccountPath(), {localization, laterLocalization});

    const corservices::AsyncResult<bool> first = client().requestUserLegalOptinsStatus();
    ASSERT_TRUE(heldStatus->waitForHeld(1, cstest::kWaitDeadline));
    corservices::InstancesManager::getInstance()->setLocaleCode("de-DE");
    EXPECT_TRUE(failedWith(client().requestUserLegalOptinsStatus(), 11, "Couldn't queue a new job."));
    ASSERT_TRUE(heldLocalization->waitForHeld(1, cstest::kWaitDeadline))
        << "the refused request started the localization";
    heldStatus->release();
    ASSERT_TRUE(cstest::completes(first));

    const corservices::AsyncResult<bool> waiting = client().requestUserLegalOptinsStatus();
    EXPECT_FALSE(waiting.wait(100)) << "the status did not wait for the localization";
    heldLocalization->release();
    ASSERT_TRUE(cstest::completes(waiting));
    ASSERT_TRUE(waiting.hasSucceeded()) << text(waiting.getError().m_message);
    EXPECT_TRUE(waiting.getResult());
    EXPECT_EQ(gets(ownAccountPath()).size(), 2u);
}

// Answers that cannot be read fail with code 10; a failed result is not served again.
TEST_F(UserRequestsTest, UnreadableAnswersFailAndAreAskedAgain)
{
    m_services.http().route(ownAccountPath(), {ScriptedResponse::withBody(200, "[]"),
                                               ScriptedResponse::withBody(200, R"({"country":5,"preferredLanguage":"fr"})")});
    EXPECT_TRUE(failedWith(client().requestUserLocalization(), 10, "Invalid JSON returned by server"));
    // A member of another type is passed over.
    corservices::AsyncResult<UserLocalization> read = client().requestUserLocalization();
    ASSERT_TRUE(cstest::completes(read));
    ASSERT_TRUE(read.hasSucceeded());
    EXPECT_TRUE(read.getResult().m_country.isEmpty());
    EXPECT_EQ(text(read.getResult().m_preferredLanguage), "fr");

    const std::string unknown = "Unknown Legaloptins Status. Invalid JSON in response's body 'hasAcceptedLegalOptins'";
    const struct {
        const char* body;
        std::string message;
    } statuses[] = {
        {R"({"hasAcceptedLegalOptins":"true"})", unknown + "\"true\""},
        {R"({})", unknown},
        {"true", "Invalid JSON returned by server"},
    };
    for (const auto& c : statuses) {
        SCOPED_TRACE(c.body);
        m_services.http().route(ServicesTestServer::kOwnUserPath, {ScriptedResponse::withBody(200, c.body)});
        EXPECT_TRUE(failedWith(client().requestUserLegalOptinsStatus(), 10, c.message));
    }
}

class UserRequestsWithoutAccountTest : public UserRequestsTest {
protected:
    static cstest::SessionFixture sessionWithoutAccount()
    {
        cstest::SessionFixture session;
        session.userId.clear();
        return session;
    }
    UserRequestsWithoutAccountTest() : UserRequestsTest(sessionWithoutAccount()) {}
};

// A player without an account has no localization, and so no legal status.
TEST_F(UserRequestsWithoutAccountTest, LocalizationAndStatusNeedAnAccount)
{
    const std::string noAccount = "The logged in player has no user account linked to his profile";
    EXPECT_TRUE(failedWith(client().requestUserLocalization(), 259, noAccount));
    corservices::AsyncResult<bool> status = client().requestUserLegalOptinsStatus();
    ASSERT_TRUE(status.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(status.hasFailed());
    EXPECT_EQ(status.getError().m_code, 2560u);
    EXPECT_EQ(text(status.getError().m_message).rfind("Failed to retrieve User Localization Error: ", 0), 0u);
    EXPECT_NE(text(status.getError().m_message).find(noAccount), std::string::npos);
    EXPECT_TRUE(m_services.requestsOf("GET", ServicesTestServer::kOwnUserPath).empty());
}

class UserRequestsSwitchedOffTest : public UserRequestsTest {
protected:
    UserRequestsSwitchedOffTest() : UserRequestsTest(cstest::SessionFixture(), {{"Users", false}}) {}
};

TEST_F(UserRequestsSwitchedOffTest, TheUsersSwitchStopsEveryUserRequest)
{
    const std::string off = "Users feature/service shut down by feature switch. Skipping the request.";
    EXPECT_TRUE(failedWith(client().requestUserLocalization(), 2, off));
    EXPECT_TRUE(failedWith(client().requestUserLegalOptinsStatus(), 2, off));
    EXPECT_TRUE(failedWith(client().requestUserInfo(Vector<UserId>{account(1)}), 2,
                           "RequestUserInfoFromUserIds failed for the following reason: " + off));
    EXPECT_TRUE(m_services.http().requestsOf("GET", ServicesTestServer::kProfilesPath).empty());
}

}  // namespace
