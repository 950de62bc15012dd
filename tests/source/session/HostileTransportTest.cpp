// What a lying server's sizes cost the session over the TCP fallback: oversize records and frames
// are refused (the stream dropped where its framing can no longer be trusted) and the session goes
// on, a big world arrives in a few frames, a flood of messages is handled over several frames, each
// within its budget, in order, with the ping behind it answered; and a server that sends the client
// elsewhere or asks it again and again to reconnect finds it logged on again.
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/util/LittleEndian.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/session/TcpFrameReader.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/TileExtra.h"
#include "source/world/World.h"
#include "source/world/WorldObjectMap.h"
#include "tests/support/game/HostileServerTest.h"
#include "tests/support/game/RecordBytes.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

using testsupport::LoopbackGameServer;
using testsupport::RecordBytes;
using testsupport::WorldBlobBuilder;

// A world whose signs carry `signBytes` bytes of text each, on `signs` tiles.
std::vector<uint8_t> WorldOfSigns(const std::string& name, int signs, size_t signBytes)
{
    WorldBlobBuilder blob(100, 60);
    blob.Name(name);
    for (int i = 0; i < signs; ++i)
        blob.TileWithExtra(i % 100, i / 100, testsupport::HostileServerTest::kSign,
                           RecordBytes().U8(kExtraSign).Str(std::string(signBytes, static_cast<char>('a' + i % 26))).I32(-1));
    return blob.Build();
}

// The head of a record that announces `extraLength` bytes of extra data, and nothing after it.
std::vector<uint8_t> RecordHeadAnnouncing(uint32_t extraLength)
{
    std::vector<uint8_t> head(kMessageTypeSize + kZezuPacketSize, 0);
    WriteU32LE(head.data(), NET_MESSAGE_ZEZU_PACKET);
    WriteU32LE(head.data() + kMessageTypeSize + offsetof(ZezuUpdatePacket, flags), kZezuFlagExtraData);
    WriteU32LE(head.data() + kMessageTypeSize + offsetof(ZezuUpdatePacket, extraDataLength), extraLength);
    return head;
}

class HostileTransportTest : public testsupport::HostileServerTest {};

TEST_F(HostileTransportTest, OversizeInputsAreRefusedAndTheSessionGoesOn)
{
    struct Case {
        const char* what;
        void (*send)(LoopbackGameServer& server);
        const char* refusal;
        // The framing can no longer be trusted: the stream goes and the client logs on again.
        bool dropsTheStream;
    };
    const Case cases[] = {
        {"a world of 22 MB", [](LoopbackGameServer& server) { server.SendWorld(WorldOfSigns("HUGE", 340, 65000)); },
         "A world record of 22", false},
        {"a world of 100,001 dropped objects",
         [](LoopbackGameServer& server) {
             WorldBlobBuilder blob(10, 10);
             blob.Name("CLUTTER");
             for (uint32_t i = 0; i <= kObjectRefuseCount; ++i)
                 blob.AddObject({kBlock, 40.0f, 40.0f, 1, 0, i + 1});
             server.SendWorld(blob.Build());
         },
         "PERFNOTE: World is trying to load 100001 objects.  Rejecting load", false},
        {"a frame longer than the bound without an end",
         [](LoopbackGameServer& server) {
             std::vector<uint8_t> text(kMessageTypeSize, 0);
             WriteU32LE(text.data(), NET_MESSAGE_GAME_TEXT);
             text.resize(TcpFrameReader::kDefaultMaxPending + 1, 'x');
             server.SendTcpBytes(text);
         },
         "TCP message beyond", true},
        {"a record announcing 2 GB of extra data",
         [](LoopbackGameServer& server) { server.SendTcpBytes(RecordHeadAnnouncing(0x80000000u)); },
         "TCP message beyond", true},
    };
    EnterWorld();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.send(m_server);
        if (c.dropsTheStream) {
            EXPECT_TRUE(LogsOnAgainAndAnswersPing());
        } else {
            EXPECT_TRUE(AnswersPing());
            ASSERT_NE(GameLogic()->GetWorld(), nullptr);
            EXPECT_EQ(GameLogic()->GetWorld()->GetObjectMap().GetObjectCount(), 0u);
        }
        EXPECT_TRUE(Logged(c.refusal));
    }
}

TEST_F(HostileTransportTest, DroppedObjectsBeyondTheBoundAreRefused)
{
    EnterWorld();
    ZezuUpdatePacket add = MakeZezuPacket(ZEZU_OBJECT_CHANGE);
    add.netID = -1;
    add.value = kBlock;
    add.posX = 40.0f;
    add.posY = 40.0f;
    add.valueF = 1.0f;
    for (uint32_t i = 0; i < kObjectRefuseCount + 10; ++i)
        m_server.SendPacket(add);
    ASSERT_TRUE(AnswersPing());
    EXPECT_EQ(GameLogic()->GetWorld()->GetObjectMap().GetObjectCount(), kObjectRefuseCount);
    // One line says so, however many were refused.
    EXPECT_EQ(CountLogged("Dropped object refused: the world holds 100000 already"), 1u);
}

TEST_F(HostileTransportTest, ABigWorldArrivesInAFewFramesAndIsNotedOnce)
{
    EnterWorld();
    // About 6 MB: a frame reading 64 KiB would take ninety frames.
    const std::vector<uint8_t> blob = WorldOfSigns("BIG", 6000, 1000);
    ASSERT_GT(blob.size(), 90 * ENetClient::kTcpReadLimit);
    m_server.SendWorld(blob);
    EXPECT_TRUE(RunUntil([&] { return GameLogic()->GetWorld()->GetName() == "BIG"; }, 10));
    EXPECT_TRUE(AnswersPing());
    EXPECT_EQ(CountLogged("Weird gigantic packet!"), 1u);
}

TEST_F(HostileTransportTest, AFloodIsHandledInOrderWithinEachFramesBudget)
{
    EnterWorld();
    std::vector<int32_t> seen;
    // A call the dispatcher knows and whose handler does nothing, watched here.
    GameLogic()->GetFunction("OnAchievementProgress")->sig_function.connect([&](VariantList* list) {
        seen.push_back(list->Get(0).GetInt32());
    });
    constexpr int32_t kFlood = 3 * static_cast<int32_t>(ENetClient::kMessagesPerFrame) + 100;
    for (int32_t i = 0; i < kFlood; ++i)
        m_server.SendCall(VariantListFromTwo(VariantFromString("OnAchievementProgress"), VariantFromInt32(i)));
    size_t mostInAFrame = 0;
    ASSERT_TRUE(RunUntil([&] {
        const size_t before = seen.size();
        Frame();
        mostInAFrame = std::max(mostInAFrame, seen.size() - before);
        return seen.size() == static_cast<size_t>(kFlood);
    }));
    EXPECT_LE(mostInAFrame, ENetClient::kMessagesPerFrame);
    EXPECT_GT(mostInAFrame, 0u);
    for (int32_t i = 0; i < kFlood; ++i)
        ASSERT_EQ(seen[static_cast<size_t>(i)], i);
    EXPECT_TRUE(AnswersPing());
}

TEST_F(HostileTransportTest, ARedirectOrReconnectsInARowEndInANewLogon)
{
    struct Case {
        const char* what;
        void (*send)(LoopbackGameServer& server);
    };
    const Case cases[] = {
        {"a redirect to the same server",
         [](LoopbackGameServer& server) {
             VariantList redirect;
             redirect.Get(0).SetString("OnRedirectServer");
             redirect.Get(1).SetString("127.0.0.1");
             redirect.Get(2).SetInt32(server.GetPort());
             server.SendCall(redirect);
         }},
        {"fifty reconnects in a row",
         [](LoopbackGameServer& server) {
             for (int i = 0; i < 50; ++i)
                 server.SendCall(VariantListFromOne(VariantFromString("OnReconnect")));
         }},
    };
    EnterWorld();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.send(m_server);
        EXPECT_TRUE(LogsOnAgainAndAnswersPing());
        EXPECT_EQ(Connection()->GetState(), ENetClient::kConnected);
    }
}

}  // namespace
