// The example host of examples/session-host, built against the installed library by the test command, run against
// the services test server: it creates a session, prints the switches of the configuration, lists the player's
// friends and news, pushes an event that the session's end sends, reads the store, and shuts down cleanly. Runs
// only where the test command says where the built example is (CORSERVICES_EXAMPLE_HOST).
#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/ServicesTestServer.h"
#include "tests/support/client-sdk/TestPki.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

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

TEST(ExampleHostTest, TheExampleCreatesASessionPrintsTheSwitchesFriendsAndNewsAndShutsDown)
{
    const char* program = exampleProgram();
    if (!program)
        GTEST_SKIP() << "the test command builds the example and names it in CORSERVICES_EXAMPLE_HOST";
    cstest::ServicesTestServer services;
    cstest::ConfigurationFixture configuration;
    configuration.switches = {{"Stats", false}, {"Event", true}, {"SecondaryStore", true}};
    configuration.resources = {{"news", 1}, {"profiles/me/events", 3}, {"configs/events", 4}, {"all_spaces/items", 1}};
    configuration.resourceUrls = {{"friends", services.friendsUrlTemplate()}};
    services.serve(cstest::SessionFixture(), configuration);
    cstest::FriendFixture pal;
    pal.pid = "5e6f7081-92a3-4e1f-8a2b-3c4d5e6f7081";
    pal.nameOnPlatform = "pal";
    services.serveFriends({pal});
    services.http().route(cstest::ServicesTestServer::kNewsPath,
                          {cstest::ScriptedResponse::withBody(
                              200, nlohmann::json{{"news", {cstest::newsItemJson("n1")}}}.dump())});

    services.http().route(cstest::ServicesTestServer::kEventsConfigPath,
                          {cstest::ScriptedResponse::withBody(
                              200, R"({"publicConfig":{"sendPeriodSeconds":30},"types":["custom.example"]})")});
    services.http().route(cstest::ServicesTestServer::kEventsPath, {cstest::ScriptedResponse::withBody(200, "{}")});
    const std::string storeItem = "5701a3c2-0000-4000-8000-000000000001";
    services.http().route("/v1/all_spaces/items",
                          {cstest::ScriptedResponse::withBody(
                              200, R"({"items":[{"itemId":")" + storeItem + R"(","spaceId":")" +
                                       cstest::SessionFixture().spaceId +
                                       R"(","type":"t","nameId":"sword","duration":null,"revision":1,)"
                                       R"("lastModified":"2021-05-04T10:20:30Z","tags":[],"obj":null}]})")});

    const ExampleRun run = runExample(program, {services.host(), cstest::TestPki::get().authority.rootFile(),
                                                cstest::kTestApplicationId, "player@example.com", "secret pass"});
    const std::string& output = run.output;
    EXPECT_EQ(run.status, 0) << output;
    for (const char* line : {"session created\n", "Stats: off\n", "Profiles: on\n", "NotificationWebsocket: off\n",
                             "1 friends\n", "friend: pal\n", "1 news\n", "news: News n1\n", "event pushed: 0\n",
                             "1 store items\n", "store item: sword\n", "session deleted\n", "shut down\n"})
        EXPECT_NE(output.find(line), std::string::npos) << line << " missing from:\n" << output;
    EXPECT_EQ(output.find("secret pass"), std::string::npos) << "the password reached the log";
    EXPECT_EQ(services.requestsOf("POST", cstest::ServicesTestServer::kSessionsPath).size(), 1u);
    EXPECT_EQ(services.requestsOf("DELETE", cstest::ServicesTestServer::kSessionsPath).size(), 1u);
    const auto posts = services.requestsOf("POST", cstest::ServicesTestServer::kEventsPath);
    ASSERT_EQ(posts.size(), 1u) << "the session's end sends the queued event";
    EXPECT_NE(posts[0].body.find(R"("type":"custom.example")"), std::string::npos) << posts[0].body;
}

TEST(ExampleHostTest, BadArgumentsAreRefusedWithWhatIsWrongAndTheUsage)
{
    const char* program = exampleProgram();
    if (!program)
        GTEST_SKIP() << "the test command builds the example and names it in CORSERVICES_EXAMPLE_HOST";
    const std::string id = cstest::kTestApplicationId;
    struct Case {
        std::vector<std::string> arguments;
        const char* says;
    };
    const Case cases[] = {
        {{"localhost:443", "", id, "player@example.com"}, "4 arguments given, 5 needed"},
        {{"", "", id, "player@example.com", "pass"}, "the services address is empty"},
        {{"https://localhost", "", id, "player@example.com", "pass"},
         "the services address \"https://localhost\" must be host[:port], without a scheme or path"},
        {{":443", "", id, "player@example.com", "pass"}, "the services address \":443\" has no host"},
        {{"localhost:99999", "", id, "player@example.com", "pass"},
         "the services port \"99999\" is not a number from 1 to 65535"},
        {{"localhost:", "", id, "player@example.com", "pass"},
         "the services port \"\" is not a number from 1 to 65535"},
        {{"localhost:443", "/no/such/ca.pem", id, "player@example.com", "pass"},
         "the CA file \"/no/such/ca.pem\" cannot be read"},
        {{"localhost:443", "", "my-game", "player@example.com", "pass"},
         "the application id \"my-game\" is not a valid GUID"},
        {{"localhost:443", "", "00000000-0000-0000-0000-000000000000", "player@example.com", "pass"},
         "the application id \"00000000-0000-0000-0000-000000000000\" is not a valid GUID"},
        {{"localhost:443", "", id, "", "pass"}, "the e-mail is empty"},
        {{"localhost:443", "", id, "player@example.com", ""}, "the password is empty"},
    };
    for (const Case& c : cases) {
        const ExampleRun run = runExample(program, c.arguments);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(std::string("session_host: ") + c.says), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("usage: session_host"), std::string::npos) << run.output;
    }
}

}  // namespace
