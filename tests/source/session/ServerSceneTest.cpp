// The loopback server's scene language, played against a running client: waits for the login and
// for client texts, the logon accept, calls, action texts, records, pings and the drop; the lines
// that are not steps; and the item database as the server sends it, read back from the stream.
#include "source/App.h"
#include "source/session/ENetClient.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ServerDataCache.h"
#include "source/session/SessionConstants.h"
#include "source/session/TcpFrameReader.h"
#include "source/session/ZezuUpdatePacket.h"
#include "tests/support/game/ConsoleLineText.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/ServerScene.h"

#include <Poco/Net/SocketAddress.h>
#include <Poco/Net/StreamSocket.h>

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
    EXPECT_NE(std::find(lines.begin(), lines.end(), testsupport::SystemLine("first\nsecond")), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), testsupport::SystemLine("called")), lines.end());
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

// The item database record as a bare TCP client reads it: the "items" step's packed database and a
// plain one each unpack to the builder's blob, which the client's item database loads.
TEST_F(ServerSceneTest, TheItemDatabaseArrivesInTheFormTheClientReads)
{
    testsupport::LoopbackGameServer::Options options;
    options.transport = testsupport::LoopbackGameServer::Transport::kTcp;
    options.sendHelloOnConnect = false;
    testsupport::LoopbackGameServer server(options);
    Poco::Net::StreamSocket client(Poco::Net::SocketAddress("127.0.0.1", server.GetPort() + kTcpPortOffset));
    client.setReceiveTimeout(Poco::Timespan(5, 0));
    AddServer(&server);
    ASSERT_TRUE(RunUntil([&] { return server.HasClient(); }));

    testsupport::ServerScene scene;
    std::string error;
    ASSERT_TRUE(scene.Parse("items 12\n", &error)) << error;
    ASSERT_TRUE(scene.Run(server, 0));
    testsupport::ItemsDatBuilder named;
    named.Item(7).name = "Seventh";
    server.SendItemDatabase(named, false);
    testsupport::ItemsDatBuilder twelve;
    twelve.SetCount(12);

    TcpFrameReader reader(true);
    std::vector<std::vector<uint8_t>> messages;
    std::vector<uint8_t> buffer(testsupport::LoopbackGameServer::kReadBufferSize);
    while (messages.size() < 2) {
        const int count = client.receiveBytes(buffer.data(), static_cast<int>(buffer.size()));
        ASSERT_GT(count, 0);
        ASSERT_TRUE(reader.Feed(buffer.data(), static_cast<size_t>(count), &messages));
    }
    const testsupport::ItemsDatBuilder* sent[] = {&twelve, &named};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        std::vector<uint8_t>& message = messages[i];
        ZezuUpdatePacket* record = GetZezuUpdatePacket(message.data(), message.size());
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->packetType, ZEZU_ITEM_DATABASE);
        std::vector<uint8_t> blob;
        ASSERT_TRUE(UnpackItemDatabase(GetExtraData(record), record->extraDataLength, record->value, &blob));
        EXPECT_EQ(blob, sent[i]->Build());
        ItemInfoManager items;
        ASSERT_TRUE(items.LoadFromMem(blob.data(), blob.size()));
        EXPECT_EQ(items.GetItemCount(), sent[i]->GetCount());
    }
    // The step packs its database.
    EXPECT_LT(messages[0].size(), twelve.Build().size());
}

}  // namespace
