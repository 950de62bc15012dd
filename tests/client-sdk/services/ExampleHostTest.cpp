// The example host of examples/session-host, built against the installed library by the test command, run against
// the services test server: it creates a session, makes one call of each client, and ends as a game must, keeping
// the events it could not send in its file and handing them back at its next start; a failed call is printed with
// the library's code and message. Runs only where the test command says where the built example is
// (CORSERVICES_EXAMPLE_HOST).
#include "tests/support/TempDir.h"
#include "tests/support/client-sdk/AccountFixtures.h"
#include "tests/support/client-sdk/ChallengeFixtures.h"
#include "tests/support/client-sdk/EntityFixtures.h"
#include "tests/support/client-sdk/LeaderboardFixtures.h"
#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/ServicesTestServer.h"
#include "tests/support/client-sdk/StatsFixtures.h"
#include "tests/support/client-sdk/TestPki.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using cstest::ScriptedResponse;
using cstest::ServicesTestServer;

struct ExampleRun {
    int status = -1;
    std::string output;
};

// Runs the example with `arguments` (each quoted for the shell), its standard error with its output.
ExampleRun runExample(const char* program, const std::vector<std::string>& arguments)
{
    std::string command = std::string("'") + program + "'";
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    command += " 2>&1";
    ExampleRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, read);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

const char* exampleProgram() { return std::getenv("CORSERVICES_EXAMPLE_HOST"); }

std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The services test server answering every call of the example.
class ExampleHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_program = exampleProgram();
        if (!m_program)
            GTEST_SKIP() << "the test command builds the example and names it in CORSERVICES_EXAMPLE_HOST";
        const cstest::SessionFixture session;
        cstest::ConfigurationFixture configuration;
        configuration.switches = {{"Event", true}, {"SecondaryStore", true}, {"PrimaryStore", true}};
        configuration.resources = {{"news", 1},           {"profiles/me/events", 3},
                                   {"configs/events", 4}, {"all_spaces/items", 1},
                                   {"applicationsMetadata", 2}, {"profiles", 3},
                                   {"policies", 3},       {"spaces/configs/primarystore", 1},
                                   {"users", 3},
                                   {"profiles/me/inventory/primarystore", 1}};
        configuration.resourceUrls = {{"friends", m_services.friendsUrlTemplate()}};
        for (const auto& templates : {m_services.socialFeedUrlTemplates(), cstest::clubUrlTemplates(m_services, true),
                                      cstest::statsUrlTemplates(m_services), cstest::leaderboardUrlTemplates(m_services),
                                      cstest::entityUrlTemplates(m_services)})
            configuration.resourceUrls.insert(configuration.resourceUrls.end(), templates.begin(), templates.end());
        configuration.gameRemoteLogLevel = "Info";
        configuration.clubServices = {{"MovieBaseUrl", "https://media.example/"}};
        m_services.serve(session, configuration);

        cstest::FriendFixture pal;
        pal.pid = "5e6f7081-92a3-4e1f-8a2b-3c4d5e6f7081";
        pal.nameOnPlatform = "pal";
        m_services.serveFriends({pal});
        cstest::ProfileFixture own;
        own.profileId = session.profileId;
        own.userId = session.userId;
        own.nameOnPlatform = "tester";
        cstest::ProfileFixture palProfile;
        palProfile.profileId = pal.pid;
        palProfile.nameOnPlatform = "pal";
        m_services.serveProfiles({own, palProfile});
        m_services.serveUser(cstest::UserFixture());
        route(ServicesTestServer::kNewsPath, nlohmann::json{{"news", {cstest::newsItemJson("n1")}}}.dump());
        route(ServicesTestServer::allWallsPath(),
              nlohmann::json{{"posts", {cstest::wallPostJson("p1", "hello")}}}.dump());
        route(std::string("/v2/applicationsMetadata/") + cstest::kTestApplicationId, cstest::applicationJson().dump());
        route("/v3/policies/US", cstest::legalTextsJson());
        route(cstest::profileRewardsPath(), nlohmann::json{{"rewards", {cstest::rewardJson()}}}.dump());
        route(cstest::spaceStatsPath(), nlohmann::json{{"stats", {{"Kills", cstest::statJson("7", false)}}}}.dump());
        route(cstest::spaceLeaderboardPath("score"),
              cstest::leaderboardJson({cstest::leaderboardStandingJson(session.profileId, 1)}).dump());
        route(cstest::profileEntitiesPath(session.profileId),
              nlohmann::json{{"entities", {cstest::entityJson("5a6b7c8d-9e0f-4a1b-8c2d-3e4f5a6b7c8d", session.profileId)}}}
                  .dump());
        route(ServicesTestServer::kEventsConfigPath,
              R"({"publicConfig":{"sendPeriodSeconds":30},"types":["custom.example","player.start","game.start"]})");
        route("/v1/all_spaces/items",
              R"({"items":[{"itemId":"5701a3c2-0000-4000-8000-000000000001","spaceId":")" + session.spaceId +
                  R"(","type":"t","nameId":"sword","duration":null,"revision":1,)"
                  R"("lastModified":"2021-05-04T10:20:30Z","tags":[],"obj":null}]})");
        route("/v1/spaces/configs/primarystore", R"({"mappings":[]})");
        route("/motd", "welcome");
    }

    void route(const std::string& path, const std::string& body)
    {
        m_services.http().route(path, {ScriptedResponse::withBody(200, body)});
    }

    ExampleRun run()
    {
        return runExample(m_program, {m_services.host(), cstest::TestPki::get().authority.rootFile(),
                                      cstest::kTestApplicationId, "player@example.com", "secret pass", keptFile()});
    }

    std::string keptFile() const { return m_folder.File("kept-events.txt"); }

    std::vector<nlohmann::json> eventPosts() const
    {
        std::vector<nlohmann::json> bodies;
        for (const cstest::ReceivedRequest& post : m_services.requestsOf("POST", ServicesTestServer::kEventsPath))
            bodies.push_back(nlohmann::json::parse(post.body));
        return bodies;
    }

    const char* m_program = nullptr;
    ServicesTestServer m_services;
    testsupport::TempDir m_folder;
};

void expectLines(const std::string& output, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        EXPECT_NE(output.find(line + "\n"), std::string::npos) << line << " missing from:\n" << output;
}

// The first run cannot send its events (the events service answers 503): it keeps them in its file. The second run
// hands them back with its session and sends them with its own, then keeps nothing.
TEST_F(ExampleHostTest, EachClientIsCalledOnceAndTheEventsNotSentAreKeptForTheNextStart)
{
    m_services.http().route(ServicesTestServer::kEventsPath,
                            {ScriptedResponse::withBody(503, cstest::serviceErrorJson(503, 1, "busy"))});
    const ExampleRun first = run();
    EXPECT_EQ(first.status, 0) << first.output;
    expectLines(first.output,
                {"session created", "authentication: profile " + cstest::SessionFixture().profileId,
                 "configuration: Event: on", "configuration: NotificationWebsocket: off", "application: Bramblia",
                 "profile: tester", "friends: 1", "friend: pal", "social feed: 1 posts", "news: 1", "news: News n1",
                 "legal texts: key KEY-1", "club rewards: 1", "community stats: 1", "leaderboard score: 1 standings",
                 "entities: 1", "event pushed: 0", "store items: 1", "store item: sword", "first-party products: told",
                 "custom notifications: none", "remote log: handed over", "message of the day: status 200, welcome",
                 "session deleted", "shut down"});
    EXPECT_NE(first.output.find("unsent events kept: "), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("secret pass"), std::string::npos) << "the password reached the log";
    const std::string kept = fileText(keptFile());
    EXPECT_NE(kept.find("CS\tETAG\tcustom.example"), std::string::npos) << kept;
    EXPECT_EQ(eventPosts().size(), 1u) << "one last try, not sent again";
    bool logged = false;
    for (const nlohmann::json& record : m_services.remoteLogRecords())
        logged = logged || record.dump().find("the example host signed in") != std::string::npos;
    EXPECT_TRUE(logged);

    m_services.http().route(ServicesTestServer::kEventsPath, {ScriptedResponse::withBody(200, "{}")});
    const ExampleRun second = run();
    EXPECT_EQ(second.status, 0) << second.output;
    expectLines(second.output, {"kept events handed back: " + std::to_string(kept.size()) + " bytes",
                                "unsent events: none", "shut down"});
    EXPECT_FALSE(std::filesystem::exists(keptFile())) << "nothing is left to keep";
    const std::vector<nlohmann::json> posts = eventPosts();
    ASSERT_GE(posts.size(), 2u);
    int examples = 0;
    bool offline = false;
    for (std::size_t n = 1; n < posts.size(); ++n) {
        for (const nlohmann::json& event : posts[n]["events"])
            examples += event["type"] == "custom.example" ? 1 : 0;
        offline = offline || posts[n].value("offline", false);
    }
    EXPECT_EQ(examples, 2) << "the kept event and the second run's own";
    EXPECT_TRUE(offline) << "the kept events go as offline events";
}

// A call that fails is printed with the library's code and message; the other calls and the end go on, and the run
// ends with status 1.
TEST_F(ExampleHostTest, AFailedCallIsPrintedAsTheLibraryGivesItAndTheRunEndsCleanly)
{
    m_services.http().route(ServicesTestServer::kEventsPath, {ScriptedResponse::withBody(200, "{}")});
    route(cstest::spaceLeaderboardPath("score"), "[]");
    const ExampleRun failed = run();
    EXPECT_EQ(failed.status, 1) << failed.output;
    EXPECT_NE(failed.output.find("session_host: leaderboard: failed with code 10: "), std::string::npos) << failed.output;
    expectLines(failed.output, {"entities: 1", "unsent events: none", "session deleted", "shut down"});
}

TEST_F(ExampleHostTest, BadArgumentsAreRefusedWithWhatIsWrongAndTheUsage)
{
    const std::string id = cstest::kTestApplicationId;
    const std::string kept = keptFile();
    struct Case {
        std::vector<std::string> arguments;
        const char* says;
    };
    const Case cases[] = {
        {{"localhost:443", "", id, "player@example.com", "pass"}, "5 arguments given, 6 needed"},
        {{"", "", id, "player@example.com", "pass", kept}, "the services address is empty"},
        {{"https://localhost", "", id, "player@example.com", "pass", kept},
         "the services address \"https://localhost\" must be host[:port], without a scheme or path"},
        {{":443", "", id, "player@example.com", "pass", kept}, "the services address \":443\" has no host"},
        {{"localhost:99999", "", id, "player@example.com", "pass", kept},
         "the services port \"99999\" is not a number from 1 to 65535"},
        {{"localhost:", "", id, "player@example.com", "pass", kept},
         "the services port \"\" is not a number from 1 to 65535"},
        {{"localhost:443", "/no/such/ca.pem", id, "player@example.com", "pass", kept},
         "the CA file \"/no/such/ca.pem\" cannot be read"},
        {{"localhost:443", "", "my-game", "player@example.com", "pass", kept},
         "the application id \"my-game\" is not a valid GUID"},
        {{"localhost:443", "", "00000000-0000-0000-0000-000000000000", "player@example.com", "pass", kept},
         "the application id \"00000000-0000-0000-0000-000000000000\" is not a valid GUID"},
        {{"localhost:443", "", id, "", "pass", kept}, "the e-mail is empty"},
        {{"localhost:443", "", id, "player@example.com", "", kept}, "the password is empty"},
        {{"localhost:443", "", id, "player@example.com", "pass", ""}, "the file of the kept events is empty"},
    };
    for (const Case& c : cases) {
        const ExampleRun refused = runExample(m_program, c.arguments);
        EXPECT_EQ(refused.status, 2) << refused.output;
        EXPECT_NE(refused.output.find(std::string("session_host: ") + c.says), std::string::npos) << refused.output;
        EXPECT_NE(refused.output.find("usage: session_host"), std::string::npos) << refused.output;
    }
}

}  // namespace
