// The session records as the library reads and shows them: a sessions reply read into a session (mandatory keys,
// ids, environment, lifetime), the session's validity and its sharing between copies, the printouts that never
// show a credential, the credential kinds and first-party token texts, and the comparison of players.
#include "tests/client-sdk/services/ServicesTestSupport.h"
#include "tests/support/client-sdk/TestHost.h"

#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/log/EventLog.h"
#include "tests/support/client-sdk/StringText.h"

#include <corservices/core/encoding/Base64.h>
#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/types/StringStream.h>
#include <corservices/services/authentication/CredentialsType.h>
#include <corservices/services/authentication/FirstPartyCodes.h>
#include <corservices/services/authentication/PlayerCredentialsSilent.h>
#include <corservices/services/authentication/SessionInfo.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corservices {
namespace {

using cstest::ServicesTestServer;
using cstest::SessionFixture;

// Milliseconds, the unit of ClockSteady::getTimeMilli. This is the span between the serverTime and
// the expiration that reply() writes by default: 10:00 to 12:00 is 2 × 3600 × 1000 = 7200000.
// Changing either date there means changing this value too.
constexpr std::uint64_t kTwoHours = 7200000;
// The lifetime expected when the two dates of a reply give no usable span: 3 × 3600 × 1000 =
// 10800000 milliseconds, counted from the moment of reading.
constexpr std::uint64_t kThreeHours = 10800000;

using cstest::text;

// A reply with every key; `changes` replaces the text of a member (its key and value as JSON), or adds one.
std::string reply(const std::vector<std::pair<std::string, std::string>>& changes = {})
{
    // Both halves of a pair are raw JSON text, quotes included, so a change can put null, a bare
    // number or an escape sequence where a string normally stands. A vector rather than a map
    // keeps the order of the members in the reply.
    std::vector<std::pair<std::string, std::string>> members = {
        {"\"platformType\"", "\"vantapass\""},
        {"\"ticket\"", "\"the-ticket\""},
        {"\"profileId\"", std::string("\"") + SessionFixture().profileId + "\""},
        {"\"userId\"", "\"1a2b3c4d-5e6f-4a8b-9c0d-1e2f3a4b5c6d\""},
        {"\"nameOnPlatform\"", "\"Tester\""},
        {"\"environment\"", "\"Prod\""},
        {"\"serverTime\"", "\"2026-03-01T10:00:00.000Z\""},
        {"\"expiration\"", "\"2026-03-01T12:00:00.000Z\""},
        {"\"spaceId\"", std::string("\"") + SessionFixture().spaceId + "\""},
        {"\"clientIp\"", "\"10.0.0.1\""},
        {"\"sessionId\"", "\"3c4d5e6f-7081-4c9d-8e1f-2a3b4c5d6e7f\""},
        {"\"rememberMeTicket\"", "\"the-remember-me-ticket\""},
        {"\"sessionKey\"", "\"c2Vzc2lvbi1rZXk==\""},
    };
    // Keys are matched by their exact text, case included. A change for "TICKET" therefore leaves
    // "ticket" in place and adds a second member; the row that tests key case must also blank the
    // lower-case one.
    for (const auto& [key, value] : changes) {
        bool replaced = false;
        for (auto& member : members) {
            if (member.first == key) {
                member.second = value;
                replaced = true;
            }
        }
        // The append waits until the inner loop is over, since growing the vector during that loop
        // would invalidate its iterators. An added key lands at the end of the object.
        if (!replaced)
            members.emplace_back(key, value);
    }
    std::string json = "{";
    for (const auto& [key, value] : members) {
        // An empty text drops the member altogether, which is different from a value of two quote
        // characters: that one is written and reads as an empty JSON string, as the "empty user
        // id" row needs.
        if (value.empty())
            continue;
        // The size is above 1 once something follows the opening brace, so the comma depends on
        // what was written and not on the position in the list. Leaving out the first member gives
        // no leading comma.
        json += (json.size() > 1 ? "," : "") + key + ":" + value;
    }
    return json + "}";
}

// Gives back the session whatever the outcome, with the outcome in `read`, so that a test can also
// look at what a refused reply left in the session.
SessionInfo readReply(const std::string& body, bool& read)
{
    // The session starts with e-mail credentials and parseJson fills in the rest of the same
    // object. The printout test relies on them for its Email and Password lines.
    SessionInfo session(PlayerCredentials(cstest::kTestEmail, cstest::kTestPassword, RememberMe::Disabled));
    read = SessionInfo::parseJson(Json(body.c_str()), session);
    return session;
}

class SessionRecordsTest : public ::testing::Test {
protected:
    // Declared before m_library, which is built from it. Members are destroyed in reverse order,
    // so the library goes first while its server still exists.
    ServicesTestServer m_services;
    cstest::ConfiguredServices m_library{m_services};
};

// Replies of the sessions service and what the reader makes of them: "" as a change leaves the key out.
TEST_F(SessionRecordsTest, ASessionsReplyIsReadKeyByKeyAndItsLifetimeCountedOnTheSteadyClock)
{
    // An empty `ticket` marks a reply refused before anything was stored; `lifetime`,
    // `environment` and `logLine` are then not compared. A null `logLine` means that no particular
    // line is looked for, not that none may be written.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> changes;
        bool read;
        std::uint64_t lifetime;
        const char* ticket;
        bool profileRead;
        bool accountLinked;
        Environment::Enum environment;
        const char* logLine;
    };
    // The rows have three outcomes. A good reply is read. A missing expiration, or a ticket that
    // is null or a number, is refused with the session untouched. A malformed id or an
    // unacceptable text is refused after the fields were stored, so those rows still expect a
    // ticket, an environment and a two-hour lifetime beside `read` false. A missing server time is
    // no refusal: it takes the three-hour default, as does an expiration equal to the server time,
    // whose span is 0.
    const Case cases[] = {
        {"every key, two hours", {}, true, kTwoHours, "the-ticket", true, true, Environment::Prod, nullptr},
        {"key names in another case", {{"\"TICKET\"", "\"upper\""}, {"\"ticket\"", ""}}, true, kTwoHours, "upper",
         true, true, Environment::Prod, nullptr},
        {"no server time", {{"\"serverTime\"", ""}}, true, kThreeHours, "the-ticket", true, true, Environment::Prod,
         "Problem with ServerTime or ExpirationTime. Defaults expiration time to 3 hours"},
        {"expiration at the server time", {{"\"expiration\"", "\"2026-03-01T10:00:00.000Z\""}}, true, kThreeHours,
         "the-ticket", true, true, Environment::Prod,
         "Problem with ServerTime or ExpirationTime. Defaults expiration time to 3 hours"},
        {"empty user id", {{"\"userId\"", "\"\""}}, true, kTwoHours, "the-ticket", true, false, Environment::Prod,
         nullptr},
        {"environment in lower case", {{"\"environment\"", "\"prod\""}}, true, kTwoHours, "the-ticket", true, true,
         Environment::Prod, nullptr},
        {"pre-production two", {{"\"environment\"", "\"preprod2\""}}, true, kTwoHours, "the-ticket", true, true,
         Environment::Cert2, nullptr},
        {"unknown environment", {{"\"environment\"", "\"foo\""}}, true, kTwoHours, "the-ticket", true, true,
         Environment::Dev,
         "Resolving environment falls down to default (using dev). Couldn't figure out environment from: foo"},
        {"malformed profile id", {{"\"profileId\"", "\"not-a-guid\""}}, false, kTwoHours, "the-ticket", false, true,
         Environment::Prod, "Login: Invalid Guid format found for 'profileId'."},
        {"malformed user id", {{"\"userId\"", "\"not-a-guid\""}}, false, kTwoHours, "the-ticket", true, false,
         Environment::Prod, "Login: Invalid Guid format found for 'userId'."},
        {"malformed space id", {{"\"spaceId\"", "\"not-a-guid\""}}, false, kTwoHours, "the-ticket", true, true,
         Environment::Prod, "Login: invalid Guid format found for 'spaceId'."},
        {"null ticket", {{"\"ticket\"", "null"}}, false, 0, "", false, false, Environment::Automatic, nullptr},
        {"ticket that is a number", {{"\"ticket\"", "7"}}, false, 0, "", false, false, Environment::Automatic,
         nullptr},
        {"no expiration", {{"\"expiration\"", ""}}, false, 0, "", false, false, Environment::Automatic, nullptr},
        {"ticket with a line break", {{"\"ticket\"", "\"a\\r\\nX-Injected: 1\""}}, false, kTwoHours,
         "a\r\nX-Injected: 1", true, true, Environment::Prod, "Login: invalid value found for 'ticket'."},
        {"name on the platform with a line break", {{"\"nameOnPlatform\"", "\"Tester\\nX-Injected: 1\""}}, false,
         kTwoHours, "the-ticket", true, true, Environment::Prod, "Login: invalid value found for 'nameOnPlatform'."},
        {"client address beyond the longest text", {{"\"clientIp\"", "\"" + std::string(20000, '1') + "\""}}, false,
         kTwoHours, "the-ticket", true, true, Environment::Prod, "Login: invalid value found for 'clientIp'."},
    };
    // The reply itself is written at Debug, with its credentials masked.
    InstancesManager::getInstance()->getEventLog().setLogLevel(LogLevel::Debug);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is dropped on purpose: lines left by the set-up or by the previous row would
        // otherwise count for this one.
        cstest::takeLogTexts();
        // The reader takes its own time somewhere between `before` and `after`, so the deadline is
        // checked as a range. With 1000 and 1004 around a two-hour reply, it must lie from 7201000
        // to 7201004.
        const std::uint64_t before = ClockSteady::getTimeMilli();
        bool read = false;
        const SessionInfo session = readReply(reply(c.changes), read);
        const std::uint64_t after = ClockSteady::getTimeMilli();
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(text(session.getTicket()), c.ticket);
        EXPECT_EQ(session.getProfileId().isValid(), c.profileRead);
        EXPECT_EQ(session.hasUserAccountLinked(), c.accountLinked);
        // Nothing was stored, so there is no deadline or environment to compare and the rest of
        // the row is skipped.
        if (std::string(c.ticket).empty()) {
            EXPECT_FALSE(session.isValid()) << "a reply refused by its keys leaves the session as it was";
            continue;
        }
        EXPECT_EQ(session.getEnvironmentCode(), c.environment);
        EXPECT_GE(session.getExpirationTime(), before + c.lifetime);
        EXPECT_LE(session.getExpirationTime(), after + c.lifetime);
        const std::vector<std::string> lines = cstest::takeLogTexts();
        // This line appears because the log level was lowered to Debug above. Finding it also
        // shows that the reply was logged, without which the search for credentials below would
        // prove little.
        EXPECT_TRUE(cstest::anyContains(lines, "SessionInfo JSON: "));
        if (c.logLine) {
            EXPECT_TRUE(cstest::anyContains(lines, c.logLine));
        }
        // All the lines of the row are searched, not just the printout of the reply. The session
        // key is looked for without its trailing "==", so a copy that lost its padding is found as
        // well.
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find("the-ticket"), std::string::npos) << line;
            EXPECT_EQ(line.find("the-remember-me-ticket"), std::string::npos) << line;
            EXPECT_EQ(line.find("c2Vzc2lvbi1rZXk"), std::string::npos) << line;
        }
    }
}

// On an instance configured for the automatic China environment a known name gives its China counterpart and an
// unknown one dev, with the error line.
TEST(SessionRecordsChinaTest, TheEnvironmentOfAReplyIsTheChinaCounterpartOnAChinaInstance)
{
    ServicesTestServer services;
    GameConfig config = cstest::securedGameConfig();
    // Set before the library is configured, because the environment of the instance decides how
    // the names in later replies are resolved.
    config.m_environment = Environment::AutomaticCn;
    cstest::ConfiguredServices library(services, config);
    ASSERT_EQ(library.result(), ConfigureResult::Success);
    // The names come in mixed case, since case must not matter, and both CERT and PreProd lead to
    // CertCn. The fallback for "elsewhere" is plain Dev, not DevCn.
    const std::pair<const char*, Environment::Enum> cases[] = {
        {"PROD", Environment::ProdCn}, {"dev", Environment::DevCn}, {"Uat", Environment::UatCn},
        {"CERT", Environment::CertCn}, {"PreProd", Environment::CertCn}, {"cert2", Environment::Cert2Cn},
        {"LT", Environment::LtCn}, {"elsewhere", Environment::Dev},
    };
    for (const auto& [name, environment] : cases) {
        SCOPED_TRACE(name);
        bool read = false;
        const SessionInfo session = readReply(reply({{"\"environment\"", std::string("\"") + name + "\""}}), read);
        EXPECT_TRUE(read);
        EXPECT_EQ(session.getEnvironmentCode(), environment);
    }
    EXPECT_EQ(text(Environment::getString(Environment::Cert2Cn)), "cert2-cn");
}

// Copies share one record: a mark or a deadline set through one is seen through every other; validity needs a
// ticket and a deadline not yet passed, a valid session for the services also the configured mark.
TEST_F(SessionRecordsTest, CopiesOfASessionShareItsRecordAndItsValidityFollowsTheDeadline)
{
    bool read = false;
    SessionInfo session = readReply(reply(), read);
    ASSERT_TRUE(read);
    // Copied before any mark or deadline is set, so whatever the copy shows below can reach it
    // only through the shared record.
    const SessionInfo copy = session;
    EXPECT_TRUE(copy.isValid());
    EXPECT_FALSE(copy.hasValidSession()) << "not configured yet";
    session.setConfigured(true);
    EXPECT_TRUE(copy.hasValidSession());

    const std::uint64_t now = ClockSteady::getTimeMilli();
    session.setExpirationTime(now + 60000);
    EXPECT_FALSE(copy.isExpired());
    EXPECT_EQ(copy.getExpirationTime(), now + 60000);
    // One millisecond before a time already read from the steady clock, which does not run
    // backwards: the deadline has passed without any waiting. The ticket and the configured mark
    // are still there, so the deadline alone ends both kinds of validity.
    session.setExpirationTime(now - 1);
    EXPECT_TRUE(copy.isExpired());
    EXPECT_FALSE(copy.isValid());
    EXPECT_FALSE(copy.hasValidSession());

    const SessionInfo fresh;
    EXPECT_TRUE(fresh.isDefault());
    EXPECT_FALSE(fresh.isValid()) << "no ticket";
    // The constructor's argument sets the configured mark alone; without a ticket the session
    // stays invalid.
    EXPECT_FALSE(SessionInfo(true).isValid());
    EXPECT_TRUE(SessionInfo(true).isConfigured());
    // A default session holds no credentials. Asking for them reports a failed check to the host
    // and still gives an object with an empty e-mail, so exactly one assert is expected below.
    EXPECT_EQ(text(fresh.getPlayerCredentials().getEmailAddress()), "");
    const std::vector<cstest::HostAssert> asserts = cstest::TestHost::instance().takeHostAsserts();
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].message, "This method shall not be called when using the default constructor");
    EXPECT_EQ(asserts[0].expression, "m_data->m_playerCredentials != 0");
}

// The printouts show that a credential is there, never the credential.
TEST_F(SessionRecordsTest, PrintoutsOfSessionsAndCredentialsNeverShowACredential)
{
    // The empty session fixes the other half of the format: empty parentheses for a ticket that is
    // not there, against the row of X for one that is, and NULL for absent credentials.
    StringStream empty;
    empty << SessionInfo();
    const std::string emptyText = text(empty.getContent());
    EXPECT_NE(emptyText.find(">>>> SessionInfo:  [BEGIN] <<<<"), std::string::npos) << emptyText;
    EXPECT_NE(emptyText.find("ticket(), profileId("), std::string::npos) << emptyText;
    EXPECT_NE(emptyText.find("platformType(),playerCredentials(NULL)\n>>>> SessionInfo: [END] <<<<"),
              std::string::npos)
        << emptyText;

    bool read = false;
    const SessionInfo session = readReply(reply(), read);
    StringStream full;
    full << session;
    const std::string fullText = text(full.getContent());
    // The mask is seven characters while the ticket has ten, so the printout does not give away
    // its length either. The e-mail address is printed in clear.
    EXPECT_NE(fullText.find("ticket(XXXXXXX), "), std::string::npos) << fullText;
    EXPECT_NE(fullText.find("Email: tester@example.com\n"), std::string::npos) << fullText;
    EXPECT_NE(fullText.find("Password: XXXXXXX\n"), std::string::npos) << fullText;
    for (const char* secret : {"the-ticket", "pa55-w0rd", "c2Vzc2lvbi1rZXk", "the-remember-me-ticket"})
        EXPECT_EQ(fullText.find(secret), std::string::npos) << secret;

    // Credentials built from a token print empty Email and Password lines, and name the kind of
    // the token in clear before its mask.
    StringStream token;
    token << PlayerCredentials("first-party-token", CredentialsType::VantapassPC);
    EXPECT_EQ(text(token.getContent()), "PlayerCredentials: \nEmail: \nPassword: \nToken: VantapassPC: XXXXXXX\n");
}

// The credential kinds, the remember-me choice of each constructor, and the comparison of players by e-mail.
TEST_F(SessionRecordsTest, CredentialsKnowTheirKindTheirRememberMeChoiceAndTheirPlayer)
{
    // Numbers instead of enumerators, so that reordering the enumeration shows up here. The values
    // on either side of 0 to 10 give "Unknown".
    const std::pair<int, const char*> names[] = {
        {0, "NotApplicable"}, {1, "Facebook"},       {2, "VantapassPC"},           {3, "CorMobile"},
        {4, "CorServices"},   {5, "XblXtoken"},      {6, "PsnAccessToken"},        {7, "PsnAuthorizationCode"},
        {8, "RememberMe"},    {9, "GameCenter"},     {10, "GoogleGames"},          {11, "Unknown"},
        {-1, "Unknown"},
    };
    for (const auto& [value, name] : names)
        EXPECT_STREQ(CredentialsType::getString(static_cast<CredentialsType::Enum>(value)), name);

    // The environment passed as -1 is written as an unsigned 32-bit number, 4294967295. The token
    // handed on is the Base64 form of this whole text, not of "tok" alone.
    const std::string psnText = "token=tok&serverenv=4294967295";
    EXPECT_EQ(text(CredentialsType::getPsnToken(PsnAccessToken("tok"), -1)),
              Base64::encode(Vector<unsigned char>(psnText.begin(), psnText.end())).c_str());

    // A token carries its remember-me choice in its kind, whereas the e-mail constructor is told
    // it. Silent credentials have neither: their external token is empty and of kind
    // NotApplicable.
    EXPECT_TRUE(PlayerCredentials("remembered", CredentialsType::RememberMe).isRememberMeEnabled());
    EXPECT_FALSE(PlayerCredentials("pc-ticket", CredentialsType::VantapassPC).isRememberMeEnabled());
    EXPECT_TRUE(PlayerCredentials("a@b.c", "p", RememberMe::Enabled).isRememberMeEnabled());
    const PlayerCredentialsSilent silent;
    EXPECT_TRUE(silent.isSilentLoginEnabled());
    EXPECT_FALSE(silent.isRememberMeEnabled());
    EXPECT_TRUE(silent.getExternalToken().isEmpty());
    EXPECT_EQ(silent.getExternalToken().m_credentialsType, CredentialsType::NotApplicable);

    // The comparison gives 0 for the same address whatever its case and whatever the password ("p"
    // against "q" here), 1 for another address, and 2 when one side has a token instead of an
    // address, whichever side that is.
    const PlayerCredentials stored("Tester@Example.com", "p", RememberMe::Disabled);
    EXPECT_EQ(PlayerCredentials("tester@example.COM", "q", RememberMe::Disabled).compare(stored), 0);
    EXPECT_EQ(PlayerCredentials("other@example.com", "p", RememberMe::Disabled).compare(stored), 1);
    EXPECT_EQ(PlayerCredentials("token", CredentialsType::VantapassPC).compare(stored), 2);
    EXPECT_EQ(stored.compare(PlayerCredentials("token", CredentialsType::VantapassPC)), 2);

    // Shows that the kinds used so far raise no failed check, and empties the list so that the
    // single assert counted below belongs to the console token.
    EXPECT_TRUE(cstest::TestHost::instance().takeHostAsserts().empty());
    PlayerCredentials consoleToken("xbl-token", CredentialsType::XblXtoken);
    const std::vector<cstest::HostAssert> asserts = cstest::TestHost::instance().takeHostAsserts();
    ASSERT_EQ(asserts.size(), 1u) << "built all the same, with a failed check";
    EXPECT_EQ(asserts[0].message, "XBL, PSN and Google authentications are not supported on PC");
    EXPECT_EQ(consoleToken.getExternalToken().m_credentialsType, CredentialsType::XblXtoken);
}

}  // namespace
}  // namespace corservices
