// The mobile extension against the services test server over HTTPS: account creation and validation, the legal
// texts and their acceptance, the profile links and a first-party account's personal data, each request byte for
// byte, the answers read, the session each leaves installed, and the failures of each.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "corservices/services/user/UserCreationBody.h"

#include "tests/support/client-sdk/AccountFixtures.h"
#include "tests/support/client-sdk/LocaleVariables.h"
#include "tests/support/client-sdk/StringText.h"
#include "tests/support/client-sdk/TestHost.h"

#include <corservices/PlatformHelper.h>
#include <corservices/services/authentication/AuthenticationClient.h>
#include <corservices/services/mobileExtension/MobileExtensionClient.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using corservices::AsyncResult;
using corservices::CredentialsExternalToken;
using corservices::CredentialsType;
using corservices::LegalOptIns;
using corservices::LegalOptInsKey;
using corservices::String;
using corservices::UserInfoCreation;
using corservices::UserInfoError;
using corservices::Vector;
using cstest::failedWith;
using cstest::legalTextsJson;
using cstest::ReceivedRequest;
using cstest::ScriptedResponse;
using cstest::ServicesTestServer;
using cstest::SessionFixture;
using cstest::text;

constexpr const char* kPoliciesPath = "/v3/policies";
constexpr const char* kValidationPath = "/v3/users/validatecreation";
constexpr const char* kProfilesExternalPath = "/v3/profiles/external";
// The account the links and creations join.
constexpr const char* kOtherUserId = "4d5e6f70-8192-4d0e-9f1a-2b3c4d5e6f70";

SessionFixture sessionWithoutAccount()
{
    SessionFixture session;
    session.userId.clear();
    return session;
}

// The session the service answers a creation or link with: the player's profile, now in kOtherUserId's account.
SessionFixture linkedSession(const std::string& ticket)
{
    SessionFixture session;
    session.ticket = ticket;
    session.userId = kOtherUserId;
    return session;
}

std::string profilesOf(const std::string& userId)
{
    return std::string(ServicesTestServer::kUsersPath) + "/" + userId + "/profiles";
}

UserInfoCreation newAccount()
{
    UserInfoCreation account;
    account.m_email = "new@example.com";
    account.m_password = "n3w-pass";
    account.m_nameOnPlatform = "newcomer";
    account.m_dateOfBirth = corservices::Date(2000, 5, 6);
    return account;
}

class MobileExtensionTest : public ::testing::Test {
protected:
    explicit MobileExtensionTest(SessionFixture session = SessionFixture(),
                                 std::vector<std::pair<std::string, bool>> switches = {}, bool signIn = true)
        : m_session(std::move(session))
    {
        m_configuration.resources = {{"users", 3}, {"policies", 3}, {"profiles/external", 3}};
        m_configuration.switches = std::move(switches);
        m_services.serve(m_session, m_configuration);
        if (signIn) {
            m_signedIn.emplace(m_services);
            return;
        }
        m_library.emplace(m_services);
        m_facade.emplace();
    }

    void SetUp() override
    {
        if (m_signedIn) {
            ASSERT_TRUE(m_signedIn->sessionCreated());
        }
    }

    corservices::Facade& facade() { return m_signedIn ? m_signedIn->facade() : *m_facade; }
    corservices::MobileExtensionClient& client() { return facade().getMobileExtensionClient(); }
    corservices::SessionInfo session() { return facade().getAuthenticationClient().getSessionInfo(); }
    std::vector<ReceivedRequest> requests(const char* method, const std::string& path) const
    {
        return m_services.requestsOf(method, path);
    }
    void answer(const std::string& path, int status, const std::string& body)
    {
        m_services.http().route(path, {ScriptedResponse::withBody(status, body)});
    }

    SessionFixture m_session;
    cstest::ConfigurationFixture m_configuration;
    ServicesTestServer m_services;
    std::optional<cstest::SignedInFacade> m_signedIn;
    std::optional<cstest::ConfiguredServices> m_library;
    // Without a session: made once the library is configured, and gone before it is shut down.
    std::optional<corservices::Facade> m_facade;
};

// The texts' URL carries the codes escaped and the format's text; the answer's keys match in any letter case and
// the record takes the request's codes and format.
TEST_F(MobileExtensionTest, LegalTextsAreAskedForByCountryLanguageAndFormat)
{
    answer(std::string(kPoliciesPath) + "/FR", 200, legalTextsJson());
    AsyncResult<LegalOptIns> texts = client().requestLegalOptIns("FR", "fr", LegalOptIns::PlainMobile);
    ASSERT_TRUE(cstest::completes(texts));
    ASSERT_TRUE(texts.hasSucceeded()) << text(texts.getError().m_message);
    EXPECT_EQ(text(texts.getResult().m_legalOptinsKey), "KEY-1");
    EXPECT_EQ(text(texts.getResult().m_termOfUseContent), "use");
    EXPECT_EQ(texts.getResult().m_ageRequired, 13);
    EXPECT_EQ(text(texts.getResult().m_country), "FR");
    EXPECT_EQ(text(texts.getResult().m_language), "fr");
    EXPECT_EQ(texts.getResult().m_format, LegalOptIns::PlainMobile);
    ASSERT_EQ(requests("GET", std::string(kPoliciesPath) + "/FR").size(), 1u);
    EXPECT_EQ(requests("GET", std::string(kPoliciesPath) + "/FR")[0].target,
              "/v3/policies/FR?languageCode=fr&contentFormat=plain-mobile");

    const struct {
        const char* country;
        const char* language;
        int format;
        const char* target;
    } targets[] = {
        {"FR", "fr", 0, "/v3/policies/FR?languageCode=fr&contentFormat=plain"},
        {"FR", "fr", 1, "/v3/policies/FR?languageCode=fr&contentFormat=html"},
        {"FR", "fr", 7, "/v3/policies/FR?languageCode=fr&contentFormat=markdown"},
        {"F/R", "f&r", 3, "/v3/policies/F%2FR?languageCode=f%26r&contentFormat=markdown"},
    };
    for (const auto& c : targets) {
        SCOPED_TRACE(c.target);
        const std::size_t before = m_services.http().requests().size();
        ASSERT_TRUE(cstest::completes(
            client().requestLegalOptIns(c.country, c.language, static_cast<LegalOptIns::Format>(c.format))));
        const std::vector<ReceivedRequest> all = m_services.http().requests();
        ASSERT_EQ(all.size(), before + 1);
        EXPECT_EQ(all.back().target, c.target);
    }
}

// Codes left empty are the system locale's, "None" where it names no country or language.
TEST_F(MobileExtensionTest, EmptyCodesAreTheSystemLocales)
{
    const struct {
        const char* lang;
        const char* target;
    } locales[] = {
        {"de_AT.UTF-8", "/v3/policies/AT?languageCode=de&contentFormat=plain"},
        {"C", "/v3/policies/None?languageCode=None&contentFormat=plain"},
    };
    for (const auto& c : locales) {
        SCOPED_TRACE(c.lang);
        const cstest::LocaleVariables locale(c.lang);
        const std::size_t before = m_services.http().requests().size();
        ASSERT_TRUE(cstest::completes(client().requestLegalOptIns("", "", LegalOptIns::Plain)));
        const std::vector<ReceivedRequest> all = m_services.http().requests();
        ASSERT_EQ(all.size(), before + 1);
        EXPECT_EQ(all.back().target, c.target);
    }
}

TEST_F(MobileExtensionTest, UnreadableLegalTextsFailWithCode10)
{
    const std::string invalid = "JobRequestLegalOptins: JSON returned by server is invalid";
    std::string withoutLocale = legalTextsJson();
    const std::string locale = R"(,"policyLocaleCode":"fr-FR")";
    withoutLocale.replace(withoutLocale.find(locale), locale.size(), "");
    std::string ageAsText = legalTextsJson();
    ageAsText.replace(ageAsText.find("13"), 2, "\"13\"");
    const struct {
        std::string body;
        std::string message;
    } answers[] = {
        {withoutLocale, invalid},
        {ageAsText, invalid},
        {"[]", "Invalid JSON returned by server"},
        {"not json", "Invalid JSON returned by server"},
    };
    for (const auto& c : answers) {
        SCOPED_TRACE(c.body);
        answer(std::string(kPoliciesPath) + "/FR", 200, c.body);
        EXPECT_TRUE(failedWith(client().requestLegalOptIns("FR", "fr", LegalOptIns::Plain), 10, c.message));
    }
    answer(std::string(kPoliciesPath) + "/FR", 400, cstest::serviceErrorJson(400, 1003, "no texts"));
    EXPECT_TRUE(failedWith(client().requestLegalOptIns("FR", "fr", LegalOptIns::Plain), 2560,
                           "Default Error Handler: Failed reason: no texts"));
}

// The acceptance is a PUT on the player's account; the answer's session replaces the current one, an unreadable
// answer leaves it as it was.
TEST_F(MobileExtensionTest, AcceptingLegalTextsUpdatesTheSession)
{
    const std::string path = std::string(ServicesTestServer::kUsersPath) + "/" + m_session.userId + "/policies";
    SessionFixture accepted = m_session;
    accepted.ticket = "ticket-after-acceptance";
    answer(path, 200, accepted.json());
    AsyncResult<void*> accepting = client().acceptLegalOptIns(LegalOptInsKey("FR", "fr", "KEY-1"));
    ASSERT_TRUE(cstest::completes(accepting));
    ASSERT_TRUE(accepting.hasSucceeded()) << text(accepting.getError().m_message);
    const std::vector<ReceivedRequest> puts = requests("PUT", path);
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].body, R"({"legalOptinsKey":"KEY-1"})");
    EXPECT_EQ(puts[0].header("Authorization"), "Cor_v1 t=" + m_session.ticket);
    EXPECT_EQ(text(session().getTicket()), "ticket-after-acceptance");

    answer(path, 200, R"({"profileId":")" + m_session.profileId + R"("})");
    EXPECT_TRUE(failedWith(client().acceptLegalOptIns(LegalOptInsKey("FR", "fr", "KEY-2")), 10,
                           "Invalid JSON returned by server"));
    EXPECT_EQ(text(session().getTicket()), "ticket-after-acceptance");
    EXPECT_TRUE(session().isValid());

    answer(path, 400, cstest::serviceErrorJson(400, 2, "InvalidKey: the key is not known"));
    EXPECT_TRUE(failedWith(client().acceptLegalOptIns(LegalOptInsKey("FR", "fr", "KEY-3")), 2566,
                           "UsersErrorHandler received server error : InvalidKey: the key is not known"));
}

// The validation sends the data in validate mode and gives the service's complaints; a password sent with a
// request for a generated one is sent all the same and adds the complaint 1999, last.
TEST_F(MobileExtensionTest, CreationDataAreValidated)
{
    answer(kValidationPath, 200,
           R"({"validationReports":[{"ErrorCode":1003,"Field":"email","Message":"taken","FieldValueSuggestion":"x"}]})");
    UserInfoCreation account = newAccount();
    account.m_isPasswordGenerationRequested = true;
    AsyncResult<Vector<UserInfoError>> checked = client().validateCreationData(account, LegalOptInsKey("FR", "fr", "K"));
    ASSERT_TRUE(cstest::completes(checked));
    ASSERT_TRUE(checked.hasSucceeded()) << text(checked.getError().m_message);
    const Vector<UserInfoError>& errors = checked.getResult();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].m_code, corservices::UserInfoErrorCode::EmailNotAvailable);
    EXPECT_EQ(text(errors[1].m_field), "isPasswordGenerationRequested");
    EXPECT_EQ(errors[1].m_code, corservices::UserInfoErrorCode::PasswordFilledButGenerationRequested);
    EXPECT_EQ(text(errors[1].m_suggestion), "false");
    EXPECT_EQ(cstest::TestHost::instance().takeHostAsserts().size(), 1u) << "the incoherence is reported";
    const std::vector<ReceivedRequest> posts = requests("POST", kValidationPath);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NE(posts[0].body.find(R"("password":"n3w-pass")"), std::string::npos) << posts[0].body;

    answer(kValidationPath, 200, "{}");
    AsyncResult<Vector<UserInfoError>> clean = client().validateCreationData(newAccount(), LegalOptInsKey());
    ASSERT_TRUE(cstest::completes(clean));
    ASSERT_TRUE(clean.hasSucceeded());
    EXPECT_TRUE(clean.getResult().empty());
    answer(kValidationPath, 200, "[]");
    EXPECT_TRUE(failedWith(client().validateCreationData(newAccount(), LegalOptInsKey()), 10,
                           "Invalid JSON returned by server"));
}

// A session that has an account already refuses creations and the link of its own profile before any request.
TEST_F(MobileExtensionTest, AProfileWithAnAccountCannotGetAnother)
{
    EXPECT_TRUE(failedWith(client().createUser(newAccount(), LegalOptInsKey()), 2562,
                           "Current profile is already linked to a user. Cannot create a user"));
    EXPECT_TRUE(failedWith(client().linkCurrentProfile(cstest::kTestEmail, cstest::kTestPassword), 2562,
                           "This profile is already linked"));
    EXPECT_TRUE(failedWith(client().linkCurrentProfileToExternalLinkedProfileUser(
                               CredentialsExternalToken("xbl-token", CredentialsType::XblXtoken)),
                           4097, "This profile is already linked"));
    EXPECT_TRUE(failedWith(client().linkExternalProfile(CredentialsExternalToken("xbl-token", CredentialsType::XblXtoken),
                                                        cstest::kTestEmail, cstest::kTestPassword),
                           4101,
                           "There shall not be any session currently opened when linking an external profile to an "
                           "existing user"));
    EXPECT_TRUE(requests("POST", ServicesTestServer::kUsersPath).empty());
}

// The token's profile joins the current account: the current ticket in the body, the token's authorisation; the
// service's "already linked" answer has the extension's code, and a token without a scheme sends nothing.
TEST_F(MobileExtensionTest, ATokensProfileJoinsTheCurrentAccount)
{
    const std::string path = profilesOf(m_session.userId);
    SessionFixture afterLink = m_session;
    afterLink.ticket = "ticket-after-link";
    answer(path, 200, afterLink.json());
    AsyncResult<void*> linked = client().linkExternalProfileToCurrentLinkedProfileUser(
        CredentialsExternalToken("psn-token", CredentialsType::PsnAccessToken));
    ASSERT_TRUE(cstest::completes(linked));
    ASSERT_TRUE(linked.hasSucceeded()) << text(linked.getError().m_message);
    std::vector<ReceivedRequest> posts = requests("POST", path);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, R"({"otherTicket":")" + m_session.ticket + R"("})");
    EXPECT_EQ(posts[0].header("Authorization"), "psn2.1 t=psn-token");
    EXPECT_EQ(posts[0].header("Cor-RequestedPlatformType"), "vantapass");
    EXPECT_EQ(text(session().getTicket()), "ticket-after-link");

    const struct {
        int status;
        int serviceCode;
        std::string message;
    } refusals[] = {
        {401, 3, "Profile already linked to this user"},
        {400, 1205, "Profile linked elsewhere"},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.message);
        answer(path, c.status, cstest::serviceErrorJson(c.status, c.serviceCode, c.message));
        EXPECT_TRUE(failedWith(client().linkExternalProfileToCurrentLinkedProfileUser(
                                   CredentialsExternalToken("psn-token", CredentialsType::PsnAccessToken)),
                               4097, "MobileExtensionErrorHandler received server error : " + c.message));
    }
    answer(path, 401, cstest::serviceErrorJson(401, 3, "Profile Already linked"));
    AsyncResult<void*> capital = client().linkExternalProfileToCurrentLinkedProfileUser(
        CredentialsExternalToken("psn-token", CredentialsType::PsnAccessToken));
    ASSERT_TRUE(cstest::completes(capital));
    ASSERT_TRUE(capital.hasFailed());
    EXPECT_NE(capital.getError().m_code, 4097u) << "the words are matched with their letter case";

    const std::size_t sent = requests("POST", path).size();
    EXPECT_TRUE(failedWith(client().linkExternalProfileToCurrentLinkedProfileUser(CredentialsExternalToken("t", CredentialsType::NotApplicable)),
                           4096, "Couldn't generate the request to link the external profile"));
    EXPECT_EQ(requests("POST", path).size(), sent);
    EXPECT_EQ(text(session().getTicket()), "ticket-after-link");
}

class MobileExtensionWithoutAccountTest : public MobileExtensionTest {
protected:
    MobileExtensionWithoutAccountTest() : MobileExtensionTest(sessionWithoutAccount()) {}

    // The sign-ins of the links: an account's name and password, or a token, each get a session in kOtherUserId's
    // account unless `tokenWithAccount` is false; the player's own sign-in kept its session.
    void serveAccountSignIns(bool tokenWithAccount = true)
    {
        const SessionFixture account = linkedSession("account-ticket");
        SessionFixture token = linkedSession("token-ticket");
        if (!tokenWithAccount)
            token.userId.clear();
        m_services.http().route(ServicesTestServer::kSessionsPath, [account, token](const ReceivedRequest& request) {
            const bool basic = request.header("Authorization").rfind("Basic ", 0) == 0;
            return ScriptedResponse::withBody(200, basic ? account.json() : token.json());
        });
    }
};

TEST_F(MobileExtensionWithoutAccountTest, ChecksRefuseBeforeAnyJob)
{
    EXPECT_TRUE(failedWith(client().acceptLegalOptIns(LegalOptInsKey()), 259,
                           "The player does not have a Vantapass account."));
    EXPECT_TRUE(failedWith(client().linkExternalProfileToCurrentLinkedProfileUser(
                               CredentialsExternalToken("t", CredentialsType::XblXtoken)),
                           259, "The player does not have a Vantapass account."));
    UserInfoCreation incoherent = newAccount();
    incoherent.m_isPasswordGenerationRequested = true;
    EXPECT_TRUE(failedWith(client().createUser(incoherent, LegalOptInsKey()), 2564,
                           "Password fields are not coherent. A password is set, but password auto generation is "
                           "activated"));
    EXPECT_TRUE(requests("POST", ServicesTestServer::kUsersPath).empty());
}

// With a profile without account, the creation's answer updates the current session; nothing more is asked for.
TEST_F(MobileExtensionWithoutAccountTest, CreatingAnAccountUpdatesTheCurrentSession)
{
    answer(ServicesTestServer::kUsersPath, 200, linkedSession("ticket-with-account").json());
    const std::size_t configurations = requests("GET", ServicesTestServer::configurationPath()).size();
    AsyncResult<void*> created = client().createUser(newAccount(), LegalOptInsKey("FR", "fr", "KEY-1"));
    ASSERT_TRUE(cstest::completes(created));
    ASSERT_TRUE(created.hasSucceeded()) << text(created.getError().m_message);
    const std::vector<ReceivedRequest> posts = requests("POST", ServicesTestServer::kUsersPath);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, text(corservices::UserCreationBody::write(newAccount(), LegalOptInsKey("FR", "fr", "KEY-1"),
                                                                corservices::UserCreationBody::Create)));
    EXPECT_EQ(posts[0].header("Cor-RequestedPlatformType"), "vantapass");
    EXPECT_EQ(posts[0].header("Authorization"), "Cor_v1 t=" + m_session.ticket);
    EXPECT_EQ(text(session().getTicket()), "ticket-with-account");
    EXPECT_EQ(text(session().getUserId()), kOtherUserId);
    EXPECT_EQ(requests("GET", ServicesTestServer::configurationPath()).size(), configurations)
        << "no post-login work for a session that existed";

    answer(ServicesTestServer::kUsersPath, 200, R"({"spaceId":")" + m_session.spaceId + R"("})");
    EXPECT_TRUE(failedWith(client().createUser(newAccount(), LegalOptInsKey()), 2562,
                           "Current profile is already linked to a user. Cannot create a user"));
}

// The current profile joins the account of an e-mail address and password: signed in for its ticket, the link
// posted in the current session's name, and the answer installed; an unreadable answer keeps the current session.
TEST_F(MobileExtensionWithoutAccountTest, TheCurrentProfileJoinsAnAccount)
{
    serveAccountSignIns();
    const std::string path = profilesOf(kOtherUserId);
    answer(path, 200, R"({"ticket":"no-profile"})");
    EXPECT_TRUE(failedWith(client().linkCurrentProfile("other@example.com", "pw"), 10, "Server returned invalid JSON"));
    EXPECT_EQ(text(session().getTicket()), m_session.ticket);
    EXPECT_TRUE(session().isValid()) << "an unreadable link answer keeps the session";

    answer(path, 200, linkedSession("ticket-after-link").json());
    AsyncResult<void*> linked = client().linkCurrentProfile("other@example.com", "pw");
    ASSERT_TRUE(cstest::completes(linked));
    ASSERT_TRUE(linked.hasSucceeded()) << text(linked.getError().m_message);
    const std::vector<ReceivedRequest> posts = requests("POST", path);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[1].body, R"({"otherTicket":"account-ticket"})");
    EXPECT_EQ(posts[1].header("Authorization"), "Cor_v1 t=" + m_session.ticket);
    EXPECT_EQ(posts[1].header("Cor-RequestedPlatformType"), "vantapass");
    const std::vector<ReceivedRequest> signIns = requests("POST", ServicesTestServer::kSessionsPath);
    EXPECT_EQ(signIns.back().header("Authorization"), cstest::basicAuthorization("other@example.com", "pw"));
    EXPECT_EQ(text(session().getTicket()), "ticket-after-link");
    EXPECT_EQ(text(session().getUserId()), kOtherUserId);
}

// An account session without a user id names no account to join: no link goes out.
TEST_F(MobileExtensionWithoutAccountTest, AnAccountSessionWithoutUserIdLinksNothing)
{
    m_services.http().route(ServicesTestServer::kSessionsPath, {ScriptedResponse::withBody(200, m_session.json())});
    EXPECT_TRUE(failedWith(client().linkCurrentProfile("other@example.com", "pw"), 10,
                           "The account's session has no valid user id"));
    EXPECT_TRUE(requests("POST", profilesOf("")).empty());
}

// The current profile joins the account of a token's profile; a token profile without account sends no link.
TEST_F(MobileExtensionWithoutAccountTest, TheCurrentProfileJoinsATokensAccount)
{
    const CredentialsExternalToken token("xbl-token", CredentialsType::XblXtoken);
    serveAccountSignIns(false);
    EXPECT_TRUE(failedWith(client().linkCurrentProfileToExternalLinkedProfileUser(token), 4102,
                           "The given external profile is not linked"));
    EXPECT_TRUE(requests("POST", profilesOf(kOtherUserId)).empty());

    serveAccountSignIns(true);
    answer(profilesOf(kOtherUserId), 200, linkedSession("ticket-after-link").json());
    AsyncResult<void*> linked = client().linkCurrentProfileToExternalLinkedProfileUser(token);
    ASSERT_TRUE(cstest::completes(linked));
    ASSERT_TRUE(linked.hasSucceeded()) << text(linked.getError().m_message);
    const std::vector<ReceivedRequest> posts = requests("POST", profilesOf(kOtherUserId));
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, R"({"otherTicket":"token-ticket"})");
    EXPECT_EQ(posts[0].header("Authorization"), "Cor_v1 t=" + m_session.ticket);
    EXPECT_EQ(requests("POST", ServicesTestServer::kSessionsPath).back().header("Authorization"), "xbl-token");
    EXPECT_EQ(text(session().getTicket()), "ticket-after-link");
}

// A first-party account's data are read with the token's session, which is never the game's.
TEST_F(MobileExtensionWithoutAccountTest, AFirstPartyAccountsDataAreReadWithTheTokensSession)
{
    const CredentialsExternalToken token("xbl-token", CredentialsType::XblXtoken);
    serveAccountSignIns();
    answer(kProfilesExternalPath, 200, R"({"country":"FR","email":"p@example.com","dateOfBirth":"2000-05-06"})");
    AsyncResult<corservices::ProfileInfoExternal> profile = client().requestProfileInfoExternal(token);
    ASSERT_TRUE(cstest::completes(profile));
    ASSERT_TRUE(profile.hasSucceeded()) << text(profile.getError().m_message);
    EXPECT_EQ(text(profile.getResult().m_email), "p@example.com");
    EXPECT_EQ(text(profile.getResult().m_country), "FR");
    const std::vector<ReceivedRequest> gets = requests("GET", kProfilesExternalPath);
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(gets[0].header("Authorization"), "xbl-token");
    EXPECT_EQ(text(session().getTicket()), m_session.ticket);

    answer(kProfilesExternalPath, 200, R"({"country":"FR","dateOfBirth":"2000-05-06"})");
    EXPECT_TRUE(failedWith(client().requestProfileInfoExternal(token), 4096,
                           "Couldn't retrieve a valid profile external information from the server response"));
    for (CredentialsType::Enum refused : {CredentialsType::Facebook, CredentialsType::VantapassPC}) {
        EXPECT_TRUE(failedWith(client().requestProfileInfoExternal(CredentialsExternalToken("t", refused)), 4098,
                               "Invalid credential type to retrieve profile external information. Only Xbox One and "
                               "PS4 credentials supported"));
    }
    EXPECT_EQ(text(session().getTicket()), m_session.ticket);
}

class MobileExtensionSwitchedOffTest : public MobileExtensionTest {
protected:
    MobileExtensionSwitchedOffTest()
        : MobileExtensionTest(sessionWithoutAccount(), {{"UsersCreateAndLink", false},
                                                        {"MobileExtensionProfilesExternal", false},
                                                        {"UsersLegalOptins", false}})
    {
    }
};

TEST_F(MobileExtensionSwitchedOffTest, SwitchedOffOperationsFailWithCode2)
{
    const std::string off = " feature/service shut down by feature switch. Skipping the request.";
    EXPECT_TRUE(failedWith(client().validateCreationData(newAccount(), LegalOptInsKey()), 2, "UsersCreateAndLink" + off));
    EXPECT_TRUE(failedWith(client().createUser(newAccount(), LegalOptInsKey()), 2, "UsersCreateAndLink" + off));
    EXPECT_TRUE(failedWith(client().linkCurrentProfile("a@b.c", "pw"), 2, "UsersCreateAndLink" + off));
    EXPECT_TRUE(failedWith(client().requestLegalOptIns("FR", "fr", LegalOptIns::Plain), 2, "UsersLegalOptins" + off));
    // The token's own configuration decides, and the test server's is this one.
    EXPECT_TRUE(failedWith(client().requestProfileInfoExternal(CredentialsExternalToken("t", CredentialsType::XblXtoken)),
                           2, "Profiles" + off));
}

class MobileExtensionNoSessionTest : public MobileExtensionTest {
protected:
    MobileExtensionNoSessionTest() : MobileExtensionTest(linkedSession("new-account-ticket"), {}, false) {}
};

// Without a session the new account's answer becomes the player's session, and the session creation is completed
// (the configuration is downloaded); a first-party token creates with its own authorisation.
TEST_F(MobileExtensionNoSessionTest, ANewAccountSignsThePlayerIn)
{
    answer(ServicesTestServer::kUsersPath, 200, linkedSession("new-account-ticket").json());
    AsyncResult<void*> created = client().createUser(newAccount(), LegalOptInsKey("FR", "fr", "KEY-1"));
    ASSERT_TRUE(cstest::completes(created));
    ASSERT_TRUE(created.hasSucceeded()) << text(created.getError().m_message);
    const std::vector<ReceivedRequest> posts = requests("POST", ServicesTestServer::kUsersPath);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_FALSE(posts[0].hasHeader("Authorization"));
    EXPECT_EQ(posts[0].header("Cor-RequestedPlatformType"), "vantapass");
    EXPECT_EQ(text(session().getTicket()), "new-account-ticket");
    EXPECT_EQ(text(session().getPlayerCredentials().getEmailAddress()), "new@example.com");
    EXPECT_FALSE(requests("GET", ServicesTestServer::configurationPath()).empty());
}

TEST_F(MobileExtensionNoSessionTest, FirstPartyTokensCreateAccountsInTheirOwnName)
{
    const std::string fixed =
        " credentials cannot be used as external token to create a new user. Use the non-external createUser method "
        "instead.";
    EXPECT_TRUE(failedWith(client().createUser(CredentialsExternalToken("t", CredentialsType::GameCenter), newAccount(),
                                               LegalOptInsKey()),
                           4098, "GameCenter" + fixed));
    EXPECT_TRUE(failedWith(client().createUser(CredentialsExternalToken("t", CredentialsType::RememberMe), newAccount(),
                                               LegalOptInsKey()),
                           4098,
                           "Vantapass PC or RememberMe profiles always have a user linked. Cannot create a user based "
                           "on these credential types"));
    EXPECT_TRUE(requests("POST", ServicesTestServer::kUsersPath).empty());

    answer(ServicesTestServer::kUsersPath, 200, R"({"ticket":"half"})");
    EXPECT_TRUE(failedWith(client().createUser(CredentialsExternalToken("xbl-token", CredentialsType::XblXtoken),
                                               newAccount(), LegalOptInsKey()),
                           10, "Server returned invalid JSON"));
    EXPECT_FALSE(session().isValid());
    answer(ServicesTestServer::kUsersPath, 200, linkedSession("new-account-ticket").json());
    AsyncResult<void*> created = client().createUser(CredentialsExternalToken("xbl-token", CredentialsType::XblXtoken),
                                                     newAccount(), LegalOptInsKey());
    ASSERT_TRUE(cstest::completes(created));
    ASSERT_TRUE(created.hasSucceeded()) << text(created.getError().m_message);
    const std::vector<ReceivedRequest> posts = requests("POST", ServicesTestServer::kUsersPath);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[1].header("Authorization"), "xbl-token");
    EXPECT_EQ(posts[1].header("Cor-RequestedPlatformType"), "vantapass");
    EXPECT_EQ(text(session().getTicket()), "new-account-ticket");
}

// Without a session, a token's profile joins an account of an e-mail address and password; the answer becomes the
// player's session.
TEST_F(MobileExtensionNoSessionTest, ATokensProfileJoinsAnAccountAndSignsIn)
{
    const std::string path = profilesOf(kOtherUserId);
    answer(path, 200, linkedSession("linked-ticket").json());
    AsyncResult<void*> linked = client().linkExternalProfile(
        CredentialsExternalToken("psn-token", CredentialsType::PsnAccessToken), cstest::kTestEmail, cstest::kTestPassword);
    ASSERT_TRUE(cstest::completes(linked));
    ASSERT_TRUE(linked.hasSucceeded()) << text(linked.getError().m_message);
    const std::vector<ReceivedRequest> posts = requests("POST", path);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, R"({"otherTicket":"new-account-ticket"})");
    EXPECT_EQ(posts[0].header("Authorization"), "psn2.1 t=psn-token");
    EXPECT_EQ(posts[0].header("Cor-RequestedPlatformType"), "vantapass");
    EXPECT_EQ(text(session().getTicket()), "linked-ticket");
}

// The development account: the United States' plain texts, the validation, then the creation; an account whose
// e-mail address and name are both taken counts as existing.
TEST_F(MobileExtensionNoSessionTest, DevelopmentAccountsAreCreatedOrFoundExisting)
{
    answer(std::string(kPoliciesPath) + "/US", 200, legalTextsJson());
    const std::string taken = R"({"ErrorCode":1003,"Field":"email","Message":"e-mail taken"})";
    const std::string nameTaken = R"({"ErrorCode":1011,"Field":"nameOnPlatform","Message":"name taken"})";
    const std::string weak = R"({"ErrorCode":1005,"Field":"password","Message":"too weak"})";
    const struct {
        std::string reports;
        unsigned code;
        std::string message;
    } outcomes[] = {
        {taken + "," + nameTaken, 0, "OK"},
        {taken, 2560, "The following errors were found during the validation process:"},
        {taken + "," + weak, 2560, "The following errors were found during the validation process:\ntoo weak"},
    };
    for (const auto& c : outcomes) {
        SCOPED_TRACE(c.reports);
        answer(kValidationPath, 200, R"({"validationReports":[)" + c.reports + "]}");
        AsyncResult<UserInfoCreation> made = corservices::PlatformHelper::createVantapassAccountForDevelopment("dev1", "pw");
        ASSERT_TRUE(cstest::completes(made));
        EXPECT_EQ(made.getError().m_code, c.code);
        EXPECT_EQ(text(made.getError().m_message), c.message);
        if (c.code == 0) {
            EXPECT_EQ(text(made.getResult().m_nameOnPlatform), "dev1");
        }
    }
    EXPECT_EQ(requests("GET", std::string(kPoliciesPath) + "/US")[0].target,
              "/v3/policies/US?languageCode=En&contentFormat=plain");
    EXPECT_TRUE(requests("POST", ServicesTestServer::kUsersPath).empty());

    answer(kValidationPath, 200, R"({"validationReports":[]})");
    answer(ServicesTestServer::kUsersPath, 200, linkedSession("dev-ticket").json());
    AsyncResult<UserInfoCreation> created = corservices::PlatformHelper::createVantapassAccountForDevelopment("dev2", "pw2");
    ASSERT_TRUE(cstest::completes(created));
    ASSERT_TRUE(created.hasSucceeded()) << text(created.getError().m_message);
    EXPECT_EQ(text(created.getResult().m_password), "pw2");
    const std::vector<ReceivedRequest> posts = requests("POST", ServicesTestServer::kUsersPath);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NE(posts[0].body.find(R"("legalOptinsKey":"KEY-1")"), std::string::npos) << posts[0].body;

    answer(std::string(kPoliciesPath) + "/US", 200, "{}");
    EXPECT_TRUE(failedWith(corservices::PlatformHelper::createVantapassAccountForDevelopment("dev3", "pw"), 2566,
                           "JobRequestLegalOptins: JSON returned by server is invalid"));
}

class MobileExtensionMobileSessionTest : public MobileExtensionTest {
protected:
    static SessionFixture mobileSession()
    {
        SessionFixture session;
        session.platformType = "cormobile";
        return session;
    }
    MobileExtensionMobileSessionTest() : MobileExtensionTest(mobileSession()) {}
};

// From a mobile session the account's ticket comes from a session of the maker's platform signed in for with the
// current credentials; the link goes out for the mobile platform.
TEST_F(MobileExtensionMobileSessionTest, TheAccountsTicketComesFromASessionOfTheMakersPlatform)
{
    SessionFixture vantapass = m_session;
    vantapass.ticket = "vantapass-ticket";
    vantapass.platformType = "vantapass";
    m_services.http().route(ServicesTestServer::kSessionsPath, {ScriptedResponse::withBody(200, vantapass.json())});
    const std::string path = profilesOf(m_session.userId);
    answer(path, 200, m_session.json());
    AsyncResult<void*> linked = client().linkExternalProfileToCurrentLinkedProfileUser(
        CredentialsExternalToken("gc-token", CredentialsType::GameCenter));
    ASSERT_TRUE(cstest::completes(linked));
    ASSERT_TRUE(linked.hasSucceeded()) << text(linked.getError().m_message);
    const ReceivedRequest signIn = requests("POST", ServicesTestServer::kSessionsPath).back();
    EXPECT_EQ(signIn.header("Cor-RequestedPlatformType"), "vantapass");
    EXPECT_EQ(signIn.header("Authorization"), cstest::basicAuthorization(cstest::kTestEmail, cstest::kTestPassword));
    const std::vector<ReceivedRequest> posts = requests("POST", path);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, R"({"otherTicket":"vantapass-ticket"})");
    EXPECT_EQ(posts[0].header("Authorization"), "gamecenter t=gc-token");
    EXPECT_EQ(posts[0].header("Cor-RequestedPlatformType"), "cormobile");
}

// A session set-up that fails after the creation leaves the account and the new session in place and tells the
// player to sign in again.
TEST_F(MobileExtensionNoSessionTest, AFailedSessionSetUpKeepsTheNewSession)
{
    answer(ServicesTestServer::kUsersPath, 200, linkedSession("new-account-ticket").json());
    answer(ServicesTestServer::configurationPath(), 200, "[]");
    EXPECT_TRUE(failedWith(client().createUser(newAccount(), LegalOptInsKey()), 2561,
                           "User creation succeeded but session initialization failed. You must perform a login with "
                           "the new credentials"));
    EXPECT_EQ(text(session().getTicket()), "new-account-ticket");
}

// The link of a token's profile without a session needs the account's configuration to allow it and a token kind
// with an authorisation; either failure sends no link.
TEST_F(MobileExtensionNoSessionTest, ATokensProfileIsNotLinkedWhereTheAccountOrTokenCannotBeUsed)
{
    const std::string path = profilesOf(kOtherUserId);
    EXPECT_TRUE(failedWith(client().linkExternalProfile(CredentialsExternalToken("t", CredentialsType::NotApplicable),
                                                        cstest::kTestEmail, cstest::kTestPassword),
                           4096, "Couldn't generate the request to link the external profile"));
    cstest::ConfigurationFixture switchedOff = m_configuration;
    switchedOff.switches = {{"MobileExtensionUsersManagement", false}};
    answer(ServicesTestServer::configurationPath(), 200, switchedOff.json(m_services.base()));
    EXPECT_TRUE(failedWith(client().linkExternalProfile(CredentialsExternalToken("t", CredentialsType::XblXtoken),
                                                        cstest::kTestEmail, cstest::kTestPassword),
                           2, "MobileExtension feature/service shut down by feature switch. Skipping the request."));
    EXPECT_TRUE(requests("POST", path).empty());
    EXPECT_FALSE(session().isValid());
}

}  // namespace
