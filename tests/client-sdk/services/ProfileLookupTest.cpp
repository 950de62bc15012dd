// Profile lookups as a host makes them through its facade, against the profiles resource of the services test
// server over HTTPS in a real session: the batches and their exact requests, the keys of the profiles found, the
// arguments refused before any request, the answers that cannot be read and the service's error replies.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "tests/support/client-sdk/NumberedGuid.h"
#include "tests/support/client-sdk/StringText.h"

#include <corservices/services/configuration/FeatureSwitch.h>
#include <corservices/services/profile/ProfileClient.h>

#include "corservices/services/facade/FacadeInternal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using corservices::Map;
using corservices::PlatformType;
using corservices::ProfileId;
using corservices::ProfileInfo;
using corservices::String;
using corservices::UserId;
using corservices::Vector;
using cstest::failedWith;
using cstest::ProfileFixture;
using cstest::ReceivedRequest;
using cstest::ScriptedResponse;
using cstest::ServicesTestServer;
using cstest::text;

constexpr const char* kProfilesPath = ServicesTestServer::kProfilesPath;

// A GUID text that differs for every n.
std::string guidNumber(unsigned n)
{
    return cstest::numberedGuid(n, 0);
}

// A player of the library's platform: its id there is its account id.
ProfileFixture vantapassPlayer(unsigned n)
{
    ProfileFixture profile;
    profile.profileId = guidNumber(n);
    profile.userId = guidNumber(100000 + n);
    profile.idOnPlatform = profile.userId;
    profile.nameOnPlatform = "player" + std::to_string(n);
    return profile;
}

// The services test server with the profiles resource, and a facade signed in to it.
class ProfileLookupTest : public ::testing::Test {
protected:
    explicit ProfileLookupTest(std::vector<std::pair<std::string, bool>> switches = {})
    {
        cstest::ConfigurationFixture configuration;
        configuration.resources = {{"profiles", 3}};
        configuration.switches = std::move(switches);
        m_services.serve(cstest::SessionFixture(), configuration);
        m_signedIn.emplace(m_services);
    }

    void SetUp() override { ASSERT_TRUE(m_signedIn->sessionCreated()); }

    corservices::ProfileClient& client() { return m_signedIn->facade().getProfileClient(); }
    std::vector<ReceivedRequest> lookups() const { return m_services.requestsOf("GET", kProfilesPath); }

    ServicesTestServer m_services;
    std::optional<cstest::SignedInFacade> m_signedIn;
};

// 120 ids with invalid ones among them: three requests of 50, 50 and 20 valid ids in the caller's order, each
// a GET with the session's ticket, and one map of every profile found.
TEST_F(ProfileLookupTest, ManyIdsGoInBatchesOfFiftyValidIdsAndComeBackAsOneMap)
{
    std::vector<ProfileFixture> known;
    Vector<ProfileId> asked;
    for (unsigned n = 1; n <= 120; ++n) {
        known.push_back(vantapassPlayer(n));
        asked.push_back(ProfileId(String(known.back().profileId.c_str())));
        if (n == 2 || n == 70)
            asked.push_back(ProfileId(String("not-a-guid")));
    }
    m_services.serveProfiles(known);
    cstest::takeLogTexts();

    corservices::AsyncResult<Map<ProfileId, ProfileInfo>> found = client().requestProfiles(asked);
    ASSERT_TRUE(cstest::completes(found));
    ASSERT_TRUE(found.hasSucceeded()) << text(found.getError().m_message);
    EXPECT_EQ(text(found.getError().m_message), "OK");
    ASSERT_EQ(found.getResult().size(), 120u);
    const ProfileInfo& fifth = found.getResult().at(ProfileId(String(guidNumber(5).c_str())));
    EXPECT_EQ(text(fifth.m_nameOnPlatform), "player5");
    EXPECT_EQ(text(fifth.m_platformType), "vantapass");
    ASSERT_TRUE(fifth.m_userId.isSpecified());
    EXPECT_EQ(text(static_cast<const String&>(fifth.m_userId.value())), guidNumber(100005));

    const std::vector<ReceivedRequest> requests = lookups();
    ASSERT_EQ(requests.size(), 3u);
    const std::size_t sizes[] = {50, 50, 20};
    unsigned next = 1;
    for (std::size_t index = 0; index < requests.size(); ++index) {
        SCOPED_TRACE(index);
        std::string list;
        for (std::size_t count = 0; count < sizes[index]; ++count)
            list += (count ? "," : "") + guidNumber(next++);
        EXPECT_EQ(requests[index].target, std::string(kProfilesPath) + "?profileId=" + list);
        EXPECT_EQ(requests[index].header("Authorization"), "Cor_v1 t=" + cstest::SessionFixture().ticket);
        EXPECT_TRUE(requests[index].body.empty());
    }
    EXPECT_EQ(cstest::countContaining(cstest::takeLogTexts(),
                                      "ProfileId 'not-a-guid' is not a valid GUID. No profile is retrieved for this ProfileId"),
              2u);
}

// Each kind of lookup names its ids and platform in its own query, every id escaped, and keys what it found as its
// caller needs: an id on a platform as the caller spelled it, a name as the service spells it.
TEST_F(ProfileLookupTest, EachKindOfLookupSendsItsQueryAndKeysWhatItFound)
{
    ProfileFixture psn;
    psn.profileId = guidNumber(1);
    psn.platformType = "psn";
    psn.idOnPlatform = "abc";
    psn.nameOnPlatform = "psn-player";
    ProfileFixture oddName = vantapassPlayer(2);
    oddName.nameOnPlatform = "a,b&c d";
    ProfileFixture withoutAccount = vantapassPlayer(3);
    withoutAccount.userId.clear();
    m_services.serveProfiles({psn, oddName, withoutAccount, vantapassPlayer(4)});

    corservices::AsyncResult<Map<String, ProfileInfo>> byPlatform =
        client().requestProfiles(Vector<String>{"AbC", "a,b&c d"}, PlatformType::PSN);
    ASSERT_TRUE(cstest::completes(byPlatform));
    ASSERT_TRUE(byPlatform.hasSucceeded()) << text(byPlatform.getError().m_message);
    ASSERT_EQ(byPlatform.getResult().size(), 1u);
    EXPECT_EQ(byPlatform.getResult().begin()->first, String("AbC"));
    EXPECT_EQ(byPlatform.getResult().begin()->second.m_profileId, ProfileId(String(guidNumber(1).c_str())));
    ASSERT_EQ(lookups().size(), 1u);
    EXPECT_EQ(lookups().back().target, std::string(kProfilesPath) + "?idOnPlatform=AbC,a%2Cb%26c%20d&platformType=psn");

    corservices::AsyncResult<Map<String, ProfileInfo>> byName =
        client().requestVantapassProfiles(Vector<String>{"a,b&c d", "PLAYER4"});
    ASSERT_TRUE(cstest::completes(byName));
    ASSERT_TRUE(byName.hasSucceeded()) << text(byName.getError().m_message);
    ASSERT_EQ(byName.getResult().size(), 2u);
    EXPECT_EQ(byName.getResult().count(String("player4")), 1u) << "keyed by the service's spelling";
    EXPECT_EQ(byName.getResult().count(String("a,b&c d")), 1u);
    EXPECT_EQ(lookups().back().target,
              std::string(kProfilesPath) + "?platformType=vantapass&nameOnPlatform=a%2Cb%26c%20d,PLAYER4");

    // The service answers the account lookup with a profile that names no account: it cannot be keyed.
    cstest::takeLogTexts();
    corservices::AsyncResult<Map<UserId, ProfileInfo>> byAccount = client().requestVantapassProfiles(
        Vector<UserId>{UserId(String(guidNumber(100003).c_str())), UserId(String(guidNumber(100004).c_str()))});
    ASSERT_TRUE(cstest::completes(byAccount));
    ASSERT_TRUE(byAccount.hasSucceeded()) << text(byAccount.getError().m_message);
    ASSERT_EQ(byAccount.getResult().size(), 1u);
    EXPECT_EQ(text(byAccount.getResult().begin()->second.m_nameOnPlatform), "player4");
    EXPECT_EQ(lookups().back().target, std::string(kProfilesPath) + "?idOnPlatform=" + guidNumber(100003) + "," +
                                           guidNumber(100004) + "&platformType=vantapass");
    EXPECT_TRUE(cstest::anyContains(cstest::takeLogTexts(),
                                    "UserId should not be NULL when looking for profile by userId"));
}

// Arguments that leave nothing to ask for fail before any request, each lookup wording the failure its own way.
TEST_F(ProfileLookupTest, ListsWithoutAValidIdFailWithoutARequest)
{
    const Vector<ProfileId> invalidProfiles = {ProfileId(String("x")), ProfileId(String("12345678-1234-1234-1234-1234567890zz"))};
    const Vector<UserId> invalidUsers = {UserId(String("y"))};
    EXPECT_TRUE(failedWith(client().requestProfiles(Vector<ProfileId>()), 1794, "Invalid parameter: empty list"));
    EXPECT_TRUE(failedWith(client().requestProfiles(invalidProfiles), 1794, "Invalid parameter: only invalid ProfileId"));
    EXPECT_TRUE(failedWith(client().requestProfiles(Vector<String>(), PlatformType::Steam), 1794,
                           "RequestProfileFromPlatformIds failed for the following reason: Invalid parameter: empty list"));
    EXPECT_TRUE(failedWith(client().requestVantapassProfiles(invalidUsers), 1794,
                           "RequestProfileFromUserIds failed for the following reason: 'Invalid parameter: only invalid UserId'"));
    EXPECT_TRUE(failedWith(client().requestVantapassProfiles(Vector<String>()), 1794,
                           "RequestProfileFromUsernameIds failed for the following reason: 'Invalid parameter: empty list'"));
    EXPECT_TRUE(lookups().empty());
}

// Answers the lookup cannot read fail it with code 10 and the reason; the service's error replies are mapped by
// the default handler of the profiles service (1793) or the common table. A failed batch loses the whole lookup.
TEST_F(ProfileLookupTest, UnreadableAnswersAndServiceErrorsFailTheLookup)
{
    const std::string wrap = "Request profile from ProfileId failed for the following reason: '";
    const struct {
        int status;
        std::string body;
        unsigned code;
        std::string message;
    } cases[] = {
        {200, "{}", 10, wrap + "Malformed JSON data found. 'profiles' is missing : {}'"},
        {200, R"({"Profiles": []})", 10, wrap + R"(Malformed JSON data found. 'profiles' is missing : {"Profiles": []}')"},
        {200, R"({"profiles": {}})", 10, wrap + R"(Malformed JSON data found. 'profiles' is missing : {"profiles": {}}')"},
        {200, "[]", 10, wrap + "Did not find JSON object at the root of the following body: []'"},
        {200, "<html>", 10, wrap + "Failed to parse the following JSON body: <html>'"},
        {409, cstest::serviceErrorJson(409, 7, "conflict"), 1793, wrap + "Default Error Handler: Failed reason: conflict'"},
        {403, cstest::serviceErrorJson(403, 7, "no"), 95, wrap + "Common Error Handler: Failed reason: Forbidden - no'"},
    };
    const Vector<ProfileId> asked = {ProfileId(String(guidNumber(1).c_str()))};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        m_services.http().route(kProfilesPath, {ScriptedResponse::withBody(c.status, c.body)});
        EXPECT_TRUE(failedWith(client().requestProfiles(asked), c.code, c.message));
    }

    // Elements that are not profiles are skipped; an empty list is no error.
    m_services.http().route(kProfilesPath, {ScriptedResponse::withBody(
                                               200, R"({"profiles": [1, "x", {"profileId": ")" + guidNumber(1) +
                                                        R"(", "userId": 5, "nameOnPlatform": null}]})"),
                                           ScriptedResponse::withBody(200, R"({"profiles": []})")});
    corservices::AsyncResult<Map<ProfileId, ProfileInfo>> skipped = client().requestProfiles(asked);
    ASSERT_TRUE(cstest::completes(skipped));
    ASSERT_TRUE(skipped.hasSucceeded());
    ASSERT_EQ(skipped.getResult().size(), 1u);
    EXPECT_FALSE(skipped.getResult().begin()->second.m_userId.isSpecified()) << "a user id that is not text is none";
    EXPECT_TRUE(skipped.getResult().begin()->second.m_nameOnPlatform.isEmpty());
    corservices::AsyncResult<Map<ProfileId, ProfileInfo>> none = client().requestProfiles(asked);
    ASSERT_TRUE(cstest::completes(none));
    ASSERT_TRUE(none.hasSucceeded());
    EXPECT_TRUE(none.getResult().empty());

    // The second of two batches fails: nothing of the first reaches the caller.
    Vector<ProfileId> twoBatches;
    for (unsigned n = 1; n <= 60; ++n)
        twoBatches.push_back(ProfileId(String(guidNumber(n).c_str())));
    m_services.http().route(kProfilesPath, {ScriptedResponse::withBody(200, R"({"profiles": [{"profileId": ")" +
                                                                                 guidNumber(1) + R"("}]})"),
                                           ScriptedResponse::withBody(200, "{}")});
    corservices::AsyncResult<Map<ProfileId, ProfileInfo>> lost = client().requestProfiles(twoBatches);
    EXPECT_TRUE(failedWith(lost, 10, wrap + "Malformed JSON data found. 'profiles' is missing : {}'"));
    EXPECT_TRUE(lost.getResult().empty());
}

// The lookup manager runs two lookups at a time: a third one started meanwhile is refused at once.
TEST_F(ProfileLookupTest, AThirdLookupWhileTwoRunIsRefused)
{
    ScriptedResponse held = ScriptedResponse::withBody(200, R"({"profiles": []})");
    held.hold = std::make_shared<cstest::ReplyHold>();
    m_services.http().route(kProfilesPath, {held});
    const Vector<ProfileId> asked = {ProfileId(String(guidNumber(1).c_str()))};
    corservices::AsyncResult<Map<ProfileId, ProfileInfo>> first = client().requestProfiles(asked);
    corservices::AsyncResult<Map<String, ProfileInfo>> second = client().requestVantapassProfiles(Vector<String>{"n"});
    EXPECT_TRUE(failedWith(client().requestProfiles(asked), 11, "Couldn't queue a new job."));
    held.hold->release();
    ASSERT_TRUE(cstest::completes(first));
    ASSERT_TRUE(cstest::completes(second));
    EXPECT_TRUE(first.hasSucceeded());
    EXPECT_TRUE(second.hasSucceeded());
}

class ProfileLookupSwitchedOffTest : public ProfileLookupTest {
protected:
    ProfileLookupSwitchedOffTest() : ProfileLookupTest({{"Profiles", false}}) {}
};

// With the profiles switch off no request goes out; the lookup names the switch in its failure.
TEST_F(ProfileLookupSwitchedOffTest, ALookupFailsWithTheSwitchOffMessage)
{
    m_services.serveProfiles({vantapassPlayer(1)});
    const std::string off = "Profiles feature/service shut down by feature switch. Skipping the request.";
    EXPECT_TRUE(failedWith(client().requestVantapassProfiles(Vector<UserId>{UserId(String(guidNumber(100001).c_str()))}), 2,
                           "RequestProfileFromUserIds failed for the following reason: 'Request profile from UserId failed "
                           "for the following reason: '" + off + "''"));
    EXPECT_TRUE(lookups().empty());
}

// Without a session a lookup fails at once with the requirement check's code and sends nothing.
TEST(ProfileLookupWithoutSessionTest, ALookupBeforeASessionFailsAtOnce)
{
    ServicesTestServer services;
    services.serve(cstest::SessionFixture(), cstest::ConfigurationFixture());
    cstest::ConfiguredServices library(services);
    corservices::Facade facade;
    corservices::AsyncResult<Map<ProfileId, ProfileInfo>> found =
        facade.getProfileClient().requestProfiles(Vector<ProfileId>{ProfileId(String(guidNumber(1).c_str()))});
    ASSERT_TRUE(found.hasFailed());
    EXPECT_EQ(found.getError().m_code, 258u);
    corservices::AsyncResult<corservices::ProfileInfoExternal> external = facade.getProfileClient().requestProfileInfoExternal();
    ASSERT_TRUE(external.hasFailed());
    EXPECT_EQ(external.getError().m_code, 258u);
    EXPECT_TRUE(services.requestsOf("GET", kProfilesPath).empty());
}

}  // namespace
