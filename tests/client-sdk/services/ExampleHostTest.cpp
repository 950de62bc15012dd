// The example host of examples/session-host, built against the installed library by the test command, run against
// the services test server: it creates a session, prints the switches of the configuration and shuts down
// cleanly. Runs only where the test command says where the built example is (CORSERVICES_EXAMPLE_HOST).
#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/ServicesTestServer.h"
#include "tests/support/client-sdk/TestPki.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

TEST(ExampleHostTest, TheExampleCreatesASessionPrintsTheSwitchesAndShutsDown)
{
    const char* program = std::getenv("CORSERVICES_EXAMPLE_HOST");
    if (!program)
        GTEST_SKIP() << "the test command builds the example and names it in CORSERVICES_EXAMPLE_HOST";
    cstest::ServicesTestServer services;
    cstest::ConfigurationFixture configuration;
    configuration.switches = {{"Stats", false}};
    services.serve(cstest::SessionFixture(), configuration);

    const std::string command = std::string("'") + program + "' '" + services.host() + "' '" +
                                cstest::TestPki::get().authority.rootFile() + "' " + cstest::kTestApplicationId +
                                " player@example.com 'secret pass' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, read);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    for (const char* line : {"session created\n", "Stats: off\n", "Profiles: on\n", "NotificationWebsocket: off\n",
                             "session deleted\n", "shut down\n"})
        EXPECT_NE(output.find(line), std::string::npos) << line << " missing from:\n" << output;
    EXPECT_EQ(output.find("secret pass"), std::string::npos) << "the password reached the log";
    EXPECT_EQ(services.requestsOf("POST", cstest::ServicesTestServer::kSessionsPath).size(), 1u);
    EXPECT_EQ(services.requestsOf("DELETE", cstest::ServicesTestServer::kSessionsPath).size(), 1u);
}

}  // namespace
