// Leaderboards through the facade against the leaderboard resources of the services test server over HTTPS in a
// real session: the URL each request builds, the checks that refuse a request before anything is sent, the
// service's error answers and the answers that cannot be read.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "tests/support/client-sdk/LeaderboardFixtures.h"
#include "tests/support/client-sdk/NumberedGuid.h"
#include "tests/support/client-sdk/StringText.h"
#include "tests/support/client-sdk/TestHost.h"

#include <corservices/services/leaderboard/LeaderboardClient.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace {

using corservices::AsyncResult;
using corservices::LeaderboardInfo;
using corservices::LeaderboardPrediction;
using corservices::ProfileId;
using corservices::ResultRange;
using corservices::SpaceId;
using corservices::String;
using corservices::Vector;
using cstest::failedWith;
using cstest::ReceivedRequest;
using cstest::ScriptedResponse;
using cstest::ServicesTestServer;
using cstest::succeeded;
using cstest::text;

// The expected URLs take their space and session ids from this object, the same one the server is
// given to serve. Both sides therefore agree without any id being written out twice.
const cstest::SessionFixture kLeaderboardSession;

std::string leaderboardProfile(unsigned n)
{
    return cstest::numberedGuid(n, 0x1b);
}

// The ids belong to the same series as `leaderboardProfile` and start at number 1, so the first of
// them equals `leaderboardProfile(1)`. ChosenPlayersStandings relies on that.
Vector<ProfileId> leaderboardProfileIds(unsigned count)
{
    return cstest::numberedIds<ProfileId>(count, 0x1b);
}

// Matches a part of a line, so callers needn't know what the logger writes around the message.
bool leaderboardLogHolds(const std::vector<cstest::HostLogLine>& lines, const std::string& words)
{
    for (const cstest::HostLogLine& line : lines) {
        if (line.text.find(words) != std::string::npos)
            return true;
    }
    return false;
}

class LeaderboardTest : public ::testing::Test {
protected:
    // Everything the server offers is set up before the facade signs in. Feature switches have to
    // come in as a constructor argument for that reason: a derived fixture's own body would run
    // after the sign-in.
    explicit LeaderboardTest(std::vector<std::pair<std::string, bool>> switches = {})
    {
        cstest::ConfigurationFixture configuration;
        configuration.resourceUrls = cstest::leaderboardUrlTemplates(m_services);
        configuration.switches = std::move(switches);
        m_services.serve(kLeaderboardSession, configuration);
        // One board with a single standing, profile 1 at rank 1, answers all three kinds of
        // request. A test that needs another answer routes the path again.
        const std::string board = cstest::leaderboardJson({cstest::leaderboardStandingJson(leaderboardProfile(1), 1)}).dump();
        for (const std::string& path : {cstest::spaceLeaderboardPath("wins"), cstest::ownLeaderboardPath("wins"),
                                        cstest::profilesLeaderboardPath("wins")})
            m_services.http().route(path, {ScriptedResponse::withBody(200, board)});
        m_services.http().route(cstest::spaceLeaderboardPath("wins") + "/prediction/12.5",
                                {ScriptedResponse::withBody(200, cstest::leaderboardPredictionJson().dump())});
        // The facade is held in an optional so that its construction can wait until here, after
        // the configuration and routes are in place.
        m_signedIn.emplace(m_services);
    }

    // The check sits here and not in the constructor because a fatal assertion returns from its
    // function, which a constructor doesn't allow, and because a failure here skips the test body.
    void SetUp() override { ASSERT_TRUE(m_signedIn->sessionCreated()); }

    corservices::LeaderboardClient& leaderboards() { return m_signedIn->facade().getLeaderboardClient(); }

    // The one request the server received for `path` since the test began.
    ReceivedRequest onlyRequest(const std::string& path)
    {
        // A wrong count is reported but doesn't stop the test, since this function returns a
        // value. With no request at all an empty one is returned, so `back()` is never called on
        // an empty list.
        const std::vector<ReceivedRequest> requests = m_services.requestsOf("GET", path);
        EXPECT_EQ(requests.size(), 1u) << path;
        return requests.empty() ? ReceivedRequest() : requests.back();
    }


    ServicesTestServer m_services;
    // Declared after the server, so the facade is destroyed while the server still exists.
    std::optional<cstest::SignedInFacade> m_signedIn;
};

// A page by range sends the rank and limit; by percentiles it sends the list and no range; both read the answer.
TEST_F(LeaderboardTest, APageIsAskedForByRangeOrByPercentiles)
{
    // The default SpaceId stands for the session's own space. An id that is given but malformed is
    // refused instead, as ArgumentsRefusedBeforeSending shows.
    const LeaderboardInfo byRange = succeeded(leaderboards().requestLeaderboard(String("wins"), 0, ResultRange(1, 10),
                                                                                SpaceId()));
    ASSERT_EQ(byRange.standings.size(), 1u);
    EXPECT_EQ(text(byRange.standings[0].profileId), leaderboardProfile(1));
    EXPECT_EQ(byRange.standings[0].rank, 1);
    // The standing's value is text, unlike its rank, and is compared as such.
    EXPECT_EQ(text(byRange.standings[0].value), "999");
    EXPECT_EQ(byRange.cardinality, 1000);
    EXPECT_TRUE(byRange.startDate.isValid());
    EXPECT_TRUE(byRange.lastModified.isValid());
    // The whole target is compared, so the order of the queries counts: ResultRange(1, 10) becomes
    // rank=1 and limit=10, after the period.
    EXPECT_EQ(onlyRequest(cstest::spaceLeaderboardPath("wins")).target,
              cstest::spaceLeaderboardPath("wins") + "?period=0&rank=1&limit=10");

    Vector<unsigned int> percentiles;
    percentiles.push_back(10);
    percentiles.push_back(90);
    // A negative period is passed on as it is, and the two percentiles are joined by a plain comma
    // that isn't escaped.
    succeeded(leaderboards().requestLeaderboard(String("wins"), percentiles, -2, SpaceId()));
    // The path has now been requested twice, by range and by percentiles, so `onlyRequest` can't
    // be used and the second entry is the one to look at.
    const std::vector<ReceivedRequest> requests = m_services.requestsOf("GET", cstest::spaceLeaderboardPath("wins"));
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].target, cstest::spaceLeaderboardPath("wins") + "?period=-2&percentiles=10,90");
    EXPECT_EQ(requests[1].header("Cor-SessionId"), kLeaderboardSession.sessionId) << "sent in the session";
}

// The player's own standings: the queries in their order, the radius written unsigned however large.
TEST_F(LeaderboardTest, TheStandingsAroundThePlayer)
{
    // 4000000000 is above the largest signed 32-bit value, 2147483647. Written as a signed number
    // it would come out as -294967296.
    succeeded(leaderboards().requestLeaderboardCentered(String("wins"), 0, 4000000000u, SpaceId()));
    EXPECT_EQ(onlyRequest(cstest::ownLeaderboardPath("wins")).target,
              cstest::ownLeaderboardPath("wins") + "?spaceId=" + kLeaderboardSession.spaceId +
                  "&period=0&radius=4000000000");
}

// Up to 50 profiles go out, invalid ones left out with a warning each; a list without a valid id fails unsent.
TEST_F(LeaderboardTest, ChosenPlayersStandings)
{
    const std::string path = cstest::profilesLeaderboardPath("wins");
    Vector<ProfileId> fifty = leaderboardProfileIds(50);
    // One malformed id among fifty: the list is still within the limit, and 50 - 1 = 49 ids are
    // expected in the query.
    fifty[3] = ProfileId(String("not-an-id"));
    // Takes away the lines logged so far, so that the warning looked for below comes from this
    // request.
    cstest::TestHost::instance().takeLogLines();
    succeeded(leaderboards().requestLeaderboardProfiles(String("wins"), fifty, 0, SpaceId()));
    const ReceivedRequest sent = onlyRequest(path);
    // `rfind` with position 0 only matches at the start, which makes this a prefix check. The ids
    // that follow are checked separately.
    EXPECT_EQ(sent.target.rfind(path + "?spaceId=" + kLeaderboardSession.spaceId + "&period=0&profileIds=", 0), 0u);
    const std::vector<std::string> ids = cstest::queryList(sent.target, "profileIds");
    EXPECT_EQ(ids.size(), 49u);
    EXPECT_EQ(ids.front(), leaderboardProfile(1));
    EXPECT_TRUE(leaderboardLogHolds(cstest::TestHost::instance().takeLogLines(),
                           "Invalid Profile Id removed from the request: not-an-id"));

    // One id over the limit refuses the whole request with its own code, 4610; the list isn't cut
    // down to 50.
    EXPECT_TRUE(failedWith(leaderboards().requestLeaderboardProfiles(String("wins"), leaderboardProfileIds(51), 0,
                                                                     SpaceId()),
                           4610, "Too many ids requested. Maximum at a time: 50"));
    // Once the malformed and the default id are left out nothing remains, so this list must end in
    // the same error as an empty one.
    Vector<ProfileId> invalidOnly;
    invalidOnly.push_back(ProfileId(String("x")));
    invalidOnly.push_back(ProfileId());
    for (const Vector<ProfileId>& unusable : {Vector<ProfileId>(), invalidOnly})
        EXPECT_TRUE(failedWith(leaderboards().requestLeaderboardProfiles(String("wins"), unusable, 0, SpaceId()), 4609,
                               "Couldn't build url to retrieve Leaderboards"));
    // The single request is the one with 49 ids from above. The list of 51 and the two unusable
    // lists added none.
    EXPECT_EQ(m_services.requestsOf("GET", path).size(), 1u) << "nothing more was sent";
}

// The value to predict for is decoded once and escaped again: an escaped full stop arrives plain, and nothing the
// host hands in can add a segment to the path.
TEST_F(LeaderboardTest, PredictionsKeepTheirValueInOneSegment)
{
    // "%2E" decodes to a full stop, so "12%2E5" reaches the server as 12.5, the value the fixture
    // has a route for. Without the decoding, the percent sign would be escaped once more and the
    // route missed.
    const LeaderboardPrediction prediction =
        succeeded(leaderboards().requestPrediction(String("wins"), String("12%2E5"), SpaceId()));
    EXPECT_EQ(prediction.rank, 12);
    EXPECT_EQ(text(prediction.value), "12.5");
    EXPECT_TRUE(prediction.endDate.isValid());
    // The returned request isn't needed; the call is made for its check that exactly one request
    // arrived at the unescaped path.
    onlyRequest(cstest::spaceLeaderboardPath("wins") + "/prediction/12.5");


    // The decoded value, then the name: neither leaves its segment, and a whole dot segment is sent escaped (a
    // plain one would take the request, with the ticket, to another resource).
    const std::string space = "/v1/spaces/" + kLeaderboardSession.spaceId + "/leaderboard/";
    // In the first case "%2F..%2F" decodes to "/../" and is escaped to "%2F..%2F" again: the
    // slashes must be escaped, while the dots may stay plain because they aren't the whole
    // segment. In the last case "../wins" becomes "..%2Fwins" for the same reason.
    const struct {
        const char* name;
        const char* value;
        std::string path;
    } cases[] = {
        {"wins", "%2F..%2F", space + "wins/prediction/%2F..%2F"},
        {"wins", "%2E%2E", space + "wins/prediction/%2E%2E"},
        {"wins", "..", space + "wins/prediction/%2E%2E"},
        {"wins", ".", space + "wins/prediction/%2E"},
        {"..", "1", space + "%2E%2E/prediction/1"},
        {".", "1", space + "%2E/prediction/1"},
        {"../wins", "1", space + "..%2Fwins/prediction/1"},
    };
    for (const auto& c : cases) {
        // The answer doesn't matter here, so the result isn't checked. Waiting for it makes sure
        // the request has reached the server before the last recorded path is read.
        leaderboards().requestPrediction(String(c.name), String(c.value), SpaceId()).wait(cstest::kCallDeadlineMs);
        EXPECT_EQ(m_services.http().requests().back().path(), c.path) << c.name << " " << c.value;
    }
    // The name goes through other URL templates in these two calls, so dot segments are checked
    // for each of them as well.
    for (const char* name : {"..", "."}) {
        leaderboards().requestLeaderboard(String(name), 0, ResultRange(1, 10), SpaceId()).wait(cstest::kCallDeadlineMs);
        // `name[1]` is the terminating zero for "." and a full stop for "..", which selects one or
        // two escaped dots.
        EXPECT_EQ(m_services.http().requests().back().path(), space + (name[1] ? "%2E%2E" : "%2E")) << name;
        leaderboards().requestLeaderboardCentered(String(name), 0, 5, SpaceId()).wait(cstest::kCallDeadlineMs);
        EXPECT_EQ(m_services.http().requests().back().path(),
                  std::string("/v1/profiles/me/leaderboard/") + (name[1] ? "%2E%2E" : "%2E"))
            << name;
    }
}

// Arguments refused on the caller's thread, before anything is sent.
TEST_F(LeaderboardTest, ArgumentsRefusedBeforeSending)
{
    // Setting up the fixture may already have sent requests, so the count is compared with this
    // starting value and not with zero.
    const std::size_t before = m_services.http().requests().size();
    const ResultRange range(1, 10);
    // The calls are made while this array is being initialised, so all the requests have been
    // started before the first result is checked.
    const struct {
        AsyncResult<LeaderboardInfo> result;
        unsigned code;
        std::string message;
    } cases[] = {
        {leaderboards().requestLeaderboard(String("wins"), Vector<unsigned int>(), 0, SpaceId()), 4609,
         "Invalid percentiles list, cannot be empty"},
        {leaderboards().requestLeaderboard(String(), 0, range, SpaceId()), 4609,
         "The leaderboard name to be search is empty"},
        {leaderboards().requestLeaderboard(String("wins"), 1, range, SpaceId()), 4609,
         "Invalid period: 1, cannot be greater that 0."},
        {leaderboards().requestLeaderboardCentered(String("wins"), 3, 5, SpaceId()), 4609,
         "Invalid period: 3, cannot be greater that 0."},
        {leaderboards().requestLeaderboard(String("wins"), 0, range, SpaceId(String("space"))), 4609,
         "Cannot perform request with invalid space Id"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(failedWith(c.result, c.code, c.message)) << c.message;
    // Checked apart from the table because a prediction has another result type. An empty name
    // gives the same code and message as for a board.
    EXPECT_TRUE(failedWith(leaderboards().requestPrediction(String(), String("1"), SpaceId()), 4609,
                           "The leaderboard name to be search is empty"));
    EXPECT_EQ(m_services.http().requests().size(), before);
}

// The service's error answers and answers that cannot be read fail the request with a clear error.
TEST_F(LeaderboardTest, ServiceErrorsAndUnreadableAnswers)
{
    // Both boards are complete except for one date: here it is null where a date is needed, below
    // it is text that isn't a date. Either one fails the whole answer.
    nlohmann::json noLastModified = cstest::leaderboardJson({});
    noLastModified["lastModified"] = nullptr;
    nlohmann::json badStart = cstest::leaderboardJson({});
    badStart["startDate"] = "yesterday";
    // Only the beginning of the message, since the body that was received follows it. The check in
    // the loop therefore compares prefixes.
    const std::string unexpected = "Request Leaderboard failed. Unexpected JSON in response's body: ";
    // The first two rows show that the service's own error decides the code: 404 with 1003 gives
    // 4611, 400 with 1000 gives 4609. The other rows have status 200 and fail on reading with code
    // 10. "[]" is well-formed JSON but no object, and is reported like the truncated text.
    const struct {
        int status;
        std::string body;
        unsigned code;
        std::string message;
    } cases[] = {
        {404, cstest::serviceErrorJson(404, 1003, "no board"), 4611, "LeaderboardErrorHandler received server error : no board"},
        {400, cstest::serviceErrorJson(400, 1000, "bad name"), 4609, "LeaderboardErrorHandler received server error : bad name"},
        {200, "[]", 10, "Request items failed. Invalid JSON in response's body: []"},
        {200, "{\"standings\":", 10, "Request items failed. Invalid JSON in response's body: "},
        {200, noLastModified.dump(), 10, unexpected},
        {200, badStart.dump(), 10, unexpected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Routes the path again for each case, in place of the board the fixture set up.
        m_services.http().route(cstest::ownLeaderboardPath("wins"), {ScriptedResponse::withBody(c.status, c.body)});
        const AsyncResult<LeaderboardInfo> result =
            leaderboards().requestLeaderboardCentered(String("wins"), 0, 5, SpaceId());
        ASSERT_TRUE(cstest::completes(result));
        ASSERT_TRUE(result.hasFailed());
        EXPECT_EQ(result.getError().m_code, c.code);
        EXPECT_EQ(text(result.getError().m_message).rfind(c.message, 0), 0u) << text(result.getError().m_message);
    }
}

// Standings that cannot be read are dropped one by one; dates the service may leave out stay unset.
TEST_F(LeaderboardTest, UnreadableStandingsAreDroppedAndTheRestKept)
{
    // Each of three standings has one defect: an unreadable date, a profile id that isn't one, or
    // no rank. The good one, with rank 5, stands between them, so reading has to go on after a
    // dropped entry and also survive those that follow.
    nlohmann::json badDate = cstest::leaderboardStandingJson(leaderboardProfile(2), 2);
    badDate["lastModified"] = "later";
    nlohmann::json badProfile = cstest::leaderboardStandingJson("someone", 3);
    nlohmann::json noRank = cstest::leaderboardStandingJson(leaderboardProfile(4), 4);
    noRank.erase("rank");
    nlohmann::json board = cstest::leaderboardJson(
        {badDate, cstest::leaderboardStandingJson(leaderboardProfile(5), 5), badProfile, noRank});
    // Leaving the key out is accepted, unlike a start date that is present but unreadable, which
    // fails the whole board in ServiceErrorsAndUnreadableAnswers.
    board.erase("startDate");
    board.erase("endDate");
    // Moves the value to a key with a capital letter and removes the usual one, so 1000 can only
    // have been read through the other spelling.
    board["Cardinality"] = board["cardinality"];
    board.erase("cardinality");
    m_services.http().route(cstest::ownLeaderboardPath("wins"), {ScriptedResponse::withBody(200, board.dump())});
    const LeaderboardInfo read = succeeded(leaderboards().requestLeaderboardCentered(String("wins"), 0, 5, SpaceId()));
    ASSERT_EQ(read.standings.size(), 1u);
    EXPECT_EQ(read.standings[0].rank, 5);
    EXPECT_EQ(read.cardinality, 1000) << "keys are read in any letter case";
    EXPECT_FALSE(read.startDate.isValid());
    EXPECT_FALSE(read.endDate.isValid());
}

// A prediction may have no end date (null), but needs its start date.
TEST_F(LeaderboardTest, PredictionDates)
{
    const std::string path = cstest::spaceLeaderboardPath("wins") + "/prediction/12.5";
    nlohmann::json openEnded = cstest::leaderboardPredictionJson();
    openEnded["endDate"] = nullptr;
    // Takes the place of the fixture's prediction, which has an end date.
    m_services.http().route(path, {ScriptedResponse::withBody(200, openEnded.dump())});
    EXPECT_FALSE(succeeded(leaderboards().requestPrediction(String("wins"), String("12.5"), SpaceId())).endDate.isValid());

    nlohmann::json noStart = cstest::leaderboardPredictionJson();
    // The same null that is accepted for the end date makes the answer unreadable here, with code
    // 10 as for a board.
    noStart["startDate"] = nullptr;
    m_services.http().route(path, {ScriptedResponse::withBody(200, noStart.dump())});
    const AsyncResult<LeaderboardPrediction> failed =
        leaderboards().requestPrediction(String("wins"), String("12.5"), SpaceId());
    ASSERT_TRUE(cstest::completes(failed));
    EXPECT_EQ(failed.getError().m_code, 10u);
}

// The client runs four requests at a time: a fifth started meanwhile is refused at once; prediction included.
TEST_F(LeaderboardTest, AFifthRequestWhileFourRunIsRefused)
{
    // Requests that never get an answer keep their places taken for as long as the test needs
    // them.
    ScriptedResponse unanswered;
    unanswered.hang = true;
    m_services.http().route(cstest::ownLeaderboardPath("wins"), {unanswered});
    std::vector<AsyncResult<LeaderboardInfo>> running;
    // None of the four is waited for, since waiting would only run into the deadline.
    for (int n = 0; n < 4; ++n)
        running.push_back(leaderboards().requestLeaderboardCentered(String("wins"), 0, 5, SpaceId()));
    // The prediction has a working route and would succeed by itself. It is refused because board
    // requests and predictions count towards the same limit.
    EXPECT_TRUE(failedWith(leaderboards().requestPrediction(String("wins"), String("12.5"), SpaceId()), 11,
                           "Couldn't queue a new job."));
    // The refusal must not disturb the requests that were already running.
    for (const AsyncResult<LeaderboardInfo>& result : running)
        EXPECT_TRUE(result.isProcessing());
}

class LeaderboardSwitchedOffTest : public LeaderboardTest {
protected:
    // The switches go through the base constructor because they are part of the configuration
    // served before the sign-in.
    LeaderboardSwitchedOffTest() : LeaderboardTest({{"LeaderboardMe", false}, {"LeaderboardSpaces", false}}) {}
};

TEST_F(LeaderboardSwitchedOffTest, SwitchedOffFeaturesRefuseTheirRequests)
{
    const AsyncResult<LeaderboardInfo> page =
        leaderboards().requestLeaderboard(String("wins"), 0, ResultRange(1, 10), SpaceId());
    const AsyncResult<LeaderboardPrediction> prediction =
        leaderboards().requestPrediction(String("wins"), String("1"), SpaceId());
    // A refusal is still delivered through the result, so both must complete before their errors
    // are read. Code 2 sets a switched-off feature apart from a bad argument, 4609, and from a
    // full queue, 11.
    ASSERT_TRUE(cstest::completes(page));
    ASSERT_TRUE(cstest::completes(prediction));
    EXPECT_EQ(page.getError().m_code, 2u);
    EXPECT_EQ(prediction.getError().m_code, 2u);
    // The fixture has a route for this board, so a request that was sent would have been answered
    // and recorded here.
    EXPECT_TRUE(m_services.requestsOf("GET", cstest::spaceLeaderboardPath("wins")).empty());
}

}  // namespace
