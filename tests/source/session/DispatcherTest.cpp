// The zezu record dispatcher inside a running client: the steps every record takes, the types it
// ignores, the records it handles itself (avatar state and options, character state, team join, warp),
// the ping answered over a loopback server, function calls routed now, later or to an avatar, the
// effect records turned into delayed calls, and the records the game logic sends.
#include "engine/core/FunctionObject.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "source/App.h"
#include "source/avatar/AvatarPacketReceiver.h"
#include "source/avatar/NetAvatar.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/session/ServerCallQueue.h"
#include "source/session/SessionConstants.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/Tile.h"
#include "source/world/WorldCamera.h"
#include "tests/support/game/ConsoleLineText.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/SoundRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using testsupport::LoopbackGameServer;

// Names the dispatcher's tables register with handlers that change nothing a test looks at: a
// server's call reaches no other name, so the tests watch these.
constexpr const char* kWatchedLogicCall = "OnAchievementCompleted";
constexpr const char* kWatchedAvatarCall = "OnFlagMay2019";

class DispatcherTest : public testsupport::GameSessionTest {
protected:
    DispatcherTest() { StartClient(); }

    NetAvatar* AddAvatar(int32_t netID, const std::string& name)
    {
        auto avatar = std::make_unique<NetAvatar>();
        avatar->m_netID = netID;
        avatar->SetName(name);
        return GameLogic()->GetNetObjectManager()->AddObject(std::move(avatar));
    }

    static std::vector<uint8_t> CallImage(const VariantList& list)
    {
        std::vector<uint8_t> image;
        list.AppendImage(image);
        return image;
    }

    testsupport::SoundRecorder m_audio;
};

TEST_F(DispatcherTest, EveryRecordAnswersTheAwaitedActionAndIgnoredTypesChangeNothingElse)
{
    // A session its server let in, which hears the player's actions.
    SessionPlace& place = GameLogic()->GetSessionPlace();
    for (const SessionInput input : {SessionInput::kConnect, SessionInput::kServerFound, SessionInput::kLogonAccepted,
                                     SessionInput::kGameEntered, SessionInput::kShown})
        ASSERT_TRUE(place.Take(input)) << SessionInputName(input);
    GameLogic()->CreateWorld();
    NetAvatar* avatar = AddAvatar(3, "Ann");
    for (const int type : {2, 7, 10, 11, 21, 23, 24, 25, 26, 30, 43, 44, 46, 47, 200, 255}) {
        place.NoteActionSent(77);
        ASSERT_EQ(place.ActionWaitMs(100), 23u);
        ZezuUpdatePacket packet = MakeZezuPacket(static_cast<ZezuPacketType>(type));
        packet.netID = 3;
        packet.value = 12;
        packet.tileX = 2;
        packet.posX = 50.0f;
        DispatchRecord(packet);
        EXPECT_EQ(place.ActionWaitMs(100), 0u) << type;
        EXPECT_EQ(avatar->m_pos.x, 0.0f) << type;
        EXPECT_EQ(avatar->m_activityState, 0) << type;
        EXPECT_EQ(avatar->m_battleTeam, 255) << type;
    }
}

TEST_F(DispatcherTest, AvatarRecordsReachTheAvatarOfTheirNetID)
{
    // Before any world: the activity state is dropped.
    ZezuUpdatePacket activity = MakeZezuPacket(ZEZU_ACTIVITY_STATE);
    activity.netID = 2;
    activity.tileX = 6;
    NetAvatar* early = AddAvatar(2, "Ann");
    DispatchRecord(activity);
    EXPECT_EQ(early->m_activityState, 0);

    GameLogic()->CreateWorld();
    NetAvatar* local = AddAvatar(1, "Me");
    NetAvatar* other = AddAvatar(2, "Ann");
    GameLogic()->SetLocalPlayer(local);

    // Another player's avatar takes a state through its receiver; a position jump places it at once.
    other->AttachReceiver(std::make_unique<AvatarPacketReceiver>());
    ZezuUpdatePacket state = MakeZezuPacket(ZEZU_AVATAR_STATE);
    state.netID = 2;
    state.flags = AvatarStateFlags::kPositionJump;
    state.posX = 64.0f;
    DispatchRecord(state);
    EXPECT_EQ(other->m_pos.x, 64.0f);

    // The activity state inside a world.
    DispatchRecord(activity);
    EXPECT_EQ(other->m_activityState, 6);

    // Byte +3 - 128 is the extra punch range and byte +2 - 128 the extra build range, of the local player only.
    ZezuUpdatePacket character = MakeZezuPacket(ZEZU_CHARACTER_STATE);
    character.netID = 2;
    character.byte2 = 131;
    character.byte3 = 129;
    character.value = 0x40;
    DispatchRecord(character);
    EXPECT_EQ(other->m_stateFlags, 0x40u);
    EXPECT_EQ(GameLogic()->m_extraBuildRange, 0);
    character.netID = 1;
    DispatchRecord(character);
    EXPECT_EQ(GameLogic()->m_extraPunchRange, 1);
    EXPECT_EQ(GameLogic()->m_extraBuildRange, 3);
    EXPECT_EQ(GameLogic()->GetPunchRangePixels(), 96.0f);
    EXPECT_EQ(GameLogic()->GetBuildRangePixels(), 160.0f);

    // Options come in the first extra byte; a record without extra data changes nothing.
    ZezuUpdatePacket options = MakeZezuPacket(ZEZU_AVATAR_OPTIONS);
    options.netID = 2;
    DispatchRecord(options);
    EXPECT_EQ(other->m_abilityByte, 0);
    DispatchRecord(options, {0x05});
    EXPECT_EQ(other->m_abilityByte, 0x05);
    EXPECT_TRUE(other->m_bChargeJump);
    EXPECT_FALSE(other->m_bDashEnabled);
    EXPECT_TRUE(other->m_bLandingJump);
}

TEST_F(DispatcherTest, TeamJoinTextsNameTheTeam)
{
    NetAvatar* local = AddAvatar(1, "Me");
    AddAvatar(2, "Ann");
    GameLogic()->SetLocalPlayer(local);
    struct Case {
        int32_t netID;
        int32_t team;
        const char* text;
    };
    const Case cases[] = {
        {1, 4, "You joined the game!"},
        {2, 7, "Ann joined the game!"},
        {1, 0, "You joined the `4Red Rabbits``!"},
        {2, 3, "Ann joined the `#Purple Penguins``!"},
        {2, -1, "Ann joined the `bSpooky Skulls``!"},
    };
    for (const Case& c : cases) {
        ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_TEAM_JOIN);
        packet.netID = c.netID;
        packet.tileX = c.team;
        DispatchRecord(packet);
        ASSERT_FALSE(ConsoleLines().empty());
        EXPECT_EQ(ConsoleLines().back(), testsupport::SystemLine(c.text));
    }
    EXPECT_EQ(local->m_battleTeam, 0);
    EXPECT_EQ(local->m_battleFlag, 255);
    const size_t lines = ConsoleLines().size();
    ZezuUpdatePacket unknown = MakeZezuPacket(ZEZU_TEAM_JOIN);
    unknown.netID = -1;
    DispatchRecord(unknown);
    unknown.netID = 99;
    DispatchRecord(unknown);
    EXPECT_EQ(ConsoleLines().size(), lines);
}

TEST_F(DispatcherTest, WarpPlacesTheAvatarAndPlaysItsSound)
{
    GameLogic()->CreateWorld();
    NetAvatar* local = AddAvatar(1, "Me");
    GameLogic()->SetLocalPlayer(local);
    // The whole world is in view, so a warp anywhere is heard.
    WorldCamera* camera = GameLogic()->GetWorldCamera();
    camera->m_viewSize = {1000.0f, 1000.0f};
    camera->m_pos = {0.0f, 0.0f};
    std::vector<CL_Vec2<float>> positions;
    std::vector<uint32_t> freezes;
    local->GetFunctionComponent()->GetFunction("OnSetPos")->sig_function.connect(
        [&](VariantList* list) { positions.push_back(list->Get(0).GetVector2()); });
    local->GetFunctionComponent()->GetFunction("OnSetFreezeState")->sig_function.connect(
        [&](VariantList* list) { freezes.push_back(list->Get(0).GetUint32()); });
    std::vector<VariantList>& zooms = WatchCalls("OnZoomCamera");

    for (const int32_t sound : {0, 1, 2}) {
        ZezuUpdatePacket warp = MakeZezuPacket(ZEZU_AVATAR_WARP);
        warp.netID = 1;
        warp.posX = 500.0f;
        warp.posY = 500.0f;
        warp.value = sound;
        DispatchRecord(warp);
    }
    EXPECT_EQ(positions, std::vector<CL_Vec2<float>>(3, CL_Vec2<float>(500.0f, 500.0f)));
    EXPECT_EQ(freezes, std::vector<uint32_t>(3, 0));
    ASSERT_EQ(zooms.size(), 3u);
    EXPECT_EQ(zooms[0].Get(0).GetFloat(), 10000.0f);
    EXPECT_EQ(zooms[0].Get(1).GetUint32(), 1000u);
    ASSERT_EQ(m_audio.played.size(), 2u);
    EXPECT_NE(m_audio.played[0].find("audio/door_open.wav"), std::string::npos);
    EXPECT_NE(m_audio.played[1].find("audio/teleport.wav"), std::string::npos);
}

TEST_F(DispatcherTest, FunctionCallsRunNowLaterOrOnAnAvatar)
{
    std::vector<VariantList>& calls = WatchCalls(kWatchedLogicCall);
    VariantList list = VariantListFromThree(VariantFromString(kWatchedLogicCall), VariantFromInt32(-4),
                                            VariantFromString("two"));
    ZezuUpdatePacket call = MakeZezuPacket(ZEZU_CALL_FUNCTION);
    call.netID = -1;
    call.value = -1;
    DispatchRecord(call, CallImage(list));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Get(0).GetInt32(), -4);
    EXPECT_EQ(calls[0].Get(1).GetString(), "two");
    EXPECT_EQ(calls[0].Get(6).GetType(), static_cast<uint32_t>(kVariantUnset));

    // Delay 0: not at once, on the next queue update.
    call.value = 0;
    DispatchRecord(call, CallImage(list));
    EXPECT_EQ(calls.size(), 1u);
    Frame();
    EXPECT_EQ(calls.size(), 2u);

    // An avatar's call waits for the queue even with delay -1; an unknown net id drops it.
    NetAvatar* avatar = AddAvatar(5, "Ann");
    int avatarCalls = 0;
    avatar->GetFunctionComponent()->GetFunction(kWatchedAvatarCall)->sig_function.connect(
        [&](VariantList*) { ++avatarCalls; });
    const std::vector<uint8_t> avatarCall = CallImage(VariantListFromOne(VariantFromString(kWatchedAvatarCall)));
    call.netID = 5;
    call.value = -1;
    DispatchRecord(call, avatarCall);
    call.netID = 6;
    DispatchRecord(call, avatarCall);
    EXPECT_EQ(avatarCalls, 0);
    Frame();
    EXPECT_EQ(avatarCalls, 1);
    EXPECT_EQ(calls.size(), 2u);

    // A list with only the name, no list at all, and a name nobody registered.
    call.netID = -1;
    DispatchRecord(call, CallImage(VariantListFromOne(VariantFromString(kWatchedLogicCall))));
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].Get(0).GetType(), static_cast<uint32_t>(kVariantUnset));
    DispatchRecord(call);
    EXPECT_TRUE(Logged("Error reading function packet, ignoring"));
    DispatchRecord(call, CallImage(VariantListFromOne(VariantFromString("onAchievementCompleted"))));
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(DispatcherTest, EffectRecordsBecomeDelayedCalls)
{
    std::vector<VariantList>& particles = WatchCalls("OnParticleEffect");
    std::vector<VariantList>& items = WatchCalls("OnItemEffect");
    ZezuUpdatePacket effect = MakeZezuPacket(ZEZU_PARTICLE_EFFECT);
    effect.netID = 8;
    effect.speedY = 5.9f;
    effect.posX = 10.0f;
    effect.posY = 20.0f;
    effect.valueF2 = 1.5f;
    effect.speedX = 2.5f;
    effect.value = 0;
    for (const int32_t protocol : {43, 44}) {
        m_app->SetProtocolVersion(protocol);
        DispatchRecord(effect);
    }
    ZezuUpdatePacket item = MakeZezuPacket(ZEZU_ITEM_EFFECT);
    item.byte3 = 3;
    item.netID = 7;
    item.tileX = 112;
    item.tileY = 4;
    item.speedX = 1.0f;
    item.speedY = 2.0f;
    item.posY = 9.0f;
    item.targetNetID = 13;
    DispatchRecord(item);
    EXPECT_TRUE(particles.empty());
    Frame();
    ASSERT_EQ(particles.size(), 2u);
    EXPECT_EQ(particles[0].Get(0).GetUint32(), 8u);
    EXPECT_EQ(particles[1].Get(0).GetUint32(), 5u);
    EXPECT_EQ(particles[1].Get(1).GetVector2(), CL_Vec2<float>(10.0f, 20.0f));
    EXPECT_EQ(particles[1].Get(2).GetFloat(), 1.5f);
    EXPECT_EQ(particles[1].Get(3).GetFloat(), 2.5f);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Get(0).GetUint32(), 3u);
    EXPECT_EQ(items[0].Get(1).GetInt32(), 112);
    EXPECT_EQ(items[0].Get(2).GetInt32(), 4);
    EXPECT_EQ(items[0].Get(3).GetVector2(), CL_Vec2<float>(1.0f, 2.0f));
    EXPECT_EQ(items[0].Get(4).GetVector2(), CL_Vec2<float>(7.0f, 9.0f));
    EXPECT_EQ(items[0].Get(5).GetInt32(), 13);
}

// A server cannot make the client hold its calls for weeks or by the million: each kind of delayed
// call from a record is dropped, with a counted log line, past the delay bound or the count bound.
TEST_F(DispatcherTest, DelayedServerCallsAreBoundInDelayAndNumber)
{
    constexpr int32_t kMaxDelay = static_cast<int32_t>(ServerCallQueue::kMaxServerCallDelayMs);
    constexpr size_t kMaxWaiting = ServerCallQueue::kMaxQueuedServerCalls;
    AddAvatar(5, "Ann");
    struct Kind {
        const char* what;
        ZezuPacketType type;
        int32_t netID;
        // The function a call record names; none for an effect record.
        const char* function;
    };
    const Kind kinds[] = {
        {"a function call", ZEZU_CALL_FUNCTION, -1, kWatchedLogicCall},
        {"an avatar's function call", ZEZU_CALL_FUNCTION, 5, kWatchedAvatarCall},
        {"a particle effect", ZEZU_PARTICLE_EFFECT, 0, nullptr},
        {"a second-form particle effect", ZEZU_PARTICLE_EFFECT_V2, 0, nullptr},
        {"an item effect", ZEZU_ITEM_EFFECT, 0, nullptr},
    };
    MessageManager* queue = GetMessageManager();
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        ZezuUpdatePacket record = MakeZezuPacket(kind.type);
        record.netID = kind.netID;
        const auto dispatch = [&](int32_t delayMs) {
            record.value = delayMs;
            DispatchRecord(record, kind.function ? CallImage(VariantListFromOne(VariantFromString(kind.function)))
                                                 : std::vector<uint8_t>{});
        };
        const size_t before = queue->GetMessageCount();
        dispatch(kMaxDelay + 1);
        dispatch(INT32_MAX);
        EXPECT_EQ(queue->GetMessageCount(), before);
        dispatch(kMaxDelay);
        EXPECT_EQ(queue->GetMessageCount(), before + 1);
        queue->RemoveAllMessages();
    }
    EXPECT_TRUE(Logged("Dropped the server call OnAchievementCompleted: its delay of 600001 ms is above 600000 ms"));

    ZezuUpdatePacket effect = MakeZezuPacket(ZEZU_PARTICLE_EFFECT);
    effect.value = 1000;
    for (size_t i = 0; i < kMaxWaiting + 500; ++i)
        DispatchRecord(effect);
    EXPECT_EQ(queue->GetMessageCount(), kMaxWaiting);
    // One line for the flood, not one per dropped call; it counts the drops so far.
    EXPECT_TRUE(Logged("Dropped the server call OnParticleEffect: 2048 calls wait already (11 server calls dropped"));
    const std::string log = m_system.DebugOutput().Text();
    EXPECT_EQ(log.find("calls wait already", log.find("calls wait already") + 1), std::string::npos);
    // Delivered calls make room again.
    std::vector<VariantList>& particles = WatchCalls("OnParticleEffect");
    RunFor(1100);
    EXPECT_EQ(particles.size(), kMaxWaiting);
    const size_t after = queue->GetMessageCount();
    DispatchRecord(effect);
    EXPECT_EQ(queue->GetMessageCount(), after + 1);
}

class DispatcherSessionTest : public testsupport::GameSessionTest {};

TEST_F(DispatcherSessionTest, PingsAreAnsweredAndSentRecordsAreLaidOutByTheirBuilders)
{
    LoopbackGameServer server;
    StartClient(&server);
    ASSERT_TRUE(LogOnAt(server));
    auto avatar = std::make_unique<NetAvatar>();
    avatar->m_netID = 1;
    avatar->m_stateFlags = 0x1234;
    avatar->m_stateByte = 7;
    avatar->m_gravity = 4.0f;
    avatar->m_maxSpeed = 3.0f;
    GameLogic()->SetLocalPlayer(GameLogic()->GetNetObjectManager()->AddObject(std::move(avatar)));
    // A new avatar's render state asks the server for its animations first.
    ASSERT_TRUE(RunUntil([&] { return server.FindText("action|getDRAnimations") != nullptr; }));
    server.TakeReceived();

    server.SendPing(0xCAFE);
    ASSERT_TRUE(RunUntil([&] { return !server.GetReceived().empty(); }));
    const testsupport::ReceivedMessage& answer = server.GetReceived().front();
    ASSERT_EQ(answer.type, NET_MESSAGE_ZEZU_PACKET);
    ASSERT_EQ(answer.payload.size(), kZezuPacketSize);
    const ZezuUpdatePacket record = answer.Packet();
    EXPECT_EQ(record.packetType, ZEZU_PING_ANSWER);
    EXPECT_EQ(static_cast<uint32_t>(record.targetNetID), PingChallengeAnswer(0xCAFE));
    EXPECT_EQ(static_cast<uint32_t>(record.value), GetTick(GetTiming()));
    EXPECT_EQ(record.posX, 64.0f);
    EXPECT_EQ(record.posY, 64.0f);
    EXPECT_EQ(record.netID, 0x1234);
    EXPECT_EQ(record.byte2, 7);
    EXPECT_EQ(record.speedX, 4.0f);
    EXPECT_EQ(record.speedY, 3.0f);

    // A ping awaits its answer from the first one unanswered.
    server.TakeReceived();
    const SessionPlace& place = GameLogic()->GetSessionPlace();
    GameLogic()->SendPing();
    const uint32_t first = GetTick(GetTiming());
    EXPECT_EQ(place.ActionWaitMs(first), 0u);
    Frame();
    GameLogic()->SendPing();
    EXPECT_EQ(place.ActionWaitMs(first + 5000), 5000u);

    Tile tile;
    tile.m_x = 4;
    tile.m_y = 9;
    GameLogic()->SendItemActivateRequest(242);
    GameLogic()->SendTileActivateRequest(&tile);
    GameLogic()->SendTileStepReport(&tile, 3728);
    GameLogic()->SendTileStepReport(nullptr, 3728);
    GameLogic()->SendPveHitReport(11, 22);
    GameLogic()->SendWorldNpcAction(1, 2, 3, {1.0f, 2.0f}, {3.0f, 4.0f}, 40, 44, 48);
    GameLogic()->SendPetBattleAction(5, 44, 4, 8, 48, 20, 40);
    ASSERT_TRUE(RunUntil([&] { return server.GetReceived().size() == 8; }));
    std::vector<ZezuUpdatePacket> sent;
    for (const testsupport::ReceivedMessage& message : server.GetReceived()) {
        EXPECT_EQ(message.wire.size(), 61u);
        EXPECT_EQ(message.wire.back(), 0);
        sent.push_back(message.Packet());
    }
    EXPECT_EQ(sent[0].packetType, ZEZU_PING);
    EXPECT_EQ(sent[2].packetType, ZEZU_ITEM_ACTIVATE);
    EXPECT_EQ(sent[2].value, 242);
    EXPECT_EQ(sent[3].packetType, ZEZU_TILE_ACTIVATE);
    EXPECT_EQ(sent[3].tileX, 4);
    EXPECT_EQ(sent[3].tileY, 9);
    EXPECT_EQ(sent[4].packetType, ZEZU_TILE_STEP);
    EXPECT_EQ(sent[4].value, 3728);
    EXPECT_EQ(sent[5].packetType, ZEZU_PVE_HIT);
    EXPECT_EQ(sent[5].value, 11);
    EXPECT_EQ(sent[5].tileX, 22);
    EXPECT_EQ(sent[6].packetType, ZEZU_WORLD_NPC);
    EXPECT_EQ(sent[6].byte3, 1);
    EXPECT_EQ(sent[6].byte1, 3);
    EXPECT_EQ(sent[6].speedY, 4.0f);
    EXPECT_EQ(sent[6].tileY, 48);
    EXPECT_EQ(sent[7].packetType, ZEZU_PET_BATTLE);
    EXPECT_EQ(sent[7].tileX, 44);
    EXPECT_EQ(sent[7].netID, 4);
    EXPECT_EQ(sent[7].targetNetID, 8);
    EXPECT_EQ(sent[7].value, 20);
}

}  // namespace
