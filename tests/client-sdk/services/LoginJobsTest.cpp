// The jobs that make, check, renew and end a session, against the services test server over HTTPS: the sign-in
// request of each credential form, a sign-in for another player's profile, the rest period after a refusal, a
// configuration that forbids sessions, the deletion, the link detection of a resume, and the periodic renewal's
// schedule and its end after three failed attempts.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/services/FacadeInterface.h"
#include "corservices/services/authentication/jobs/JobExtendSession.h"
#include "corservices/services/authentication/jobs/JobGetExternalSessionInfo.h"
#include "corservices/services/authentication/jobs/JobGetSessionInfo.h"
#include "corservices/services/configuration/ConfigInfoSdk.h"
#include "tests/support/client-sdk/StringText.h"

#include <corservices/PlatformHelper.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/services/authentication/AuthenticationClient.h>
#include <corservices/services/authentication/PlayerCredentialsSilent.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace corservices {
namespace {

using cstest::basicAuthorization;
using cstest::ConfigurationFixture;
using cstest::ScriptedResponse;
using cstest::ServicesTestServer;
using cstest::SessionFixture;

using cstest::text;

// Runs the job that `make` builds for the facade's view and the result, and waits for it.
template <class T>
AsyncResult<T> run(Facade& facade, const std::function<Job*(AsyncResultInternal<T>&, const FacadeInterface&)>& make)
{
    const FacadeInterface view(*facade.getFacadeInternal());
    AsyncResultInternal<T> result("LoginJobsTest::run");
    result.startTask(SmartPtr<Job>(make(result, view)));
    EXPECT_TRUE(result.wait(cstest::kCallDeadlineMs));
    return result;
}

AsyncResult<void*> deleteSession(Facade& facade)
{
    AsyncResult<void*> deleted = facade.deleteSession();
    EXPECT_TRUE(deleted.wait(cstest::kCallDeadlineMs));
    return deleted;
}

class LoginJobsTest : public ::testing::Test {
protected:
    void serve(const SessionFixture& session, const ConfigurationFixture& configuration = ConfigurationFixture())
    {
        m_session = session;
        m_services.serve(session, configuration);
    }

    std::vector<cstest::ReceivedRequest> sessionRequests(const char* method) const
    {
        return m_services.requestsOf(method, ServicesTestServer::kSessionsPath);
    }

    SessionFixture m_session;
    ServicesTestServer m_services;
    cstest::ConfiguredServices m_library{m_services};
};

// Every credential form's sign-in: the authorization scheme, the platform asked for and the body; and the forms
// that are refused before any request goes out.
TEST_F(LoginJobsTest, EachCredentialFormSignsInWithItsAuthorizationPlatformAndBody)
{
    using Make = std::function<Job*(AsyncResultInternal<SessionInfo>&, const FacadeInterface&)>;
    const auto withCredentials = [](const PlayerCredentials& credentials, bool vantapass) -> Make {
        return [credentials, vantapass](AsyncResultInternal<SessionInfo>& result, const FacadeInterface& view) -> Job* {
            return newObject<JobGetSessionInfo>(CORSERVICES_HERE, result, view, credentials, vantapass);
        };
    };
    const auto withToken = [](CredentialsType::Enum type, bool firstParty) -> Make {
        return [type, firstParty](AsyncResultInternal<SessionInfo>& result, const FacadeInterface& view) -> Job* {
            return newObject<JobGetSessionInfo>(CORSERVICES_HERE, result, view, CredentialsExternalToken("tok", type),
                                                firstParty);
        };
    };
    struct Case {
        const char* name;
        Make make;
        std::string authorization;  // A prefix for the silent login, whose token this test does not rebuild.
        const char* platform;       // Null: no platform header.
        const char* body;
    };
    const Case cases[] = {
        {"name and password",
         [](AsyncResultInternal<SessionInfo>& result, const FacadeInterface& view) -> Job* {
             return newObject<JobGetSessionInfo>(CORSERVICES_HERE, result, view, String("player"), String("pw"));
         },
         basicAuthorization("player", "pw"), "vantapass", "{}"},
        {"e-mail with remember-me", withCredentials(PlayerCredentials("a@b.c", "pw", RememberMe::Enabled), false),
         basicAuthorization("a@b.c", "pw"), "vantapass", R"({"rememberMe":true})"},
        {"password without e-mail", withCredentials(PlayerCredentials("", "pw", RememberMe::Disabled), false),
         basicAuthorization("", "pw"), "vantapass", "{}"},
        {"Game Center token", withCredentials(PlayerCredentials("tok", CredentialsType::GameCenter), false),
         "gamecenter t=tok", "gamecenter", "{}"},
        {"Facebook token, no platform", withCredentials(PlayerCredentials("tok", CredentialsType::Facebook), false),
         "fb t=tok", nullptr, "{}"},
        {"Facebook token, account platform asked", withCredentials(PlayerCredentials("tok", CredentialsType::Facebook), true),
         "fb t=tok", "vantapass", "{}"},
        {"remember-me ticket", withCredentials(PlayerCredentials("tok", CredentialsType::RememberMe), false),
         "rm_v1 t=tok", "vantapass", R"({"rememberMe":true})"},
        {"silent login", withCredentials(PlayerCredentialsSilent(), false), "CorMobile_v1 t=", "cormobile", "{}"},
        {"Xbox token, first party", withToken(CredentialsType::XblXtoken, true), "tok", "xbl", "{}"},
        {"PlayStation code, first party", withToken(CredentialsType::PsnAuthorizationCode, true), "psn2.0 t=tok", "psn", "{}"},
        {"Google token", withToken(CredentialsType::GoogleGames, false), "googlegames t=tok", "google", "{}"},
    };
    serve(SessionFixture());
    Facade facade;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = sessionRequests("POST").size();
        const AsyncResult<SessionInfo> signedIn = run<SessionInfo>(facade, c.make);
        ASSERT_TRUE(signedIn.hasSucceeded()) << signedIn.getError().m_code << " " << text(signedIn.getError().m_message);
        EXPECT_EQ(text(signedIn.getResult().getTicket()), m_session.ticket);
        const auto posts = sessionRequests("POST");
        ASSERT_EQ(posts.size(), before + 1);
        const cstest::ReceivedRequest& post = posts.back();
        EXPECT_EQ(post.header("Authorization").rfind(c.authorization, 0), 0u) << post.header("Authorization");
        if (c.authorization.find("CorMobile_v1") == std::string::npos) {
            EXPECT_EQ(post.header("Authorization"), c.authorization);
        } else {
            EXPECT_GT(post.header("Authorization").size(), c.authorization.size()) << "the access token follows";
        }
        EXPECT_EQ(post.header("Cor-RequestedPlatformType"), c.platform ? c.platform : "");
        EXPECT_EQ(post.hasHeader("Cor-RequestedPlatformType"), c.platform != nullptr);
        EXPECT_EQ(post.body, c.body);
    }

    struct Refusal {
        const char* name;
        CredentialsType::Enum type;
        Errors::ErrorCode code;
        const char* message;
    };
    const Refusal refusals[] = {
        {"first party of a Game Center token", CredentialsType::GameCenter, 261,
         "This kind of token is not supported. Only Xbox One and PSN2.x are supported"},
        {"token of no kind", CredentialsType::NotApplicable, 261,
         "Couldn't create session from external token due to invalid parameters"},
    };
    const std::size_t sent = sessionRequests("POST").size();
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        const AsyncResult<SessionInfo> refused = run<SessionInfo>(facade, withToken(r.type, true));
        ASSERT_TRUE(refused.hasFailed());
        EXPECT_EQ(refused.getError().m_code, r.code);
        EXPECT_EQ(text(refused.getError().m_message), r.message);
    }
    EXPECT_EQ(sessionRequests("POST").size(), sent) << "a refused form sends nothing";
}

// A first-party token's session is read with its configuration and reported, never installed in the facade.
TEST_F(LoginJobsTest, AFirstPartyTokensSessionIsReportedWithItsSwitchesWithoutBecomingTheFacadesSession)
{
    ConfigurationFixture configuration;
    configuration.switches = {{"Stats", false}};
    serve(SessionFixture(), configuration);
    Facade facade;
    const AsyncResult<ExternalSessionInfo> found = run<ExternalSessionInfo>(
        facade, [](AsyncResultInternal<ExternalSessionInfo>& result, const FacadeInterface& view) -> Job* {
            return newObject<JobGetExternalSessionInfo>(CORSERVICES_HERE, result, view,
                                                        CredentialsExternalToken("tok", CredentialsType::XblXtoken));
        });
    ASSERT_TRUE(found.hasSucceeded()) << found.getError().m_code << " " << text(found.getError().m_message);
    const ExternalSessionInfo& info = found.getResult();
    EXPECT_TRUE(info.m_isValid);
    EXPECT_EQ(text(info.m_ticket), m_session.ticket);
    EXPECT_EQ(info.m_environmentCode, Environment::Prod);
    EXPECT_EQ(text(info.m_spaceId), m_session.spaceId);
    EXPECT_EQ(text(info.m_userId), m_session.userId);
    EXPECT_FALSE(info.m_featureSwitch.isEnabled(FeatureSwitchId::Stats));
    EXPECT_TRUE(info.m_featureSwitch.isEnabled(FeatureSwitchId::Profiles));

    const auto posts = sessionRequests("POST");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].header("Authorization"), "tok");
    EXPECT_EQ(posts[0].header("Cor-RequestedPlatformType"), "xbl");
    EXPECT_EQ(m_services.requestsOf("GET", ServicesTestServer::configurationPath()).size(), 1u);
    EXPECT_FALSE(facade.getAuthenticationClient().hasValidSessionInfo());
}

// A facade stays its first player's: a sign-in that answers with another profile deletes that new session (with the
// new session's own ticket) and fails with 277.
TEST_F(LoginJobsTest, ASignInForAnotherProfileDeletesTheNewSessionAndFailsWith277)
{
    serve(SessionFixture());
    Facade facade;
    ASSERT_TRUE(cstest::createTestSession(facade).hasSucceeded());
    ASSERT_TRUE(deleteSession(facade).hasSucceeded());

    SessionFixture other;
    other.ticket = "ticket-of-another-profile";
    other.profileId = "4d5e6f70-8192-4a0b-9c1d-2e3f4a5b6c7d";
    serve(other);
    const AsyncResult<void*> created = cstest::createTestSession(facade);
    ASSERT_TRUE(created.hasFailed());
    EXPECT_EQ(created.getError().m_code, 277u);
    EXPECT_EQ(text(created.getError().m_message),
              "The profileId retrieved does not match the player binded to the current facade. Instantiate another "
              "facade to create a session with a new player");
    const auto deletes = sessionRequests("DELETE");
    ASSERT_EQ(deletes.size(), 2u);
    EXPECT_EQ(deletes[1].header("Authorization"), "Cor_v1 t=" + other.ticket);
    EXPECT_FALSE(facade.getAuthenticationClient().hasValidSessionInfo());
    EXPECT_TRUE(sessionRequests("PUT").empty());
}

// A refused sign-in starts the rest period, so that a second creation at once is refused with 280; an account's
// refusal of an e-mail login does not (the player may have mistyped).
TEST_F(LoginJobsTest, ARefusedSignInStartsTheRestPeriodExceptForAnEmailAccountsRefusal)
{
    struct Case {
        const char* name;
        PlayerCredentials credentials;
        int status;
        int serviceCode;
        Errors::ErrorCode first;
        Errors::ErrorCode second;
    };
    const Case cases[] = {
        {"e-mail refused by the account", PlayerCredentials(cstest::kTestEmail, "typo", RememberMe::Disabled), 401, 1, 260, 260},
        {"token refused by the account", PlayerCredentials("tok", CredentialsType::Facebook), 401, 1, 260, 280},
        {"e-mail, service refusal", PlayerCredentials(cstest::kTestEmail, "pw", RememberMe::Disabled), 403, 4242, 95, 280},
    };
    serve(SessionFixture());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_services.http().route(ServicesTestServer::kSessionsPath,
                                {ScriptedResponse::withBody(c.status, cstest::serviceErrorJson(c.status, c.serviceCode, "no"))});
        Facade facade;
        const AsyncResult<void*> first = cstest::createTestSession(facade, c.credentials);
        ASSERT_TRUE(first.hasFailed());
        EXPECT_EQ(first.getError().m_code, c.first);
        const AsyncResult<void*> second = cstest::createTestSession(facade, c.credentials);
        ASSERT_TRUE(second.hasFailed());
        EXPECT_EQ(second.getError().m_code, c.second) << text(second.getError().m_message);
    }
}

// The rest period is the configured period plus the random part times the factor drawn for the facade.
TEST(LoginRestPeriodTest, ThePeriodRunsFromThreeToEightSecondsWithTheDefaults)
{
    const ConfigInfoSdk defaults;
    EXPECT_EQ(defaults.getCreateSessionRestPeriod(0.0f).getCount(), 3000u);
    EXPECT_EQ(defaults.getCreateSessionRestPeriod(0.5f).getCount(), 5500u);
    EXPECT_EQ(defaults.getCreateSessionRestPeriod(1.0f).getCount(), 8000u);
}

// The facade has no session from the moment the deletion is asked for; the deletion's result is the DELETE's.
TEST_F(LoginJobsTest, ADeletionEndsTheSessionAtOnceAndReportsTheOutcomeOfItsDelete)
{
    struct Case {
        const char* name;
        int status;
        std::string body;
        Errors::ErrorCode code;
    };
    const Case cases[] = {
        {"deleted", 204, "", Errors::SUCCESS},
        {"refused by the service", 403, cstest::serviceErrorJson(403, 4242, "no"), 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serve(SessionFixture());
        Facade facade;
        ASSERT_TRUE(cstest::createTestSession(facade).hasSucceeded());
        const std::string sessionReply = m_session.json();
        // The route stays after the body: it holds copies, not the case.
        m_services.http().route(ServicesTestServer::kSessionsPath,
                                [status = c.status, body = c.body, sessionReply](const cstest::ReceivedRequest& request) {
                                    return request.method == "DELETE" ? ScriptedResponse::withBody(status, body)
                                                                      : ScriptedResponse::withBody(200, sessionReply);
                                });
        AsyncResult<void*> deleted = facade.deleteSession();
        EXPECT_FALSE(facade.getAuthenticationClient().hasValidSessionInfo());
        ASSERT_TRUE(deleted.wait(cstest::kCallDeadlineMs));
        EXPECT_EQ(deleted.getError().m_code, c.code) << text(deleted.getError().m_message);
        EXPECT_FALSE(facade.getAuthenticationClient().hasValidSessionInfo());
    }
}

// Back from the background, each facade's session is checked: a linked account is left alone, an account that is
// not linked gets one extension (its reply carries the account), and a session that ran out is signed in again
// with the player's credentials.
TEST(LoginJobsResumeTest, AResumeExtendsAnUnlinkedSessionAndSignsInAgainWhenTheSessionRanOut)
{
    struct Case {
        const char* name;
        std::string userId;
        std::string expiration;
        std::size_t puts;
        std::size_t posts;
    };
    const Case cases[] = {
        {"linked", SessionFixture().userId, SessionFixture().expiration, 0, 1},
        {"not linked", "", SessionFixture().expiration, 1, 1},
        {"ran out", SessionFixture().userId, "2026-03-01T10:00:01.000Z", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesTestServer services;
        SessionFixture session;
        session.userId = c.userId;
        session.expiration = c.expiration;
        ConfigurationFixture configuration;
        // Only the resume renews the session here.
        configuration.switches = {{"ExtendSession", false}};
        services.serve(session, configuration);
        cstest::ConfiguredServices library(services);
        {
            Facade facade;
            ASSERT_TRUE(cstest::createTestSession(facade).hasSucceeded());
            ASSERT_TRUE(PlatformHelper::changeState(PlatformHelper::Suspended).hasSucceeded());
            if (c.posts > 1) {
                cstest::eventually([&] { return !facade.getAuthenticationClient().hasValidSessionInfo(); });
            }
            auto resumed = PlatformHelper::changeState(PlatformHelper::Foreground);
            ASSERT_TRUE(resumed.wait(cstest::kCallDeadlineMs));
            EXPECT_EQ(services.requestsOf("PUT", ServicesTestServer::kSessionsPath).size(), c.puts);
            const auto posts = services.requestsOf("POST", ServicesTestServer::kSessionsPath);
            EXPECT_EQ(posts.size(), c.posts);
            EXPECT_EQ(posts.back().header("Authorization"), basicAuthorization(cstest::kTestEmail, cstest::kTestPassword));
        }
        EXPECT_TRUE(library.uninitialize());
    }
}

// The periodic renewal starts at 80 % of the session's remaining life and retries at 10 % and 5 % of it.
TEST_F(LoginJobsTest, ThePeriodicRenewalIsDueAtEightyPercentOfTheRemainingLife)
{
    serve(SessionFixture());
    Facade facade;
    AsyncResultInternal<void*> result("LoginJobsTest::schedule");
    const SmartPtr<JobExtendSession> job(
        newObject<JobExtendSession>(CORSERVICES_HERE, result, *facade.getFacadeInternal(), std::uint64_t{10800000}));
    EXPECT_EQ(job->getWaitDelay(), 8640010u);
    EXPECT_EQ(job->getScheduledDelay(0), 8640000u);
    EXPECT_EQ(job->getScheduledDelay(1), 1080000u);
    EXPECT_EQ(job->getScheduledDelay(2), 540000u);
}

// Three refused renewals in a row end the periodic renewal: the listeners hear once that the session is lost. A
// remember-me session asks to be remembered in each renewal.
TEST_F(LoginJobsTest, ThreeFailedRenewalsTellTheListenersOnceAndEndTheRenewal)
{
    serve(SessionFixture());
    Facade facade;
    const PlayerCredentials remembered(cstest::kTestEmail, cstest::kTestPassword, RememberMe::Enabled);
    ASSERT_TRUE(cstest::createTestSession(facade, remembered).hasSucceeded());
    m_services.http().route(ServicesTestServer::kSessionsPath,
                            {ScriptedResponse::withBody(400, cstest::serviceErrorJson(400, 4242, "no"))});
    ListenerHandler<AuthenticationNotification> listener = facade.getAuthenticationClient().createNotificationListener();

    AsyncResultInternal<void*> result("LoginJobsTest::renewal");
    // 300 ms of life left: attempts after 240, 30 and 15 ms.
    result.startTask(SmartPtr<Job>(
        newObject<JobExtendSession>(CORSERVICES_HERE, result, *facade.getFacadeInternal(), std::uint64_t{300})));
    ASSERT_TRUE(result.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(result.hasFailed());
    EXPECT_EQ(result.getError().m_code, 256u);
    EXPECT_EQ(text(result.getError().m_message), "Couldn't extend the session. A new session must be created.");
    const auto puts = sessionRequests("PUT");
    ASSERT_EQ(puts.size(), 3u);
    for (const cstest::ReceivedRequest& put : puts) {
        EXPECT_EQ(put.header("Authorization"), "Cor_v1 t=" + m_session.ticket);
        EXPECT_EQ(put.body, R"({"rememberMe":true})");
    }
    int lost = 0;
    while (listener.isNotificationAvailable()) {
        if (listener.popNotification().m_type == AuthenticationNotificationType::SessionExtensionFailure)
            ++lost;
    }
    EXPECT_EQ(lost, 1);
}

}  // namespace
}  // namespace corservices
