// The remote log: how a record is built (body cut to its limit, category, server time), which levels a logger
// takes, the bound of a queue, and, against the services test server, the library's records kept while no session
// exists and the game's records posted to its own target with the session's fields.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "tests/support/client-sdk/JsonPools.h"
#include "tests/support/client-sdk/ResultWaits.h"

#include "corservices/core/log/EventLog.h"
#include "corservices/core/log/FlumeLog.h"
#include "corservices/core/log/InstancesHelper.h"
#include "corservices/core/log/RemoteLogQueue.h"
#include "corservices/core/log/RemoteLogSession.h"
#include "corservices/core/log/RemoteLoggerCustom.h"
#include "corservices/core/log/RemoteLoggerHelper.h"
#include "corservices/core/log/RemoteLoggerSdk.h"
#include "corservices/core/log/jobs/JobSendRemoteLog.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/Scheduler.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/authentication/jobs/JobExtendSession.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/services/remoteLog/RemoteLog.h>
#include <corservices/services/remoteLog/RemoteLogClient.h>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace corservices {
namespace {

using cstest::ConfigurationFixture;
using cstest::countContaining;
using cstest::ScriptedResponse;
using cstest::ServicesTestServer;
using cstest::SessionFixture;

// The tests go from the parts to the whole: records are built and read back directly, then a level
// filter and a queue are driven by hand, and last the configured library posts to a local server
// whose received records are examined. Posting happens in the background, so those last tests send
// a recognisable final record and wait for it before judging the others. Expected warnings are
// counted in the event log, which takeLogTexts empties beforehand so that older lines don't count.
// Where the library is uninitialized, the facade lives in an inner block that ends first.
std::string headerOf(const FlumeLog& log, const char* key)
{
    return log.getHeaders()[key].getValueString().getUtf8();
}

// Waits (at most ten seconds) until a record whose body holds `text` was posted to `path`; the records posted
// by then.
std::vector<nlohmann::json> waitForRecord(const ServicesTestServer& services, const std::string& path,
                                          const std::string& text)
{
    std::vector<nlohmann::json> records;
    // The outcome of the wait is dropped: after a timeout the caller gets the records of the last
    // poll, without the one it wanted, and has to check for itself. Each poll replaces the whole
    // list, so on success it is the snapshot in which the text was found.
    cstest::eventually([&] {
        records = services.remoteLogRecords(path);
        return std::any_of(records.begin(), records.end(), [&](const nlohmann::json& record) {
            // A record with an empty body has no "body" member, hence the default. The search
            // accepts a part of a body, so the text waited for must not occur in an earlier
            // record.
            return record.value("body", std::string()).find(text) != std::string::npos;
        });
    });
    return records;
}

// Unlike the wait above, this compares the whole body. The pointer leads into the caller's vector
// and is good only while that vector lives unchanged; it is null when nothing matches.
const nlohmann::json* findByBody(const std::vector<nlohmann::json>& records, const std::string& body)
{
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const nlohmann::json& record) { return record.value("body", std::string()) == body; });
    return found == records.end() ? nullptr : &*found;
}

class RemoteLogRecordTest : public ::testing::Test {
protected:
    // Declared before the pools, so the library instance is destroyed after them and after
    // everything a test body made.
    cstest::LibraryInstance m_instance;
    cstest::JsonPools m_jsonPools;
};

TEST_F(RemoteLogRecordTest, TheBodyIsCutToItsLimitWithTheMarkerAndAnEmptyBodyIsLeftOut)
{
    // The marker has 16 characters and counts towards the limit, so a cut body keeps limit minus
    // 16 of its text: 33 characters at limit 32 keep 16, and 40 at limit 17 keep 1. A text exactly
    // as long as its limit stays whole. Below 16 the marker is still written in full, so at limit
    // 10 the body has 16 characters.
    const struct {
        std::uint32_t limit;
        std::size_t length;
        std::string expected;  // empty: the text unchanged
    } cases[] = {
        {32, 32, ""},
        {32, 33, std::string(16, 'x') + "...TRUNCATED_MSG"},
        {17, 40, "x...TRUNCATED_MSG"},
        {16, 17, "...TRUNCATED_MSG"},
        // No room for any of the text: the marker alone, never a wrapped-around count that keeps everything.
        {10, 11, "...TRUNCATED_MSG"},
        {32768, 32769, std::string(32752, 'x') + "...TRUNCATED_MSG"},
    };
    for (const auto& c : cases) {
        const std::string text(c.length, 'x');
        const FlumeLog log(String(text.c_str()), c.limit);
        const std::string body = log.getBody().getUtf8();
        EXPECT_EQ(body, c.expected.empty() ? text : c.expected) << c.limit << " " << c.length;
        const Json element = log.buildJson();
        EXPECT_TRUE(element["headers"].isTypeObject());
        // The JSON carries the same cut text that getBody returns, so the cut is not applied a
        // second time on the way out.
        EXPECT_EQ(std::string(element["body"].getValueString().getUtf8()), body);
    }
    const Json empty = FlumeLog(String(), 32).buildJson();
    EXPECT_TRUE(empty["headers"].isTypeObject());
    EXPECT_FALSE(empty["body"].isValid()) << "an empty body is not sent";
}

TEST_F(RemoteLogRecordTest, TheCategoryDefaultsUnlessTheFieldsNameOneAndTheServerTimeIsTheLibrarys)
{
    // An empty category and one of the wrong type count as absent. The last row tries to bring its
    // own time, which the pattern below could not match, so a match proves that it was replaced.
    const struct {
        const char* fields;
        const char* category;
    } cases[] = {
        {"{}", "customDefault"},
        {"{\"logCategory\":\"\"}", "customDefault"},
        {"{\"logCategory\":5}", "customDefault"},
        {"{\"logCategory\":\"Gameplay\"}", "Gameplay"},
        {"{\"cs_timestamp\":\"the host's own\",\"scene\":\"menu\"}", "customDefault"},
    };
    // The match covers the whole header, so the time has whole seconds and neither a fraction nor
    // a zone suffix.
    const std::regex serverTime(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)");
    for (const auto& c : cases) {
        const FlumeLog log(Json(c.fields), String("body"), 64);
        EXPECT_EQ(headerOf(log, "logCategory"), c.category) << c.fields;
        EXPECT_TRUE(std::regex_match(headerOf(log, "cs_timestamp"), serverTime)) << headerOf(log, "cs_timestamp");
    }
    // The two shorter constructors: fields without a body pass through as headers, and a body
    // without fields still gets the default category.
    EXPECT_EQ(headerOf(FlumeLog(Json("{\"scene\":\"menu\"}"), 64), "scene"), "menu");
    EXPECT_EQ(headerOf(FlumeLog(String("only a body"), 64), "logCategory"), "customDefault");
}

TEST_F(RemoteLogRecordTest, ALoggerTakesTheLevelsFromItsOwnUpwardsAndNoneTakesNothing)
{
    FacadeInternal facade;
    RemoteLoggerSdk& logger = facade.getRemoteLoggerInstance();
    // Always is not the most severe level here: a logger at Info takes it, one at Warning refuses
    // it along with Debug and Info. None refuses even Error.
    const struct {
        RemoteLogLevel::Enum configured;
        LogLevel::Enum line;
        bool taken;
    } cases[] = {
        {RemoteLogLevel::None, LogLevel::Error, false},   {RemoteLogLevel::None, LogLevel::Always, false},
        {RemoteLogLevel::Info, LogLevel::Debug, true},    {RemoteLogLevel::Info, LogLevel::Always, true},
        {RemoteLogLevel::Warning, LogLevel::Debug, false}, {RemoteLogLevel::Warning, LogLevel::Info, false},
        {RemoteLogLevel::Warning, LogLevel::Always, false}, {RemoteLogLevel::Warning, LogLevel::Warning, true},
        {RemoteLogLevel::Warning, LogLevel::Error, true}, {RemoteLogLevel::Error, LogLevel::Warning, false},
    };
    EXPECT_FALSE(RemoteLoggerHelper::isRemoteLogEnabled(facade, LogLevel::Error)) << "off until configured";
    for (const auto& c : cases) {
        // The level is changed on the logger and asked through the facade, so the helper has to
        // read it afresh at each call instead of remembering it.
        logger.setLogLevel(c.configured);
        EXPECT_EQ(RemoteLoggerHelper::isRemoteLogEnabled(facade, c.line), c.taken) << c.configured << " " << c.line;
    }
    // The game's logger has a level of its own, which is also the one the public client reports.
    // None is refused although the logger is on, because it is a setting and not a level a record
    // can have.
    RemoteLoggerCustom& game = facade.getRemoteLoggerCustom();
    game.setLogLevel(RemoteLogLevel::Warning);
    EXPECT_FALSE(game.isLevelEnabled(RemoteLogLevel::None));
    EXPECT_FALSE(game.isLevelEnabled(RemoteLogLevel::Info));
    EXPECT_TRUE(game.isLevelEnabled(RemoteLogLevel::Error));
    EXPECT_EQ(facade.getRemoteLogClient().getLevel(), RemoteLogLevel::Warning);
    const char* names[] = {"None", "Info", "Warning", "Error"};
    // The names are looked up by number, so the enumerators must keep the values 0 to 3 in this
    // order.
    for (int level = 0; level < 4; ++level)
        EXPECT_EQ(std::string(getLogLevelString(static_cast<RemoteLogLevel::Enum>(level)).getUtf8()), names[level]);
}

TEST_F(RemoteLogRecordTest, AFullQueueDropsTheNewEntryWithAWarningAndKeepsItsThousand)
{
    // Set to Debug so that the queue's warning is sure to be recorded and can be counted below.
    m_instance.eventLog().setLogLevel(LogLevel::Debug);
    // Shared, as a host's facade is: the send job holds it while it runs.
    const SmartPtr<FacadeInternal> shared(newObject<FacadeInternal>(CORSERVICES_HERE));
    ASSERT_TRUE(shared.isValid());
    FacadeInternal& facade = *shared;
    const SmartPtr<RemoteLogQueue> queue(newObject<RemoteLogQueue>(CORSERVICES_HERE, true));
    ASSERT_TRUE(queue.isValid());
    cstest::takeLogTexts();
    // The scheduler is idle: the send job the first push starts takes nothing while the test pushes.
    for (int index = 0; index < 1000; ++index) {
        // Each body is its own index, which later shows both the order and which entries were
        // kept.
        const FlumeLog record(String(std::to_string(index).c_str()), 64);
        ASSERT_TRUE(queue->pushLog(facade, RemoteLogInfo(RemoteLogLevel::Info, facade.getRemoteLoggerInstance().getSession(),
                                                         record, false)))
            << index;
    }
    const FlumeLog extra(String("one too many"), 64);
    // The extra record is an Error and the waiting ones are Info, yet it is the one refused:
    // severity buys no place. The caller learns of it from the false result.
    EXPECT_FALSE(queue->pushLog(facade, RemoteLogInfo(RemoteLogLevel::Error, facade.getRemoteLoggerInstance().getSession(),
                                                      extra, false)));
    EXPECT_EQ(countContaining(cstest::takeLogTexts(), "Remote log queue maximum size has been reached: 1000"), 1u);

    List<RemoteLogInfo> taken;
    // Taking empties the queue and keeps the order of pushing: the first body is "0" and the last
    // "999", so nothing old was pushed out for the refused entry. The second take gets nothing.
    queue->takeLogs(taken);
    ASSERT_EQ(taken.size(), 1000u);
    EXPECT_EQ(std::string(taken.front().log.getBody().getUtf8()), "0");
    EXPECT_EQ(std::string(taken.back().log.getBody().getUtf8()), "999");
    List<RemoteLogInfo> again;
    queue->takeLogs(again);
    EXPECT_TRUE(again.empty());
    // The send job now finds the queue empty and ends without a request; it held the facade until then.
    Scheduler& scheduler = InstancesManager::getInstanceNoCheck()->getScheduler();
    // The scheduler is driven by hand until its queues are empty, so the job has let go of the
    // facade before this test's own pointer to it ends.
    EXPECT_TRUE(cstest::eventually([&] {
        scheduler.dispatch(Scheduler::kNoLimit, false);
        return scheduler.areQueuesEmpty();
    }));
}

// The library configured against the services test server with its own remote logs at Error.
class LibraryRemoteLogTest : public ::testing::Test {
protected:
    LibraryRemoteLogTest()
    {
        configuration.sdkRemoteLogLevel = "Error";
        services.serve(session, configuration);
    }

    // Checked here and not in the constructor, because a fatal failure in SetUp keeps the test
    // body from running.
    void SetUp() override { ASSERT_EQ(library.result(), ConfigureResult::Success); }

    const SessionFixture session;
    ConfigurationFixture configuration;
    // Declared before the library, so the server is still there while the library is being
    // destroyed.
    ServicesTestServer services;
    cstest::ConfiguredServices library{services};
};

// Eleven of the library's records before the session: the oldest goes with one Warning, and the ten others are
// posted, oldest first and before any later record, with the session's fields once it is active; the session's
// end marks the shared session data inactive and keeps its fields.
TEST_F(LibraryRemoteLogTest, TheLibrarysRecordsWaitForTheSessionTenAtMost)
{
    {
        Facade facade;
        FacadeInternal& internal = *facade.getFacadeInternal();
        // Set by hand, so that the records sent before the session pass the level check whatever
        // the configuration has brought by then.
        internal.getRemoteLoggerInstance().setLogLevel(RemoteLogLevel::Error);
        cstest::takeLogTexts();
        for (int index = 1; index <= 11; ++index) {
            // Padded to two digits, because "offline record 1" would also be a part of "offline
            // record 10" and "offline record 11".
            const std::string text = "offline record " + std::string(index < 10 ? "0" : "") + std::to_string(index);
            InstancesHelper::sendRemoteLog(internal, LogLevel::Error, LogCategory::Core, String(text.c_str()), Json("{}"));
        }
        // One warning for eleven records means ten are kept: the eleventh pushes out "offline
        // record 01". This bound gives up the oldest, whereas a full queue refuses the newest.
        EXPECT_EQ(countContaining(cstest::takeLogTexts(), "Too many remote logs while offline. Removing the oldest"), 1u);
        EXPECT_TRUE(services.requestsOf("POST", ServicesTestServer::kRemoteLogsPath).empty());
        // Asked at three moments: before the session, after its creation and after its deletion.
        const SmartPtr<RemoteLogSession>& shared = internal.getRemoteLoggerInstance().getSession();
        EXPECT_FALSE(shared->isActive());

        ASSERT_TRUE(cstest::createTestSession(facade).hasSucceeded());
        EXPECT_TRUE(shared->isActive());
        // Sent under another category than the offline records, so the category header checked
        // below must come from the record itself.
        InstancesHelper::sendRemoteLog(internal, LogLevel::Error, LogCategory::Profile, "after the session", Json("{}"));
        const std::vector<nlohmann::json> records =
            waitForRecord(services, ServicesTestServer::kRemoteLogsPath, "after the session");

        std::vector<std::string> bodies;
        for (const nlohmann::json& record : records)
            bodies.push_back(record.value("body", std::string()));
        std::vector<std::string> expected;
        for (int index = 2; index <= 11; ++index)
            expected.push_back("offline record " + std::string(index < 10 ? "0" : "") + std::to_string(index));
        expected.push_back("after the session");
        // The library may post errors of its own meanwhile, so bodies that were not expected are
        // taken out first. The rest keep their order and any repeats, so a record sent twice or
        // out of turn still fails the comparison.
        bodies.erase(std::remove_if(bodies.begin(), bodies.end(),
                                    [&](const std::string& body) { return std::find(expected.begin(), expected.end(), body) == expected.end(); }),
                     bodies.end());
        EXPECT_EQ(bodies, expected);
        // The offline records were made before any session id existed, so finding it in their
        // headers shows that the session's fields are added when the records are sent, not when
        // they are made.
        for (const nlohmann::json& record : records) {
            const nlohmann::json& headers = record.at("headers");
            EXPECT_EQ(headers.value("sessionId", ""), session.sessionId) << record;
            EXPECT_EQ(headers.value("profileId", ""), session.profileId);
            EXPECT_EQ(headers.value("applicationId", ""), cstest::kTestApplicationId);
            EXPECT_EQ(headers.value("logSource", ""), "Corservices");
            EXPECT_EQ(headers.value("logLevel", ""), "Error");
        }
        const nlohmann::json* last = findByBody(records, "after the session");
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->at("headers").value("logCategory", ""), "Profile");
        const auto posts = services.requestsOf("POST", ServicesTestServer::kRemoteLogsPath);
        EXPECT_EQ(posts.back().header("Authorization"), "Cor_v1 t=" + session.ticket) << "posted with the session's headers";

        // A deleted session leaves its fields to the records still waiting.
        AsyncResult<void*> deleted = facade.deleteSession();
        // The deletion runs asynchronously, so the session data is looked at only once it has
        // finished.
        ASSERT_TRUE(deleted.wait(cstest::kCallDeadlineMs));
        EXPECT_FALSE(shared->isActive());
        EXPECT_EQ(std::string(shared->getJson()["sessionId"].getValueString().getUtf8()), session.sessionId);
    }
    EXPECT_TRUE(library.uninitialize());
}

// A renewal gives the session a new ticket: the library's records posted after it carry the new one.
TEST_F(LibraryRemoteLogTest, RecordsAfterARenewalArePostedWithTheRenewedTicket)
{
    {
        Facade facade;
        FacadeInternal& internal = *facade.getFacadeInternal();
        internal.getRemoteLoggerInstance().setLogLevel(RemoteLogLevel::Error);
        ASSERT_TRUE(cstest::createTestSession(facade).hasSucceeded());
        InstancesHelper::sendRemoteLog(internal, LogLevel::Error, LogCategory::Core, "before the renewal", Json("{}"));
        // A barrier only, its result unused: the first record must be posted before the ticket
        // changes, or its post could be mixed up with the one examined at the end.
        waitForRecord(services, ServicesTestServer::kRemoteLogsPath, "before the renewal");

        // Everything but the ticket stays the same, so a changed Authorization header can only
        // come from the renewal. The server has to offer the new session before the job asks for
        // it.
        SessionFixture renewed = session;
        renewed.ticket = "ticket-after-the-renewal";
        services.serve(renewed, configuration);
        AsyncResultInternal<void*> renewal("RemoteLogServiceTest::renewal");
        // 300 ms of life left: the renewal goes out after 240 ms.
        renewal.startTask(SmartPtr<Job>(
            newObject<JobExtendSession>(CORSERVICES_HERE, renewal, internal, std::uint64_t{300})));
        // The last record is sent only after the session holds the new ticket; sent earlier, it
        // might still go out with the old one.
        ASSERT_TRUE(cstest::eventually([&] { return internal.getManager().getSessionInfo().getTicket() == String(renewed.ticket.c_str()); }));

        InstancesHelper::sendRemoteLog(internal, LogLevel::Error, LogCategory::Core, "after the renewal", Json("{}"));
        waitForRecord(services, ServicesTestServer::kRemoteLogsPath, "after the renewal");
        const auto posts = services.requestsOf("POST", ServicesTestServer::kRemoteLogsPath);
        ASSERT_FALSE(posts.empty());
        EXPECT_EQ(posts.back().header("Authorization"), "Cor_v1 t=" + renewed.ticket);
        // The job was given the facade's internals, so it is cancelled while the facade still
        // exists.
        renewal.cancel();
    }
    EXPECT_TRUE(library.uninitialize());
}

// The game's records: none kept without a session; with one, the levels the configuration takes go to the game's
// own target (every "{env}" and "{version}" filled in) as "Custom" records with the session's fields, cut to the
// game's limit.
TEST(RemoteLogServiceTest, TheGamesRecordsGoToItsOwnTargetOnlyWithASession)
{
    ServicesTestServer services;
    const SessionFixture session;
    ConfigurationFixture configuration;
    configuration.gameRemoteLogLevel = "Warning";
    configuration.gameRemoteLogMaxTextLength = 40;
    // With "{version}" becoming v1 and "{env}" adding no text in this setup, the path ends up as
    // /v1/game_logs/abc. The placeholder stands there twice because replacing only its first
    // occurrence would miss the route below.
    configuration.gameRemoteLogUrl = services.base() + "/{version}/game_logs/a{env}b{env}c";
    services.serve(session, configuration);
    const std::string gamePath = "/v1/game_logs/abc";
    services.http().route(gamePath, {ScriptedResponse::withBody(200, "{}")});
    cstest::ConfiguredServices library(services);
    ASSERT_EQ(library.result(), ConfigureResult::Success);
    {
        Facade facade;
        RemoteLogClient& client = facade.getRemoteLogClient();
        facade.getFacadeInternal()->getRemoteLoggerCustom().setLogLevel(RemoteLogLevel::Warning);
        cstest::takeLogTexts();
        // An Error passes the level set above, so only the missing session can be the reason for
        // the refusal. The game's record is reported and given up at once, where the library's own
        // would wait.
        client.sendRemoteLog(RemoteLogLevel::Error, RemoteLog(String("before the session")));
        EXPECT_EQ(countContaining(cstest::takeLogTexts(), "RemoteLogClient failed sending log: Create session is not completed!"), 1u);

        ASSERT_TRUE(cstest::createTestSession(facade).hasSucceeded());
        client.sendRemoteLog(RemoteLogLevel::Info, RemoteLog(String("below the game's level")));
        // This record has fields but no body, so its post has no "body" member. Its category is
        // kept, while its timestamp is replaced by the library's.
        RemoteLog named;
        named.addField("logCategory", String("Gameplay"));
        named.addField("cs_timestamp", String("the host's own"));
        named.addField("score", 12);
        client.sendRemoteLog(RemoteLogLevel::Error, named);
        // Fifty characters against a limit of 40: the cut keeps 40 - 16 = 24 of them and adds the
        // marker.
        const std::string longBody(50, 'y');
        client.sendRemoteLog(RemoteLogLevel::Warning, RemoteLog(String(longBody.c_str())));
        client.sendRemoteLog(RemoteLogLevel::Error, RemoteLog(String("the last one")));
        const std::vector<nlohmann::json> records = waitForRecord(services, gamePath, "the last one");

        EXPECT_TRUE(services.remoteLogRecords().empty()) << "the game's target only";
        // Fatal on a mismatch, because the lines below index into the list.
        ASSERT_EQ(records.size(), 3u) << "neither the record before the session nor the one below the level";
        EXPECT_FALSE(records[0].contains("body"));
        const nlohmann::json& namedHeaders = records[0].at("headers");
        EXPECT_EQ(namedHeaders.value("logCategory", ""), "Gameplay");
        EXPECT_NE(namedHeaders.value("cs_timestamp", ""), "the host's own");
        // Reading it as a number also checks the type: a score posted as text would make value()
        // throw.
        EXPECT_EQ(namedHeaders.value("score", 0), 12);
        EXPECT_EQ(namedHeaders.value("logLevel", ""), "Error");
        EXPECT_EQ(records[1].value("body", ""), std::string(24, 'y') + "...TRUNCATED_MSG");
        EXPECT_EQ(records[1].at("headers").value("logCategory", ""), "customDefault");
        EXPECT_EQ(records[1].at("headers").value("logLevel", ""), "Warning");
        for (const nlohmann::json& record : records) {
            // The source tells the two loggers apart at the receiving end: the library's own
            // records say "Corservices".
            EXPECT_EQ(record.at("headers").value("logSource", ""), "Custom");
            EXPECT_EQ(record.at("headers").value("sessionId", ""), session.sessionId);
        }
    }
    EXPECT_TRUE(library.uninitialize());
}

}  // namespace
}  // namespace corservices
