// The social feed through the facade against the wall resources of the services test server over HTTPS in a
// real session: the wall queries with their escaped values, the posts read with their comments and likes, the
// feed over the player's friends, posting, commenting, liking and deleting, and the failures of each.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "tests/support/client-sdk/NumberedGuid.h"
#include "tests/support/client-sdk/StringText.h"

#include <corservices/services/socialFeed/SocialFeedClient.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace {

using corservices::ProfileId;
using corservices::ResultRange;
using corservices::SocialFeedClient;
using corservices::String;
using corservices::Vector;
using corservices::WallPost;
using cstest::failedWith;
using cstest::ReceivedRequest;
using cstest::ScriptedResponse;
using cstest::ServicesTestServer;
using cstest::text;

const cstest::SessionFixture kSocialFeedSession;

std::string postsAnswer(const std::vector<nlohmann::json>& posts)
{
    return nlohmann::json{{"posts", posts}}.dump();
}

class SocialFeedTest : public ::testing::Test {
protected:
    SocialFeedTest()
    {
        cstest::ConfigurationFixture configuration;
        configuration.resourceUrls = m_services.socialFeedUrlTemplates();
        configuration.resourceUrls.emplace_back("friends", m_services.friendsUrlTemplate());
        m_services.serve(kSocialFeedSession, configuration);
        m_signedIn.emplace(m_services);
    }

    void SetUp() override { ASSERT_TRUE(m_signedIn->sessionCreated()); }

    SocialFeedClient& feed() { return m_signedIn->facade().getSocialFeedClient(); }

    Vector<WallPost> posts(const corservices::AsyncResult<Vector<WallPost>>& result)
    {
        EXPECT_TRUE(cstest::completes(result));
        EXPECT_TRUE(result.hasSucceeded()) << text(result.getError().m_message);
        return result.getResult();
    }

    ServicesTestServer m_services;
    std::optional<cstest::SignedInFacade> m_signedIn;
};

// The walls of some profiles: invalid ids left out, the configuration's space by default, every value escaped and
// the range in unsigned decimal; each post read with its comments and likes.
TEST_F(SocialFeedTest, WallsAreAskedForWithTheirFilterAndReadWhole)
{
    m_services.http().route(ServicesTestServer::allWallsPath(),
                            {ScriptedResponse::withBody(200, postsAnswer({cstest::wallPostJson("p1", "hello")}))});
    SocialFeedClient::SearchFilter filter;
    filter.m_subtypes = {"a b", "", "c,d&e"};
    const std::string other = cstest::numberedGuid(7, 0x4444);
    const Vector<ProfileId> profiles = {ProfileId(String(kSocialFeedSession.profileId.c_str())), ProfileId(String("bad")),
                                        ProfileId(String(other.c_str()))};
    const Vector<WallPost> read = posts(feed().requestWalls(filter, profiles, ResultRange(3000000000u, 200)));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(text(read[0].m_postId), "p1");
    EXPECT_EQ(text(read[0].m_message), "hello");
    EXPECT_EQ(read[0].m_metadata["k"].getValueInteger(), 1);
    ASSERT_EQ(read[0].m_comments.size(), 1u);
    EXPECT_EQ(text(read[0].m_comments[0].m_message), "nice");
    ASSERT_EQ(read[0].m_likes.size(), 1u);
    EXPECT_EQ(read[0].m_likes[0].m_createdTime.time.minute, 2);

    const std::vector<ReceivedRequest> requests = m_services.requestsOf("GET", ServicesTestServer::allWallsPath());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, ServicesTestServer::allWallsPath() + "?profileIds=" + kSocialFeedSession.profileId + "," + other +
                                      "&spaceIds=" + kSocialFeedSession.spaceId +
                                      "&subtypes=a%20b,c%2Cd%26e&offset=3000000000&limit=200");

    m_services.http().route(ServicesTestServer::wallPath(kSocialFeedSession.profileId),
                            {ScriptedResponse::withBody(200, postsAnswer({}))});
    EXPECT_TRUE(posts(feed().requestWallForAllSpaces(Vector<String>(), ProfileId(), ResultRange(0, 20))).empty());
    EXPECT_EQ(m_services.requestsOf("GET", ServicesTestServer::wallPath(kSocialFeedSession.profileId)).back().target,
              ServicesTestServer::wallPath(kSocialFeedSession.profileId) + "?offset=0&limit=20");
}

TEST_F(SocialFeedTest, RangesAndIdsThatCannotMakeARequestAreRefused)
{
    const SocialFeedClient::SearchFilter filter;
    for (unsigned limit : {0u, 201u})
        EXPECT_TRUE(failedWith(feed().requestWalls(filter, Vector<ProfileId>(), ResultRange(0, limit)), 770,
                               "Invalid request range."));
    EXPECT_TRUE(failedWith(feed().requestFeed(filter, ResultRange(0, 0)), 770, "Invalid request range."));
    EXPECT_TRUE(failedWith(feed().requestWalls(filter, Vector<ProfileId>{ProfileId(String("x"))}, ResultRange(0, 10)), 770,
                           "Invalid request input (invalid profile and/or space identifiers)."));
    SocialFeedClient::SearchFilter badSpaces;
    badSpaces.m_spaceIds = {corservices::SpaceId(String("space"))};
    EXPECT_TRUE(failedWith(feed().requestWalls(badSpaces, Vector<ProfileId>(), ResultRange(0, 10)), 770,
                           "Invalid request input (invalid profile and/or space identifiers)."));
    EXPECT_TRUE(m_services.requestsOf("GET", ServicesTestServer::allWallsPath()).empty());
}

// One post that cannot be read loses the whole answer; the service's own errors have their codes.
TEST_F(SocialFeedTest, AnswersThatCannotBeReadAndServiceErrorsFailTheRequest)
{
    nlohmann::json withoutMessage = cstest::wallPostJson("p3", "x");
    withoutMessage.erase("message");
    nlohmann::json commentWithoutMessage = cstest::wallPostJson("p4", "x");
    commentWithoutMessage["comments"][0].erase("message");
    nlohmann::json withoutSpace = cstest::wallPostJson("p5", "x");
    withoutSpace.erase("spaceId");
    const std::string unreadable = "Invalid JSON from the server (parsing wall post).";
    const struct {
        int status;
        std::string body;
        unsigned code;
        std::string message;
    } cases[] = {
        {200, postsAnswer({cstest::wallPostJson("p1", "a"), cstest::wallPostJson("p2", "b"), withoutMessage}), 10, unreadable},
        {200, postsAnswer({commentWithoutMessage}), 10, unreadable},
        {200, postsAnswer({withoutSpace}), 10, unreadable},
        {200, R"({"posts":{}})", 10, "Invalid JSON from the server (parsing body)."},
        {429, cstest::serviceErrorJson(429, 3333, "slow down"), 771, "SocialFeedErrorHandler received server error: slow down"},
        {403, cstest::serviceErrorJson(403, 32, "no"), 774, "SocialFeedErrorHandler received server error: no"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        m_services.http().route(ServicesTestServer::allWallsPath(), {ScriptedResponse::withBody(c.status, c.body)});
        EXPECT_TRUE(failedWith(feed().requestWalls(SocialFeedClient::SearchFilter(), Vector<ProfileId>(), ResultRange(0, 10)),
                               c.code, c.message));
    }
}

// Posting, commenting and liking send their bodies and read the post back; arguments that cannot make a request
// are refused without one; a post is deleted by its escaped id.
TEST_F(SocialFeedTest, PostsCommentsLikesAndDeletionsSendTheirRequests)
{
    const std::string answer = nlohmann::json{{"post", cstest::wallPostJson("p1", "hi")}}.dump();
    m_services.http().route(ServicesTestServer::wallPath(kSocialFeedSession.profileId), {ScriptedResponse::withBody(200, answer)});
    m_services.http().route(ServicesTestServer::postPath("p1") + "/comments", {ScriptedResponse::withBody(200, answer)});
    m_services.http().route(ServicesTestServer::postPath("p1") + "/likes", {ScriptedResponse::withBody(200, answer)});
    m_services.http().route(ServicesTestServer::postPath("p%2F1"), {ScriptedResponse::withBody(204, "")});

    corservices::AsyncResult<WallPost> posted =
        feed().sendPost(corservices::WallPostCreation("hi", ProfileId(), corservices::Json(R"({"k":1})"), "s"));
    ASSERT_TRUE(cstest::completes(posted));
    ASSERT_TRUE(posted.hasSucceeded()) << text(posted.getError().m_message);
    EXPECT_EQ(text(posted.getResult().m_postId), "p1");
    EXPECT_EQ(m_services.requestsOf("POST", ServicesTestServer::wallPath(kSocialFeedSession.profileId)).back().body,
              R"({"message":"hi","subtype":"s","obj":{"k":1}})");

    ASSERT_TRUE(cstest::completes(feed().sendPostComment("p1", "well said")));
    EXPECT_EQ(m_services.requestsOf("POST", ServicesTestServer::postPath("p1") + "/comments").back().body,
              R"({"profileId":")" + kSocialFeedSession.profileId + R"(","message":"well said"})");
    ASSERT_TRUE(cstest::completes(feed().sendPostLike("p1")));
    EXPECT_EQ(m_services.requestsOf("POST", ServicesTestServer::postPath("p1") + "/likes").back().body,
              R"({"profileId":")" + kSocialFeedSession.profileId + R"("})");
    corservices::AsyncResult<void*> deleted = feed().deletePost("p/1");
    ASSERT_TRUE(cstest::completes(deleted));
    EXPECT_TRUE(deleted.hasSucceeded());
    EXPECT_EQ(m_services.requestsOf("DELETE", ServicesTestServer::postPath("p%2F1")).size(), 1u);

    const std::size_t sent = m_services.http().requests().size();
    EXPECT_TRUE(failedWith(feed().sendPost(corservices::WallPostCreation()), 770, "Empty message."));
    EXPECT_TRUE(failedWith(feed().sendPostComment("", ""), 770, "Empty message."));
    EXPECT_TRUE(failedWith(feed().sendPostComment("", "m"), 770, "Empty postId."));
    EXPECT_TRUE(failedWith(feed().sendPostLike(""), 770, "Empty postId."));
    EXPECT_TRUE(failedWith(feed().deletePost(""), 770, "Empty post id not allowed."));
    EXPECT_EQ(m_services.http().requests().size(), sent);

    m_services.http().route(ServicesTestServer::postPath("p1") + "/likes", {ScriptedResponse::withBody(200, R"({"post":{}})")});
    EXPECT_TRUE(failedWith(feed().sendPostLike("p1"), 10, R"(Invalid JSON from the server: {"post":{}})"));
}

// The feed reads the walls of the player's friends and of the player.
TEST_F(SocialFeedTest, TheFeedReadsTheWallsOfThePlayersFriendsAndThePlayer)
{
    const std::string friendId = cstest::numberedGuid(3, 0x4444);
    m_services.serveFriends({cstest::FriendFixture{friendId, "pal", "Friends"}});
    m_services.serveProfiles({});
    m_services.http().route(ServicesTestServer::allWallsPath(),
                            {ScriptedResponse::withBody(200, postsAnswer({cstest::wallPostJson("p1", "hello")}))});
    const Vector<WallPost> read = posts(feed().requestFeed(SocialFeedClient::SearchFilter(), ResultRange(0, 50)));
    EXPECT_EQ(read.size(), 1u);
    const std::vector<ReceivedRequest> requests = m_services.requestsOf("GET", ServicesTestServer::allWallsPath());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(cstest::queryList(requests[0].target, "profileIds"), (std::vector<std::string>{friendId, kSocialFeedSession.profileId}));

    m_services.http().route(ServicesTestServer::friendsPath(), {ScriptedResponse::withBody(200, "[]")});
    EXPECT_TRUE(failedWith(feed().requestFeed(SocialFeedClient::SearchFilter(), ResultRange(0, 50)), 769,
                           "Failed friend caching: Failed to request Club friends."));
}

}  // namespace
