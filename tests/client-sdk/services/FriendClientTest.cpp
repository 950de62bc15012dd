// The friend client as a host uses it through its facade, against the club friend resource of the services test
// server over HTTPS in a real session: the friend lists and their cache, the console records found through the
// friends' accounts, the invitations' requests, the answers that fail a list, and the friend records themselves.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "corservices/services/friend/FriendCache.h"

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/NumberedGuid.h"
#include "tests/support/client-sdk/StringText.h"

#include <corservices/core/types/StringStream.h>
#include <corservices/services/friend/FriendClient.h>
#include <corservices/services/friend/FriendInfo.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace {

using corservices::FriendClient;
using corservices::FriendInfo;
using corservices::FriendInfoClub;
using corservices::FriendPlatform;
using corservices::ProfileId;
using corservices::String;
using corservices::Vector;
using cstest::failedWith;
using cstest::FriendFixture;
using cstest::ReceivedRequest;
using cstest::ScriptedResponse;
using cstest::ServicesTestServer;
using cstest::text;

std::string friendNumber(unsigned n)
{
    return cstest::numberedGuid(n, 0x2222);
}

ProfileId friendId(unsigned n)
{
    return ProfileId(String(friendNumber(n).c_str()));
}

FriendFixture friendOf(unsigned n, const char* state = "Friends")
{
    return FriendFixture{friendNumber(n), "friend" + std::to_string(n), state};
}

class FriendClientTest : public ::testing::Test {
protected:
    FriendClientTest()
    {
        cstest::ConfigurationFixture configuration;
        configuration.resources = {{"profiles", 3}};
        configuration.resourceUrls = {{"friends", m_services.friendsUrlTemplate()}};
        m_services.serve(cstest::SessionFixture(), configuration);
        m_services.serveFriends({friendOf(1), friendOf(2, "PendingSentInvite"), friendOf(3, "friends"),
                                 friendOf(4, "PendingReceivedInvite")});
        m_signedIn.emplace(m_services);
    }

    void SetUp() override { ASSERT_TRUE(m_signedIn->sessionCreated()); }

    FriendClient& client() { return m_signedIn->facade().getFriendClient(); }
    std::vector<ReceivedRequest> listRequests() const { return m_services.requestsOf("GET", ServicesTestServer::friendsPath()); }

    Vector<FriendInfo> completed(const corservices::AsyncResult<Vector<FriendInfo>>& result)
    {
        EXPECT_TRUE(cstest::completes(result));
        EXPECT_TRUE(result.hasSucceeded()) << text(result.getError().m_message);
        return result.getResult();
    }

    ServicesTestServer m_services;
    std::optional<cstest::SignedInFacade> m_signedIn;
};

std::vector<std::string> namesOf(const Vector<FriendInfo>& friends)
{
    std::vector<std::string> names;
    for (const FriendInfo& friendInfo : friends)
        names.push_back(text(friendInfo.getInfoClub()->m_profileInfo.m_nameOnPlatform));
    return names;
}

// The club list keeps one relationship state (state texts compared with case); a repeated request within the
// lifetime shares the cached answer.
TEST_F(FriendClientTest, ListsKeepTheirRelationshipAndAreCachedPerMode)
{
    const Vector<FriendInfo> friends = completed(client().requestFriends(FriendClient::Club));
    EXPECT_EQ(namesOf(friends), std::vector<std::string>{"friend1"});
    const FriendInfoClub& club = *friends[0].getInfoClub();
    EXPECT_EQ(club.m_profileInfo.m_profileId, friendId(1));
    ASSERT_TRUE(club.m_profileInfo.m_userId.isSpecified());
    EXPECT_EQ(text(club.m_profileInfo.m_platformType), "vantapass");
    EXPECT_EQ(club.m_relationship, FriendInfoClub::Friends);
    ASSERT_EQ(listRequests().size(), 1u);
    EXPECT_EQ(listRequests()[0].header("Authorization"), "Cor_v1 t=" + cstest::SessionFixture().ticket);

    completed(client().requestFriends(FriendClient::Club));
    EXPECT_EQ(listRequests().size(), 1u) << "answered from the cache";
    EXPECT_EQ(namesOf(completed(client().requestFriendsClubPending())), std::vector<std::string>{"friend2"});
    EXPECT_EQ(namesOf(completed(client().requestFriendsClubInvites())), std::vector<std::string>{"friend4"});
    EXPECT_EQ(listRequests().size(), 3u) << "invitations are never cached";
}

// Club friends completed with console records: each friend's account profiles on console platforms, the library's
// own platform and unknown platforms left out.
TEST_F(FriendClientTest, ClubFriendsGetTheConsoleRecordsOfTheirAccounts)
{
    cstest::ProfileFixture onPsn;
    onPsn.profileId = friendNumber(101);
    onPsn.userId = friendNumber(1);
    onPsn.platformType = "psn";
    onPsn.idOnPlatform = "psn-one";
    cstest::ProfileFixture onSteam = onPsn;
    onSteam.platformType = "steam";
    cstest::ProfileFixture own = onPsn;
    own.platformType = "vantapass";
    m_services.serveProfiles({onPsn, onSteam, own});

    const Vector<FriendInfo> friends = completed(client().requestFriends(FriendClient::All));
    ASSERT_EQ(friends.size(), 1u);
    ASSERT_NE(friends[0].getInfoConsole(FriendPlatform::PSN), nullptr);
    EXPECT_EQ(text(*friends[0].getInfoConsole(FriendPlatform::PSN)->getPlatformOnlineId()), "psn-one");
    EXPECT_TRUE(friends[0].getInfoConsole(FriendPlatform::PSN)->hasAlreadyPlayedCorvaneGame());
    EXPECT_EQ(friends[0].m_infoConsole.size(), 1u);
    EXPECT_EQ(friends[0].getInfoConsole(), nullptr) << "the game's own platform has no first-party list here";
    const std::vector<ReceivedRequest> lookups = m_services.requestsOf("GET", ServicesTestServer::kProfilesPath);
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(lookups[0].target, std::string(ServicesTestServer::kProfilesPath) + "?userId=" + friendNumber(1));

    // Without the accounts, the club friends come without console records.
    m_services.http().route(ServicesTestServer::kProfilesPath, {ScriptedResponse::withBody(200, "oops")});
    const Vector<FriendInfo> bare = completed(client().requestFriends(FriendClient::ClubWithConsoleInfo));
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_TRUE(bare[0].m_infoConsole.empty());
}

// Answers the club list cannot use fail it; a service error is the friend service's.
TEST_F(FriendClientTest, ListAnswersThatCannotBeUsedFailTheList)
{
    const struct {
        int status;
        std::string body;
        unsigned code;
        std::string message;
    } cases[] = {
        {204, "", 89, "Expected HTTP status code OK (200). Received 204"},
        {200, "[]", 10, "Club friends request failed. Invalid JSON in response's body: []"},
        {409, cstest::serviceErrorJson(409, 3, "no"), 512, "Default Error Handler: Failed reason: no"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        m_services.http().route(ServicesTestServer::friendsPath(), {ScriptedResponse::withBody(c.status, c.body)});
        EXPECT_TRUE(failedWith(client().requestFriendsClubPending(), c.code, c.message));
    }
    // The merged list names the club part's failure; the failed answer is not served again.
    EXPECT_TRUE(failedWith(client().requestFriends(FriendClient::Club), 512, "Failed to request Club friends."));
    m_services.http().route(ServicesTestServer::friendsPath(),
                            {ScriptedResponse::withBody(200, R"({"friends":[{"pid":5,"nameOnPlatform":"x","state":"Friends"},)"
                                                             R"({"pid":"p","nameOnPlatform":"y","state":"Friends"}]})")});
    const Vector<FriendInfo> read = completed(client().requestFriends(FriendClient::Club));
    ASSERT_EQ(read.size(), 1u) << "a friend without a text pid is dropped";
    EXPECT_FALSE(read[0].getInfoClub()->m_profileInfo.m_profileId.isValid());
    EXPECT_EQ(text(read[0].getInfoClub()->m_profileInfo.m_idOnPlatform), "p");
}

// The changes send their requests, refuse invalid ids before any request, and empty the friend cache once made.
TEST_F(FriendClientTest, ChangesSendTheirRequestsAndRefreshTheCachedList)
{
    completed(client().requestFriends(FriendClient::Club));

    corservices::AsyncResult<void*> invited = client().sendFriendsClubInvite(Vector<ProfileId>{friendId(7), friendId(8)});
    ASSERT_TRUE(cstest::completes(invited));
    ASSERT_TRUE(invited.hasSucceeded()) << text(invited.getError().m_message);
    const std::vector<ReceivedRequest> posts = m_services.requestsOf("POST", ServicesTestServer::friendsPath());
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, R"({"friends":[")" + friendNumber(7) + R"(",")" + friendNumber(8) + R"("]})");

    ASSERT_TRUE(cstest::completes(client().acceptFriendClubInvite(friendId(4))));
    const std::vector<ReceivedRequest> puts =
        m_services.requestsOf("PUT", ServicesTestServer::friendsPath() + "/" + friendNumber(4));
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].body, "{}");
    ASSERT_TRUE(cstest::completes(client().declineFriendClubInvite(friendId(2))));
    EXPECT_EQ(m_services.requestsOf("DELETE", ServicesTestServer::friendsPath() + "/" + friendNumber(2)).size(), 1u);

    completed(client().requestFriends(FriendClient::Club));
    EXPECT_EQ(listRequests().size(), 2u) << "a change empties the friend cache";

    corservices::AsyncResult<void*> nobody = client().sendFriendsClubInvite(Vector<ProfileId>());
    ASSERT_TRUE(nobody.hasSucceeded()) << "an empty invitation succeeds at once";
    EXPECT_EQ(text(nobody.getError().m_message), "Success");
    EXPECT_TRUE(failedWith(client().sendFriendsClubInvite(Vector<ProfileId>{friendId(7), ProfileId(String("x"))}), 514,
                           "Failed to invite Club friend to invalid profile x"));
    EXPECT_TRUE(failedWith(client().removeFriendClub(ProfileId(String("x"))), 514,
                           "Cannot remove friend with invalid profile Id: x"));
    EXPECT_TRUE(failedWith(client().acceptFriendClubInvite(ProfileId()), 514,
                           "Cannot perform request with invalid profile Id"));
    EXPECT_EQ(m_services.requestsOf("POST", ServicesTestServer::friendsPath()).size(), 1u);

    m_services.http().route(ServicesTestServer::friendsPath(), {ScriptedResponse::withBody(201, "{}")});
    EXPECT_TRUE(failedWith(client().sendFriendsClubInvite(Vector<ProfileId>{friendId(9)}), 352, "Friends invite failed."));
}

// The profile ids of a friend list stop after 90 friends' worth; a friend may give its console and club ids.
TEST(FriendRecordsTest, ProfileIdsOfFriendsAreBoundedAndRecordsCompareByProfile)
{
    Vector<FriendInfo> friends;
    for (unsigned n = 1; n <= 100; ++n) {
        FriendInfo friendInfo;
        corservices::ProfileInfo profile;
        profile.m_profileId = n == 1 ? ProfileId() : friendId(n);
        friendInfo.m_infoClub = corservices::SmartPtr<FriendInfoClub>(
            corservices::newObject<FriendInfoClub>(CORSERVICES_HERE, profile, FriendInfoClub::Friends));
        if (n == 2) {
            corservices::ProfileInfo console;
            console.m_profileId = friendId(1002);
            friendInfo.m_infoConsole[FriendPlatform::None] = corservices::SmartPtr<corservices::FriendInfoConsole>(
                corservices::newObject<corservices::FriendInfoConsole>(CORSERVICES_HERE, console));
        }
        friends.push_back(friendInfo);
    }
    const Vector<ProfileId> ids = FriendClient::getFriendsProfileIds(friends);
    ASSERT_EQ(ids.size(), 90u);
    EXPECT_EQ(ids[0], friendId(1002)) << "the console id first, then the club id";
    EXPECT_EQ(ids[1], friendId(2));
    EXPECT_EQ(ids[89], friendId(90));

    const FriendInfoClub pending(friends[1].getInfoClub()->m_profileInfo, FriendInfoClub::PendingSentInvite);
    EXPECT_TRUE(pending == *friends[1].getInfoClub()) << "the relationship takes no part";
    FriendInfo copy = friends[1];
    copy.m_infoConsole.clear();
    EXPECT_EQ(copy.getInfoClub(), friends[1].getInfoClub()) << "copies share the club record";
    EXPECT_NE(friends[1].getInfoConsole(), nullptr);

    corservices::StringStream printed;
    printed << FriendInfo();
    EXPECT_NE(text(printed.getContent()).find("No info for Club"), std::string::npos);
    EXPECT_NE(text(printed.getContent()).find("No info for Switch"), std::string::npos);
}

// When the platform's own friend list may have changed, the cached lists that hold console friends are dropped
// and the club-only lists stay. This platform never reports such a change, so the step is shown on the cache.
TEST(FriendCacheTest, AChangedFirstPartyListDropsOnlyTheListsWithConsoleFriends)
{
    cstest::LibraryInstance library;
    const corservices::SmartPtr<corservices::FriendCache> cache(
        corservices::newObject<corservices::FriendCache>(CORSERVICES_HERE));
    const FriendClient::Mode modes[] = {FriendClient::All, FriendClient::Console, FriendClient::Club,
                                        FriendClient::ConsoleWithClubInfo, FriendClient::ClubWithConsoleInfo};
    for (const FriendClient::Mode mode : modes)
        cache->lists().getResult(mode, corservices::NanoDuration(60ull * 1000000000ull), "FriendCache");
    cache->clearConsoleModes();
    for (const FriendClient::Mode mode : modes) {
        const bool clubOnly = mode == FriendClient::Club || mode == FriendClient::ClubWithConsoleInfo;
        EXPECT_EQ(cache->lists().hasEntry(mode), clubOnly) << "mode " << mode;
    }
}

}  // namespace
