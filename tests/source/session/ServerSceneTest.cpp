// The loopback server's scene language, played against a running client: waits for the login and
// for client texts, the logon accept, calls, action texts, records, pings and the drop; and the
// lines that are not steps.
#include "source/App.h"
#include "source/session/ENetClient.h"
#include "source/session/ServerProtocolVersion.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/ServerScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ServerSceneTest : public testsupport::GameSessionTest {};

TEST_F(ServerSceneTest, ASceneLeadsTheClientThroughASession)
{
    testsupport::ServerScene scene;
    std::string error;
    ASSERT_TRUE(scene.Parse("# a comment\n"
                            "wait login\n"
                            "accept proto=151\n"
                            "wait text action|enter_game\n"
                            "console first\\nsecond\n"
                            "call OnConsoleMessage s:called i:3\n"
                            "ping 7\n"
                            "wait packet 21\n"
                            "sleep 50\n"
                            "drop\n",
                            &error))
        << error;
    testsupport::LoopbackGameServer server;
    StartClient(&server);
    uint64_t now = 0;
    ASSERT_TRUE(RunUntil([&] {
        now += kFrameMs;
        return scene.Run(server, now);
    }));
    EXPECT_EQ(GetServerProtocolVersion(), 151);
    const std::vector<std::string> lines = ConsoleLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "first\nsecond"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "called"), lines.end());
    EXPECT_TRUE(RunUntil([&] { return Connection()->GetState() == ENetClient::kDisconnected; }));
}

TEST_F(ServerSceneTest, LinesThatAreNotStepsAreRefusedWithTheirNumber)
{
    const char* scenes[] = {"wait\n", "wait forever\n", "fly away\n", "call OnX q:1\n", "packet 3 speed=2\n", "text\n"};
    for (const char* text : scenes) {
        testsupport::ServerScene scene;
        std::string error;
        EXPECT_FALSE(scene.Parse(std::string("hello\n") + text, &error)) << text;
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
    }
}

}  // namespace
