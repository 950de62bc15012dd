// Avatars in a session against the loopback game server: the server spawns the local player and
// another player, the local player's state packets reach the server byte for byte, the other
// player follows the packets the server relays (and shrugs off hostile ones), a removal takes it
// away, and the application's arcade input walks the local player.
#include "avatar/AvatarRenderObject.h"
#include "avatar/AvatarRenderObjectRegistry.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "avatar/NetControllerLocal.h"
#include "avatar/NetObjectManager.h"
#include "avatar/RaceTimerText.h"
#include "avatar/TileUnderAvatarLabel.h"
#include "engine/core/BaseApp.h"
#include "engine/core/GameTimer.h"
#include "engine/core/VariantList.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "items/PlayerItems.h"
#include "App.h"
#include "session/GameLogicComponent.h"
#include "session/NetMessage.h"
#include "session/SessionConstants.h"
#include "session/ZezuUpdatePacket.h"
#include "source/particles/BurstCatalogue.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleV2.h"
#include "world/RobotShotList.h"
#include "world/TextManager.h"
#include "world/World.h"
#include "world/WorldObjectMap.h"
#include "world/Tile.h"
#include "world/TileExtra.h"
#include "world/WorldTileMap.h"
#include "world/WorldRenderer.h"
#include "source/backgrounds/Background_Mascot.h"
#include "tests/support/avatar/LabCounts.h"
#include "tests/support/game/CountdownText.h"
#include "tests/support/game/ShownFigures.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/RecordBytes.h"
#include "tests/support/game/ScreenSizeForTest.h"
#include "tests/support/game/SoundRecorder.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kBlock = 2;
constexpr int32_t kWidth = 20;
constexpr int32_t kHeight = 10;
// The ground row: its top is at 256.
constexpr int32_t kGround = 8;
constexpr int32_t kLocalNetID = 1;
constexpr int32_t kOtherNetID = 2;
constexpr int32_t kSessionSeed = 4;
constexpr int32_t kSessionFist = 18;
constexpr int32_t kSessionGems = 112;
constexpr int32_t kSessionWorldLock = 242;
constexpr int32_t kSessionMascotSettings = 6280;
// A hand item whose punch effect 116 throws a block.
constexpr int32_t kSessionThrowingHand = 8022;
// A hand item whose punches at tiles throw its own particles (effect 74) where the owner has the
// server's tile-punch effect.
constexpr int32_t kTilePunchHand = 1710;
constexpr int32_t kChargeWeapon = 5480;
constexpr int32_t kFist = 18;
constexpr int32_t kSessionBow = 11438;

std::string SpawnText(int32_t netID, const std::string& name, int32_t x, int32_t y, bool local)
{
    std::string text = "spawn|avatar\nnetID|" + std::to_string(netID) + "\nuserID|" + std::to_string(40 + netID) +
                       "\nname|" + name + "\ninvis|0\nmstate|0\nsmstate|0\ncolrect|0|0|20|30\nposXY|" +
                       std::to_string(x) + "|" + std::to_string(y) + "\n";
    return local ? text + "type|local\n" : text;
}

class NetAvatarSessionTest : public testsupport::GameSessionTest {
protected:
    NetAvatarSessionTest() { EXPECT_TRUE(SessionItems().LoadInto(*GetItemInfoManager())); }

    static testsupport::ItemsDatBuilder SessionItems()
    {
        testsupport::ItemsDatBuilder items;
        items.Place(0, 0).collisionType = 0;
        items.Place(kBlock, 17);
        items.Place(kSessionSeed, 19).collisionType = 0;
        items.Place(kSessionFist, 0).collisionType = 0;
        items.Place(kSessionGems, 0).collisionType = 0;
        items.Place(kSessionWorldLock, 3);
        items.Place(kSessionMascotSettings, 0).collisionType = 0;
        items.Place(kSessionThrowingHand, 20).collisionType = 0;
        items.Place(kSessionBow, 20).bodyPart = kSlotHand;
        return items;
    }
    ~NetAvatarSessionTest() override { testsupport::ClearItemDatabase(); }

    // The world "AVATARS" with its ground row and the dropped objects.
    static testsupport::WorldBlobBuilder GroundedWorld(
        const std::vector<testsupport::WorldBlobBuilder::ObjectRecord>& objects = {})
    {
        testsupport::WorldBlobBuilder blob(kWidth, kHeight);
        blob.Name("AVATARS");
        for (int32_t x = 0; x < kWidth; ++x)
            blob.Tile(x, kGround).foreground = kBlock;
        for (const auto& object : objects)
            blob.AddObject(object);
        return blob;
    }

    void EnterWorld(const std::vector<testsupport::WorldBlobBuilder::ObjectRecord>& objects = {})
    {
        EnterBuiltWorld(GroundedWorld(objects));
    }

    // `serverClockMs`: the server's clock the world record carries.
    void EnterBuiltWorld(const testsupport::WorldBlobBuilder& blob, int32_t serverClockMs = 0)
    {
        StartClient(&m_server);
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
        m_server.SendLogonAccept("proto=150");
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|enter_game") != nullptr; }));
        m_server.SendWorld(blob.Build(), 0, serverClockMs);
        ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetWorld() != nullptr; }));
    }

    void Spawn(const std::string& text)
    {
        VariantList call;
        call.Get(0).SetString("OnSpawn");
        call.Get(1).SetString(text);
        m_server.SendCall(call);
    }

    NetAvatar* Avatar(int32_t netID) { return GameLogic()->GetNetObjectManager()->GetObjectByNetID(netID); }

    // The server calls the function `name` with `args` on the avatar of `netID`.
    void SendNamedCall(int32_t netID, const char* name, std::initializer_list<Variant> args)
    {
        VariantList list;
        list.Get(0).SetString(name);
        int index = 1;
        for (const Variant& arg : args)
            list.Get(index++) = arg;
        m_server.SendCall(list, netID);
    }

    // A tile record as the server's message carries it, byte for byte: `type`, the acting avatar's
    // net id, the value at +8, the item and the tile.
    static std::vector<uint8_t> TileRecordMessage(uint8_t type, int32_t netID, int32_t plus8, int32_t item,
                                                  int32_t tileX, int32_t tileY)
    {
        return testsupport::RecordBytes()
            .U32(NET_MESSAGE_ZEZU_PACKET)
            .U8(type).U8(0).U8(0).U8(0)
            .I32(netID).I32(plus8).U32(0)
            .F32(0.0f).I32(item)
            .F32(0.0f).F32(0.0f).F32(0.0f).F32(0.0f).F32(0.0f)
            .I32(tileX).I32(tileY).U32(0)
            .Get();
    }

    // The world's legacy particles of `type`.
    int Legacy(int32_t type)
    {
        return testsupport::CountLegacyParticles(*GameLogic()->GetWorldRenderer()->GetParticleManager(), type);
    }
    // Whether `file` (as the game folder resolves it) was played.
    static bool Played(const testsupport::SoundRecorder& sounds, const std::string& file)
    {
        return std::any_of(sounds.played.begin(), sounds.played.end(),
                           [&](const std::string& played) { return played.ends_with(file); });
    }
    // The records of `type` the client sent.
    std::vector<ZezuUpdatePacket> SentRecords(ZezuPacketType type) const
    {
        std::vector<ZezuUpdatePacket> records;
        for (const testsupport::ReceivedMessage& message : m_server.GetReceived()) {
            if (message.type == NET_MESSAGE_ZEZU_PACKET && message.payload.size() >= kZezuPacketSize &&
                message.payload[0] == type)
                records.push_back(message.Packet());
        }
        return records;
    }
    std::vector<ZezuUpdatePacket> SentStates() const { return SentRecords(ZEZU_AVATAR_STATE); }

    // The server dresses the avatar `netID` with `hand` in the hand slot and nothing else.
    void WearInHand(int32_t netID, int32_t hand)
    {
        SendNamedCall(netID, "OnSetClothing",
                      {VariantFromVector3({0, 0, 0}), VariantFromVector3({0, 0, static_cast<float>(hand)}),
                       VariantFromVector3({0, 0, 0}), VariantFromUint32(0xFFFFFFFF), VariantFromVector3({0, 0, 0})});
    }
    // The server's character state of the avatar `netID` with the punch effect `punchEffect`.
    void SendPunchEffect(int32_t netID, uint8_t punchEffect)
    {
        ZezuUpdatePacket state = MakeZezuPacket(ZEZU_CHARACTER_STATE);
        state.netID = netID;
        state.byte1 = punchEffect;
        state.speedY = 1000.0f;
        state.speedX = 250.0f;
        state.posX = 1200.0f;
        state.posY = 250.0f;
        state.valueF = 150.0f;
        m_server.SendPacket(state);
    }
    // The state the server relays for another player standing at (x, y): `flags` at the tile (tileX, tileY).
    void RelayState(int32_t netID, float x, float y, uint32_t flags, int32_t tileX = -1, int32_t tileY = -1)
    {
        ZezuUpdatePacket state = MakeZezuPacket(ZEZU_AVATAR_STATE);
        state.netID = netID;
        state.posX = x;
        state.posY = y;
        state.flags = AvatarStateFlags::kOnGround | flags;
        state.tileX = tileX;
        state.tileY = tileY;
        m_server.SendPacket(state);
    }
    // The server's inventory record with one of each of `items`.
    void GiveInventory(std::initializer_list<int32_t> items)
    {
        testsupport::RecordBytes record;
        record.U8(1).U32(16).U8(static_cast<uint8_t>(items.size()));
        for (const int32_t id : items)
            record.U16(static_cast<uint32_t>(id)).U8(1).U8(0);
        m_server.SendPacket(MakeZezuPacket(ZEZU_INVENTORY), record.Get());
    }
    // The world's active emitters of `type`.
    int ActiveEmitters(int32_t type)
    {
        ParticleManager* particles = GameLogic()->GetWorldRenderer()->GetParticleManager();
        int count = 0;
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            const ParticleEmitter* emitter = particles->GetEmitter(slot);
            count += emitter && emitter->m_bActive && emitter->m_vars.m_effectType == type ? 1 : 0;
        }
        return count;
    }
    // The arcade input components, on-screen buttons and gamepads fire (key id, pressed).
    void Arcade(int32_t key, bool pressed)
    {
        VariantList event = VariantListFromTwo(VariantFromUint32(static_cast<uint32_t>(key)),
                                               VariantFromUint32(pressed ? 1 : 0));
        m_app->VirtualKeySignal(&event);
    }
    std::vector<ZezuUpdatePacket> SentCollects() const { return SentRecords(ZEZU_OBJECT_COLLECT); }

    testsupport::LoopbackGameServer m_server;
};

// The local player standing on a dropped object asks the server for it once, byte for byte, and
// reports the pick-up in its next state; an object its full backpack cannot take stays asked for
// nothing and says so on its tile.
TEST_F(NetAvatarSessionTest, TouchedObjectsAreAskedForOnceAndAFullBackpackSaysSo)
{
    testsupport::ScreenSizeForTest screen(800, 600);
    testsupport::SoundRecorder sounds;
    EnterWorld({{kSessionGems, 104, 238, 5, 0, 7}, {kBlock, 300, 238, 1, 0, 8}});
    m_app->GetVar("sfx_vol")->SetFloat(1.0f);
    Spawn(SpawnText(kLocalNetID, "Me", 100, 226, true));
    ASSERT_TRUE(RunUntil([&] { return !SentCollects().empty(); }));
    RunFor(500);
    const std::vector<ZezuUpdatePacket> collects = SentCollects();
    ASSERT_EQ(collects.size(), 1u) << "one request per object";
    const ZezuUpdatePacket& request = collects[0];
    const uint32_t gemsID = GameLogic()->GetWorld()->GetObjectMap().GetObjects().front().objectID;
    const std::vector<uint8_t> expected = testsupport::RecordBytes()
                                              .U8(ZEZU_OBJECT_COLLECT).U8(0).U8(0).U8(0)
                                              .I32(0).I32(0).U32(0)
                                              .F32(0.0f).I32(static_cast<int32_t>(gemsID))
                                              .F32(request.posX).F32(request.posY)
                                              .F32(0.0f).F32(0.0f)
                                              .F32(0.0f).U32(PickupCheckValue(request.posX, request.posY)).I32(0).U32(0)
                                              .Get();
    EXPECT_EQ(std::memcmp(&request, expected.data(), kZezuPacketSize), 0);
    EXPECT_EQ(request.posX, 100.0f);
    EXPECT_TRUE(Played(sounds, "audio/object_collect.wav"));
    const std::vector<ZezuUpdatePacket> states = SentStates();
    EXPECT_TRUE(std::any_of(states.begin(), states.end(), [](const ZezuUpdatePacket& state) {
        return (state.flags & AvatarStateFlags::kCollected) != 0;
    }));

    // The block finds no room in an inventory of no slots.
    const size_t bubbles = GameLogic()->GetTextManager()->GetBubbles().size();
    GameLogic()->GetLocalPlayer()->m_pos.x = 296.0f;
    RunFor(300);
    EXPECT_EQ(SentCollects().size(), 1u);
    EXPECT_EQ(GameLogic()->GetTextManager()->GetBubbles().size(), bubbles + 1);
}

TEST_F(NetAvatarSessionTest, SpawnedAvatarsMoveAndReportTheirStateOverTheConnection)
{
    EnterWorld();
    Spawn(SpawnText(kLocalNetID, "Me", 100, 100, true));
    Spawn(SpawnText(kOtherNetID, "Ann", 300, 226, false));
    ASSERT_TRUE(RunUntil([&] { return Avatar(kOtherNetID) != nullptr && GameLogic()->GetLocalPlayer() != nullptr; }));
    NetAvatar* local = GameLogic()->GetLocalPlayer();
    NetAvatar* other = Avatar(kOtherNetID);
    EXPECT_EQ(local->m_netID, kLocalNetID);
    EXPECT_TRUE(local->IsLocal());
    EXPECT_FALSE(other->IsLocal());
    EXPECT_EQ(other->GetRect(), CL_Rect<float>(300, 226, 320, 256));
    EXPECT_EQ(other->m_country, "us");
    EXPECT_EQ(other->m_battleTeam, 255);

    // The local player falls onto the ground; its first packet jumps the position, and once it
    // rests the server gets the resting state byte for byte.
    ASSERT_TRUE(RunUntil([&] {
        const std::vector<ZezuUpdatePacket> states = SentStates();
        return !states.empty() && states.back().posY == 226.0f;
    }));
    const std::vector<ZezuUpdatePacket> states = SentStates();
    EXPECT_NE(states.front().flags & AvatarStateFlags::kPositionJump, 0u);
    const std::vector<uint8_t> expected = testsupport::RecordBytes()
                                              .U8(ZEZU_AVATAR_STATE).U8(0).U8(0).U8(0)
                                              .I32(0).I32(0)
                                              .U32(AvatarStateFlags::kOnGround)
                                              .F32(0.0f).I32(0)
                                              .F32(100.0f).F32(226.0f)
                                              .F32(0.0f).F32(0.0f)
                                              .F32(0.0f).I32(-1).I32(-1).U32(0)
                                              .Get();
    const ZezuUpdatePacket& resting = states.back();
    ASSERT_EQ(expected.size(), kZezuPacketSize);
    EXPECT_EQ(std::memcmp(&resting, expected.data(), kZezuPacketSize), 0);

    // The other player walks where the server's relayed packets say, at once for a jump.
    ZezuUpdatePacket walk = MakeZezuPacket(ZEZU_AVATAR_STATE);
    walk.netID = kOtherNetID;
    walk.posX = 340.0f;
    walk.posY = 226.0f;
    walk.flags = AvatarStateFlags::kOnGround | AvatarStateFlags::kFacingLeft;
    walk.tileX = -1;
    walk.tileY = -1;
    m_server.SendPacket(walk);
    ASSERT_TRUE(RunUntil([&] { return other->m_pos.x == 340.0f; }));
    EXPECT_TRUE(other->m_bFacingLeft);

    ZezuUpdatePacket hostile = walk;
    hostile.posX = std::numeric_limits<float>::quiet_NaN();
    hostile.flags |= AvatarStateFlags::kPositionJump;
    m_server.SendPacket(hostile);
    RunFor(300);
    EXPECT_EQ(other->m_pos.x, 340.0f);
    EXPECT_TRUE(Logged("Refused an avatar state packet with a position or speed that is not a number (net id 2)"));

    // A record cut short never reaches the avatar.
    ZezuUpdatePacket far = walk;
    far.posX = 500.0f;
    far.flags |= AvatarStateFlags::kPositionJump;
    std::vector<uint8_t> cut = {NET_MESSAGE_ZEZU_PACKET, 0, 0, 0};
    const auto* bytes = reinterpret_cast<const uint8_t*>(&far);
    cut.insert(cut.end(), bytes, bytes + 30);
    m_server.SendMessage(cut);
    RunFor(300);
    EXPECT_EQ(other->m_pos.x, 340.0f);

    // A removal takes the other player away at the next update.
    VariantList removal;
    removal.Get(0).SetString("OnRemove");
    removal.Get(1).SetString("netID|2\n");
    m_server.SendCall(removal);
    ASSERT_TRUE(RunUntil([&] { return Avatar(kOtherNetID) == nullptr; }));
    EXPECT_EQ(GameLogic()->GetLocalPlayer(), local);

    // An avatar that goes while the emitter of its punch runs stops that emitter of the world's.
    ParticleManager* particles = GameLogic()->GetWorldRenderer()->GetParticleManager();
    auto punching = std::make_unique<NetAvatar>();
    AvatarRenderData& look = punching->m_renderData;
    look.m_punchEmitterSlot =
        particles->StartOwnedEmitter(52, {100.0f, 100.0f}, 0.0f, false, look.GetOwnEmitterOwner());
    ParticleEmitter* punchEmitter = particles->GetEmitter(look.m_punchEmitterSlot);
    ASSERT_TRUE(punchEmitter && punchEmitter->m_bActive);
    punching.reset();
    EXPECT_FALSE(punchEmitter->m_bActive);
}

// What the local player wears and where an object lies decide whether it is asked for at all; an
// object asked for keeps its request time and is not asked for again. The objects lie away from the
// player, which does not touch them on its own.
TEST_F(NetAvatarSessionTest, WornItemsAndSolidTilesKeepTouchedObjectsFromBeingAskedFor)
{
    EnterWorld();
    Spawn(SpawnText(kLocalNetID, "Me", 100, 226, true));
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetLocalPlayer() != nullptr; }));
    NetAvatar* local = GameLogic()->GetLocalPlayer();
    struct PickupCase {
        const char* what;
        int32_t item;
        CL_Vec2<float> at;
        uint16_t face, pants, hand;
        int32_t compassItem;
        bool asked;
    };
    const PickupCase cases[] = {
        {"plain", kSessionGems, {304, 238}, 0, 0, 0, 0, true},
        {"a face that takes nothing", kSessionGems, {304, 238}, 4260, 0, 0, 0, false},
        {"over the solid ground", kSessionGems, {304, 262}, 0, 0, 0, 0, false},
        {"gems-only pants, a block", kBlock, {304, 238}, 0, 7138, 0, 0, false},
        {"gems-only pants, gems", kSessionGems, {304, 238}, 0, 7138, 0, 0, true},
        {"compass hand, another item", kBlock, {304, 238}, 0, 0, 8304, kSessionSeed, false},
        {"compass hand, the tracked item", kSessionSeed, {304, 238}, 0, 0, 8304, kSessionSeed, true},
        {"compass hand, tracking nothing", kBlock, {304, 238}, 0, 0, 8304, 0, true},
    };
    WorldObjectMap& objects = GameLogic()->GetWorld()->GetObjectMap();
    for (const PickupCase& c : cases) {
        local->m_clothes[kSlotFace] = c.face;
        local->m_clothes[kSlotPants] = c.pants;
        local->m_clothes[kSlotHand] = c.hand;
        GameLogic()->m_compassItemID = c.compassItem;
        WorldObject* object = objects.AddObject(static_cast<uint16_t>(c.item), c.at.x, c.at.y, 1, 0);
        GameLogic()->OnObjectTouched(*object);
        EXPECT_EQ(object->pickupTime != 0, c.asked) << c.what;
    }
    WorldObject* asked = objects.AddObject(kSessionGems, 304, 238, 1, 0);
    local->m_clothes = {};
    GameLogic()->OnObjectTouched(*asked);
    GameLogic()->OnObjectTouched(*asked);
    RunFor(100);
    EXPECT_EQ(SentCollects().size(), 3u) << "the plain gems, the pants' gems and these, once";
}

// The client flag that quiets the players' texts leaves a fish tank's label empty, as it does a sign's.
TEST_F(NetAvatarSessionTest, QuietTextsLeaveTheFishTankLabelEmpty)
{
    EnterWorld();
    Spawn(SpawnText(kLocalNetID, "Me", 100, 226, true));
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetLocalPlayer() != nullptr; }));
    Tile* tank = GameLogic()->GetTileMap()->GetTile(2, 2);
    tank->SetForegroundRaw(3810);
    tank->m_extra = std::make_unique<TileExtra>();
    tank->m_extra->m_value = kBlock;
    for (const bool quiet : {false, true}) {
        m_app->SetClientFlag(4, quiet);
        const std::optional<TileUnderAvatarLabel> label = ComposeTileUnderAvatarLabel(*GameLogic()->GetLocalPlayer(), *tank);
        ASSERT_TRUE(label.has_value()) << "the case applies either way";
        EXPECT_EQ(label->text.empty(), quiet) << label->text;
    }
}

TEST_F(NetAvatarSessionTest, ArcadeInputOfTheApplicationWalksTheLocalPlayer)
{
    EnterWorld();
    Spawn(SpawnText(kLocalNetID, "Me", 100, 226, true));
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetLocalPlayer() != nullptr; }));
    NetAvatar* local = GameLogic()->GetLocalPlayer();
    RunFor(100);
    const float start = local->m_pos.x;

    // The arcade input components, on-screen buttons and gamepads fire (key id, pressed).
    auto arcade = [this](uint32_t key, bool pressed) {
        VariantList event = VariantListFromTwo(VariantFromUint32(key), VariantFromUint32(pressed ? 1 : 0));
        m_app->VirtualKeySignal(&event);
    };
    arcade(kVirtualKeyLeft, true);
    RunFor(500);
    arcade(kVirtualKeyLeft, false);
    EXPECT_LT(local->m_pos.x, start - 40.0f);
    EXPECT_TRUE(local->m_bFacingLeft);
    RunFor(500);
    const float stopped = local->m_pos.x;
    RunFor(200);
    EXPECT_EQ(local->m_pos.x, stopped) << "released, friction stops it";
}

// A robot's harmful shot that the local player's movement runs into kills the player, who asks the
// server for its respawn; a harmless one does not.
TEST_F(NetAvatarSessionTest, ARobotsHarmfulShotKillsTheLocalPlayerItHits)
{
    EnterWorld();
    Spawn(SpawnText(kLocalNetID, "Me", 100, 226, true));
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetLocalPlayer() != nullptr; }));
    NetAvatar* local = GameLogic()->GetLocalPlayer();
    RunFor(100);
    const auto respawnAsked = [&] { return m_server.FindText("action|respawn_spike") != nullptr; };
    RobotShotList* shots = GameLogic()->GetWorldRenderer()->GetRobotShots();
    for (const int32_t harmful : {0, 1}) {
        RobotShot shot;
        shot.muzzle = local->GetRect().GetCenter();
        shot.lifetime = 100000;
        shot.harmful = harmful;
        shots->Fire(shot);
        RunFor(200);
        EXPECT_EQ(respawnAsked(), harmful == 1) << harmful;
    }
}

// A running dash leaves its trail, owned by the dashing avatar at its size, and its dust in the
// world's particles.
TEST_F(NetAvatarSessionTest, DashStartsItsTrailAndDustInTheWorld)
{
    EnterWorld();
    Spawn(SpawnText(kLocalNetID, "Me", 100, 226, true));
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetLocalPlayer() != nullptr; }));
    NetAvatar* local = GameLogic()->GetLocalPlayer();
    local->m_renderData.m_scale = {1.5f, 1.5f};
    local->m_dashStartTick = GetTick(TIMER_GAME);
    local->UpdateDash();

    ParticleManager* particles = GameLogic()->GetWorldRenderer()->GetParticleManager();
    const ParticleEmitter* trail = nullptr;
    const ParticleEmitter* dust = nullptr;
    for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
        const ParticleEmitter* emitter = particles->GetEmitter(slot);
        if (emitter && emitter->m_bActive && emitter->m_vars.m_effectType == 477)
            trail = emitter;
        if (emitter && emitter->m_bActive && emitter->m_vars.m_effectType == 456)
            dust = emitter;
    }
    ASSERT_NE(trail, nullptr);
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ(trail->m_vars.m_ownerNetID, kLocalNetID);
    EXPECT_EQ(trail->m_vars.m_scale, (CL_Vec2<float>{1.5f, 1.5f}));
    EXPECT_EQ(local->m_speedX, 700.0f);
}

// The server's named calls reach the avatar they address: the local player's look and role are
// kept as the application's settings and its inventory wears the new clothes, the other player's
// name and emote change, and a call for a net id nobody has is dropped.
TEST_F(NetAvatarSessionTest, ServerCallsChangeTheAddressedAvatarsLookNameRoleAndEmote)
{
    EnterWorld();
    Spawn(SpawnText(kLocalNetID, "Me", 100, 226, true));
    Spawn(SpawnText(kOtherNetID, "Ann", 300, 226, false));
    ASSERT_TRUE(RunUntil([&] { return Avatar(kOtherNetID) != nullptr && GameLogic()->GetLocalPlayer() != nullptr; }));
    NetAvatar* local = GameLogic()->GetLocalPlayer();
    NetAvatar* other = Avatar(kOtherNetID);
    SendNamedCall(kLocalNetID, "OnSetClothing",
         {VariantFromVector3({0, kBlock, 0}), VariantFromVector3({0, 0, 0}), VariantFromVector3({0, 0, 0}),
          VariantFromUint32(0x8899AAFF), VariantFromVector3({0, 0, 0})});
    SendNamedCall(kLocalNetID, "OnSetRoleSkinsAndIcons",
                  {VariantFromUint32(3), VariantFromUint32(2), VariantFromInt32(0)});
    SendNamedCall(kOtherNetID, "OnNameChanged", {VariantFromString("Ann of Legend``")});
    SendNamedCall(kOtherNetID, "OnAction", {VariantFromString("/sleep")});
    SendNamedCall(99, "OnNameChanged", {VariantFromString("Nobody")});
    ASSERT_TRUE(RunUntil([&] { return other->m_renderData.m_animState == 9; }));

    EXPECT_EQ(local->GetWornClothes()[1], kBlock);
    EXPECT_EQ(static_cast<uint32_t>(local->m_avatarData.GetSkinColor()), 0x8899AAFFu);
    EXPECT_EQ(m_app->GetVar("skinColor")->GetUint32(), 0x8899AAFFu);
    EXPECT_EQ(local->m_avatarData.GetRoleSkin(), 3u);
    EXPECT_EQ(local->m_roleIcon, 2u);
    EXPECT_EQ(m_app->GetVar("roleSkin")->GetUint32(), 3u);
    EXPECT_EQ(m_app->GetVar("roleIcon")->GetUint32(), 2u);
    EXPECT_EQ(other->GetName(), "Ann of Legend``");
    EXPECT_EQ(other->m_country, "lg");
    EXPECT_EQ(local->GetName(), "Me");
}

// The server's records of a player's strikes show at the tile through that player's render state:
// with face 8816 a hit sprays ten sparks after the material's hit sound, a punch that takes the
// block fifteen break sparks, and a harvested tree plays the harvest sound and breaks. A placement,
// a strike of no avatar and a tree that is only hit show nothing.
TEST_F(NetAvatarSessionTest, StrikesAtTilesShowThroughTheActingAvatar)
{
    constexpr int32_t kHitSpark = 322;
    constexpr int32_t kBreakSpark = 318;
    testsupport::ScreenSizeForTest screen(800, 600);
    testsupport::SoundRecorder sounds;
    EnterWorld();
    m_app->GetVar("sfx_vol")->SetFloat(1.0f);
    Spawn(SpawnText(kLocalNetID, "Me", 100, 226, true));
    Spawn(SpawnText(kOtherNetID, "Ann", 300, 226, false));
    ASSERT_TRUE(RunUntil([&] { return Avatar(kOtherNetID) != nullptr && GameLogic()->GetLocalPlayer() != nullptr; }));
    SendNamedCall(kOtherNetID, "OnSetClothing",
                  {VariantFromVector3({0, 0, 0}), VariantFromVector3({0, 8816, 0}), VariantFromVector3({0, 0, 0}),
                   VariantFromUint32(0xFFFFFFFF), VariantFromVector3({0, 0, 0})});
    ASSERT_TRUE(RunUntil([&] { return Avatar(kOtherNetID)->GetClothing(true)[kSlotFace] == 8816; }));

    m_server.SendMessage(TileRecordMessage(ZEZU_TILE_HIT, -1, 0, 0, 4, kGround));
    m_server.SendMessage(TileRecordMessage(ZEZU_TILE_HIT, kOtherNetID, 0, 0, 5, kGround));
    ASSERT_TRUE(RunUntil([&] { return Legacy(kHitSpark) > 0; }));
    EXPECT_EQ(Legacy(kHitSpark), 10) << "a hit of no avatar shows nothing";
    EXPECT_EQ(Legacy(kBreakSpark), 0) << "a hit is no break";
    EXPECT_EQ(GameLogic()->GetWorld()->GetTileMap()->GetTile(5, kGround)->m_foreground, kBlock);
    EXPECT_TRUE(Played(sounds, "audio/wood_damage.wav"));

    m_server.SendMessage(TileRecordMessage(ZEZU_TILE_CHANGE, -1, 0, kSessionFist, 6, kGround));
    m_server.SendMessage(TileRecordMessage(ZEZU_TILE_CHANGE, kOtherNetID, 0, kBlock, 7, kGround - 1));
    m_server.SendMessage(TileRecordMessage(ZEZU_TILE_CHANGE, kOtherNetID, 0, kSessionFist, 8, kGround));
    ASSERT_TRUE(RunUntil([&] { return Legacy(kBreakSpark) > 0; }));
    EXPECT_EQ(Legacy(kBreakSpark), 15) << "a punch of no avatar and a placement show nothing";
    EXPECT_EQ(GameLogic()->GetWorld()->GetTileMap()->GetTile(8, kGround)->m_foreground, 0);
    EXPECT_EQ(GameLogic()->GetWorld()->GetTileMap()->GetTile(6, kGround)->m_foreground, 0);

    RunFor(2000);
    ASSERT_EQ(Legacy(kBreakSpark), 0);
    sounds.played.clear();
    m_server.SendTileChange(10, kGround - 1, kSessionSeed, kOtherNetID);
    m_server.SendMessage(TileRecordMessage(ZEZU_TREE_STATE, kOtherNetID, 1, 0, 10, kGround - 1));
    ASSERT_TRUE(RunUntil([&] { return Played(sounds, "audio/wood_damage.wav"); }));
    EXPECT_EQ(Legacy(kBreakSpark), 0) << "a tree that is only hit";
    EXPECT_FALSE(Played(sounds, "audio/tree_harvest.wav"));
    m_server.SendMessage(TileRecordMessage(ZEZU_TREE_STATE, kOtherNetID, -1, 0, 10, kGround - 1));
    ASSERT_TRUE(RunUntil([&] { return Legacy(kBreakSpark) > 0; }));
    EXPECT_EQ(Legacy(kBreakSpark), 15);
    EXPECT_TRUE(Played(sounds, "audio/tree_harvest.wav"));
}

// Another player with the server's tile-punch effect throws its hand item's particles at the tile it
// punches; the same punch without that effect throws none.
TEST_F(NetAvatarSessionTest, ARemoteTilePunchThrowsTheHandItemsParticlesAtTheTile)
{
    constexpr int32_t kHandParticle = 74;
    EnterWorld();
    Spawn(SpawnText(kLocalNetID, "Me", 100, 226, true));
    Spawn(SpawnText(kOtherNetID, "Ann", 300, 226, false));
    ASSERT_TRUE(RunUntil([&] { return Avatar(kOtherNetID) != nullptr && GameLogic()->GetLocalPlayer() != nullptr; }));
    NetAvatar* other = Avatar(kOtherNetID);
    WearInHand(kOtherNetID, kTilePunchHand);
    ASSERT_TRUE(RunUntil([&] { return other->GetWornClothes()[kSlotHand] == kTilePunchHand; }));

    struct Case {
        uint8_t punchEffect;
        bool particles;
    };
    for (const Case c : {Case{0, false}, Case{18, true}}) {
        RunFor(3000);
        ASSERT_EQ(Legacy(kHandParticle), 0);
        SendPunchEffect(kOtherNetID, c.punchEffect);
        ASSERT_TRUE(RunUntil([&] { return other->m_punchEffect == c.punchEffect; }));
        RelayState(kOtherNetID, 300, 226, AvatarStateFlags::kPunched | AvatarStateFlags::kAction, 10, kGround);
        RunFor(200);
        EXPECT_EQ(Legacy(kHandParticle) > 0, c.particles) << int{c.punchEffect};
    }
}

// Another player's battle lance marks the tile the server says it hit with effect 618, after the
// material's hit sound; the same hit without the lance's shooting punch leaves no mark.
TEST_F(NetAvatarSessionTest, ARemoteBattleLanceMarksTheTileItHits)
{
    constexpr int32_t kBattleLance = 10578;
    constexpr int32_t kLanceMark = 618;
    testsupport::SoundRecorder sounds;
    EnterWorld();
    m_app->GetVar("sfx_vol")->SetFloat(1.0f);
    Spawn(SpawnText(kLocalNetID, "Me", 100, 226, true));
    Spawn(SpawnText(kOtherNetID, "Ann", 300, 226, false));
    ASSERT_TRUE(RunUntil([&] { return Avatar(kOtherNetID) != nullptr && GameLogic()->GetLocalPlayer() != nullptr; }));
    NetAvatar* other = Avatar(kOtherNetID);
    WearInHand(kOtherNetID, kBattleLance);
    ASSERT_TRUE(RunUntil([&] { return other->GetWornClothes()[kSlotHand] == kBattleLance; }));
    ParticleManager* particles = GameLogic()->GetWorldRenderer()->GetParticleManager();
    const auto marks = [&] {
        int count = 0;
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i)
            count += particles->GetParticleV2(i)->m_effectType == kLanceMark ? 1 : 0;
        return count;
    };

    struct Case {
        uint8_t punchEffect;
        bool marks;
    };
    for (const Case c : {Case{110, false}, Case{111, true}}) {
        SCOPED_TRACE(int{c.punchEffect});
        SendPunchEffect(kOtherNetID, c.punchEffect);
        ASSERT_TRUE(RunUntil([&] { return other->m_punchEffect == c.punchEffect; }));
        sounds.played.clear();
        m_server.SendMessage(TileRecordMessage(ZEZU_TILE_HIT, kOtherNetID, 0, 0, 5, kGround));
        ASSERT_TRUE(RunUntil([&] { return Played(sounds, "audio/wood_damage.wav"); })) << "the hit arrived";
        if (c.marks) {
            EXPECT_TRUE(RunUntil([&] { return marks() > 0; })) << "the lance's mark shows";
        } else {
            RunFor(500);
            EXPECT_EQ(marks(), 0);
        }
    }
}

// A smiley in what a player says shows on that player's face, as said: the first smiley of the
// table wins, and a line without one shows the talking face only while no other face shows.
// The avatars the server spawns ask for their worn objects, which makes the render-object registry
// without a renderer; the objects draw from this application's sheets, so they end with it, and the
// next application's avatars get objects of their own.
TEST_F(NetAvatarSessionTest, TheRenderObjectsMadeForSpawnedAvatarsEndWithTheApplication)
{
    EnterWorld();
    Spawn(SpawnText(kLocalNetID, "Me", 100, 226, true));
    Spawn(SpawnText(kOtherNetID, "Ann", 300, 226, false));
    ASSERT_TRUE(RunUntil([&] { return Avatar(kOtherNetID) != nullptr && GameLogic()->GetLocalPlayer() != nullptr; }));
    ASSERT_EQ(FindAvatarRenderer(), nullptr) << "no frame was drawn";
    const uint32_t generation = GetAvatarRenderObjectRegistryGeneration();
    GetExistingApp()->Kill();
    EXPECT_NE(GetAvatarRenderObjectRegistryGeneration(), generation) << "the registry outlived the application";
}

TEST_F(NetAvatarSessionTest, ChatSmileysShowOnTheSpeakersFace)
{
    EnterWorld();
    Spawn(SpawnText(kLocalNetID, "Me", 100, 226, true));
    Spawn(SpawnText(kOtherNetID, "Ann", 300, 226, false));
    ASSERT_TRUE(RunUntil([&] { return Avatar(kOtherNetID) != nullptr && GameLogic()->GetLocalPlayer() != nullptr; }));
    NetAvatar* other = Avatar(kOtherNetID);
    auto say = [this](const std::string& text) {
        VariantList bubble;
        bubble.Get(0).SetString("OnTalkBubble");
        bubble.Get(1).SetUint32(kOtherNetID);
        bubble.Get(2).SetString(text);
        bubble.Get(3).SetUint32(0);
        bubble.Get(4).SetUint32(0);
        m_server.SendCall(bubble);
    };
    struct Case {
        const char* said;
        uint32_t face;
    };
    for (const Case c : {Case{"hello :)", 1}, Case{"wink ;-) :D", 13}, Case{"grr >:(", 5}, Case{"plain words", 6}}) {
        RunFor(3500);
        ASSERT_EQ(other->m_faceExpression, 0u) << "the last face has gone";
        say(c.said);
        ASSERT_TRUE(RunUntil([&] { return other->m_faceExpression != 0; }, 30)) << c.said;
        EXPECT_EQ(other->m_faceExpression, c.face) << c.said;
    }
    say("more plain words");
    say("lol");
    RunFor(100);
    EXPECT_EQ(other->m_faceExpression, 8u) << "a smiley replaces the talking face";
    say("plain again");
    RunFor(100);
    EXPECT_EQ(other->m_faceExpression, 8u) << "a line without a smiley keeps the face that shows";
}

// The charge weapon in the local player's hand: the button held aims a charge whose target stays
// ahead of the walking player, and the release fires the shot at that target: the server gets the
// punch at the target tile and the shot in the state, and the weapon arms again on the next press.
TEST_F(NetAvatarSessionTest, AChargedShotFollowsThePlayerAndFiresOnTheRelease)
{
    EnterWorld();
    Spawn(SpawnText(kLocalNetID, "Me", 100, 226, true));
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetLocalPlayer() != nullptr; }));
    NetAvatar* local = GameLogic()->GetLocalPlayer();
    GiveInventory({kFist});
    WearInHand(kLocalNetID, kChargeWeapon);
    ASSERT_TRUE(RunUntil([&] {
        return local->GetWornClothes()[kSlotHand] == kChargeWeapon &&
               GameLogic()->GetPlayerItems()->FindItem(kFist) != nullptr && local->m_bOnGround;
    }));
    RunFor(500);

    Arcade(kVirtualKeyPunch, true);
    RunFor(100);
    ASSERT_TRUE(local->IsAiming());
    ASSERT_EQ(local->m_bChargeArmed, 1.0f);
    const float aimedFrom = local->m_renderData.m_targetPos.x;
    Arcade(kVirtualKeyRight, true);
    RunFor(1500);
    Arcade(kVirtualKeyRight, false);
    RunFor(300);
    EXPECT_EQ(local->m_chargeLevel, 3.0f);
    // The target is the tile 64 pixels ahead of where the player stands now.
    const int32_t targetColumn = static_cast<int32_t>((local->m_pos.x + 64.0f) / 32.0f);
    EXPECT_GT(local->m_renderData.m_targetPos.x, aimedFrom + 64.0f) << "the target walked with the player";
    EXPECT_EQ(local->m_renderData.m_targetPos.x, targetColumn * 32.0f + 16.0f);

    m_server.TakeReceived();
    Arcade(kVirtualKeyPunch, false);
    RunFor(100);
    const std::vector<ZezuUpdatePacket> requests = SentRecords(ZEZU_TILE_CHANGE);
    ASSERT_EQ(requests.size(), 1u) << "one shot, one punch at the target";
    EXPECT_EQ(requests[0].value, kFist);
    EXPECT_EQ(requests[0].tileX, targetColumn);
    EXPECT_EQ(requests[0].tileY, kGround - 1);
    const std::vector<ZezuUpdatePacket> states = SentStates();
    EXPECT_TRUE(std::any_of(states.begin(), states.end(), [&](const ZezuUpdatePacket& state) {
        return (state.flags & AvatarStateFlags::kChargedShot) != 0 && state.tileX == targetColumn;
    }));
    EXPECT_EQ(local->m_chargeTime, 0.0f);
    EXPECT_EQ(local->m_bChargeArmed, 0.0f);
    EXPECT_NE(local->m_renderData.m_animState, kAnimPunch) << "the punch pose ends with the shot";
    EXPECT_EQ(ActiveEmitters(55), 1) << "the shot flies to its target";

    RunFor(500);
    Arcade(kVirtualKeyPunch, true);
    RunFor(100);
    EXPECT_EQ(local->m_bChargeArmed, 1.0f) << "the weapon arms again";
    Arcade(kVirtualKeyPunch, false);
}

// Another player's charged shot shows as soon as its state says it was fired, not only once the
// wait for it ran out.
TEST_F(NetAvatarSessionTest, AnotherPlayersChargedShotFliesWhenItsStateSaysSo)
{
    EnterWorld();
    Spawn(SpawnText(kLocalNetID, "Me", 100, 226, true));
    Spawn(SpawnText(kOtherNetID, "Ann", 300, 226, false));
    ASSERT_TRUE(RunUntil([&] { return Avatar(kOtherNetID) != nullptr && GameLogic()->GetLocalPlayer() != nullptr; }));
    NetAvatar* other = Avatar(kOtherNetID);
    WearInHand(kOtherNetID, kChargeWeapon);
    SendPunchEffect(kOtherNetID, 80);
    ASSERT_TRUE(RunUntil([&] { return other->GetWornClothes()[kSlotHand] == kChargeWeapon && other->m_punchEffect == 80; }));

    RelayState(kOtherNetID, 300, 226, AvatarStateFlags::kChargeBegan | AvatarStateFlags::kAction, 11, kGround - 1);
    ASSERT_TRUE(RunUntil([&] { return other->m_bChargeArmed != 0.0f; }));
    RunFor(1000);
    EXPECT_EQ(ActiveEmitters(55), 0);
    RelayState(kOtherNetID, 300, 226, AvatarStateFlags::kChargedShot | AvatarStateFlags::kAction, 11, kGround - 1);
    ASSERT_TRUE(RunUntil([&] { return ActiveEmitters(55) > 0; }, 20)) << "the shot flies at once";
    EXPECT_EQ(other->m_chargeTime, 0.0f);
    EXPECT_NE(other->m_renderData.m_animState, kAnimPunch);
    EXPECT_TRUE(SentRecords(ZEZU_TILE_CHANGE).empty()) << "another player's shot is that player's to report";
}

// The world lock's mascot follows the local player's guild: once the server has changed the lock's
// mascot and says the local player's guild changed, the mascot background shows the new items;
// another player's guild change leaves it as it was.
TEST_F(NetAvatarSessionTest, TheLocalPlayersGuildChangeRefreshesTheMascotBackground)
{
    constexpr uint16_t kMascotWeather = 41;
    constexpr int32_t kLockX = 2;
    auto lockExtra = [](uint16_t mainItem, uint16_t secondItem) {
        return testsupport::RecordBytes().U8(kExtraLock).U8(0).I32(41).List({}).U32(0).U32(
            static_cast<uint32_t>(secondItem) << 16 | mainItem);
    };
    testsupport::WorldBlobBuilder blob = GroundedWorld();
    blob.Version(20).SetWeather({kMascotWeather, 0, 0, 0, 0});
    blob.TileWithExtra(kLockX, kGround - 1, kSessionWorldLock, lockExtra(kBlock, 0));
    blob.Tile(4, kGround - 1).foreground = kSessionMascotSettings;
    EnterBuiltWorld(blob);
    Spawn(SpawnText(kLocalNetID, "Me", 100, 226, true));
    Spawn(SpawnText(kOtherNetID, "Ann", 300, 226, false));
    ASSERT_TRUE(RunUntil([&] { return Avatar(kOtherNetID) != nullptr && GameLogic()->GetLocalPlayer() != nullptr; }));
    auto mascot = [this] { return dynamic_cast<Background_Mascot*>(GameLogic()->GetWorldRenderer()->GetBackground()); };
    ASSERT_NE(mascot(), nullptr);
    ASSERT_EQ(mascot()->m_mainItemId, kBlock);

    // The server changes the lock's mascot, then the guild data of its players.
    Tile* lock = GameLogic()->GetWorld()->GetTileMap()->GetTile(kLockX, kGround - 1);
    ZezuUpdatePacket update = MakeZezuPacket(ZEZU_TILE_UPDATE);
    update.tileX = kLockX;
    update.tileY = kGround - 1;
    m_server.SendPacket(update, testsupport::RecordBytes()
                                    .U16(kSessionWorldLock).U16(0).U16(0).U16(0x1)
                                    .Bytes(lockExtra(kSessionSeed, kBlock).Get())
                                    .Get());
    ASSERT_TRUE(RunUntil([&] { return lock->m_extra && lock->m_extra->m_word22 != kBlock; }));
    const auto guild = {VariantFromUint32(9), VariantFromUint32(0), VariantFromUint32(0), VariantFromUint32(1)};
    SendNamedCall(kOtherNetID, "OnGuildDataChanged", guild);
    RunFor(200);
    EXPECT_EQ(mascot()->m_mainItemId, kBlock) << "another player's guild is not the mascot's";
    SendNamedCall(kLocalNetID, "OnGuildDataChanged", guild);
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetLocalPlayer()->m_guildData[0] == 9; }));
    EXPECT_EQ(mascot()->m_mainItemId, kSessionSeed);
    EXPECT_EQ(mascot()->m_secondItemId, kBlock);
}

// A countdown the server starts shows its whole length, however long it is, and 10 seconds less
// after 10 seconds of frames of any length, at every number of seconds the server's unsigned int
// carries: the server counts its seconds as they pass, frames longer than the game clock takes
// (a slow machine's, a stall's) included.
TEST_F(NetAvatarSessionTest, ACountdownFromTheServerMovesTenSecondsInTenSecondsAtAnyLengthAndFrame)
{
    EnterWorld();
    Spawn(SpawnText(kLocalNetID, "Me", 100, 226, true));
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetLocalPlayer() != nullptr; }));
    NetAvatar* local = GameLogic()->GetLocalPlayer();
    // Up to the int's end: past 4,294,967 seconds the milliseconds no longer fit 32 bits, past 2^18
    // a float of seconds no longer moves by a frame's.
    constexpr uint32_t kLengthsSeconds[] = {30, 100000, 600000, 2147483647u, 4294967295u};
    // Frames whose lengths divide 10 s evenly, from a fast machine's to the longest frame the game clock
    // takes and past it (4 frames a second, whose every frame the game clock counts as 100 ms).
    constexpr uint32_t kFrameLengthsMs[] = {5, 16, 100, 250};
    constexpr uint32_t kTenSecondsMs = 10000;
    const auto shown = [&] { return ChooseRaceTimerLine(*local, GetTick(TIMER_GAME)).text; };
    for (const uint32_t frameMs : kFrameLengthsMs) {
        for (const uint32_t seconds : kLengthsSeconds) {
            SCOPED_TRACE(std::to_string(seconds) + " s in frames of " + std::to_string(frameMs) + " ms");
            SendNamedCall(kLocalNetID, "OnCountdownEnd", {});
            for (size_t i = 0; i < GameTimer::kRecentFrameCount; ++i)
                Frame(frameMs);
            ASSERT_EQ(shown(), "");
            SendNamedCall(kLocalNetID, "OnCountdownStart", {VariantFromUint32(seconds), VariantFromInt32(-1)});
            int frames = 0;
            for (; shown().empty() && frames < 200; ++frames)
                Frame(frameMs);
            const int64_t started = testsupport::CountdownTextMs(shown());
            ASSERT_GE(started, 0) << shown();
            // Its first frame has counted already.
            EXPECT_LE(static_cast<int64_t>(seconds) * 1000 - started, static_cast<int64_t>(frameMs) + 10) << shown();
            for (uint32_t elapsed = 0; elapsed < kTenSecondsMs; elapsed += frameMs)
                Frame(frameMs);
            // The text shows centiseconds.
            EXPECT_NEAR(started - testsupport::CountdownTextMs(shown()), kTenSecondsMs, 10) << shown();
        }
    }
}

// The race clock the server starts shows 10 seconds more after 10 seconds of frames of any length, those
// longer than the game clock takes included, as the server times the race.
TEST_F(NetAvatarSessionTest, TheRaceClockMovesTenSecondsInTenSecondsAtAnyFrame)
{
    EnterWorld();
    Spawn(SpawnText(kLocalNetID, "Me", 100, 226, true));
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetLocalPlayer() != nullptr; }));
    constexpr uint32_t kTenSecondsMs = 10000;
    // As the player reads it above the inventory.
    const auto shown = [&] {
        const testsupport::ShownFigures figures = testsupport::ReadShownFigures(GameLogic());
        const testsupport::ShownFigure* clock = figures.Find(testsupport::kRaceClockFigure);
        return clock ? clock->text : std::string();
    };
    for (const uint32_t frameMs : {16u, 100u, 250u}) {
        SCOPED_TRACE("frames of " + std::to_string(frameMs) + " ms");
        SendNamedCall(kLocalNetID, "OnRaceEnd", {});
        ASSERT_TRUE(RunUntil([&] { return shown().empty(); }));
        SendNamedCall(kLocalNetID, "OnRaceStart", {});
        for (int frames = 0; shown().empty() && frames < 200; ++frames)
            Frame(frameMs);
        const int64_t started = testsupport::CountdownTextMs(shown());
        ASSERT_GE(started, 0) << shown();
        for (uint32_t elapsed = 0; elapsed < kTenSecondsMs; elapsed += frameMs)
            Frame(frameMs);
        EXPECT_NEAR(testsupport::CountdownTextMs(shown()) - started, kTenSecondsMs, 10) << shown();
    }
}

// While it lives, records the value of every burst of `type`, then lets the game's catalogue set
// the burst's particles up as it would.
class BurstRecorder : public IBurstCatalogue {
public:
    explicit BurstRecorder(int32_t type) : m_type(type), m_previous(GetBurstCatalogue()) { SetBurstCatalogue(this); }
    ~BurstRecorder() override { SetBurstCatalogue(m_previous); }
    BurstRecorder(const BurstRecorder&) = delete;
    BurstRecorder& operator=(const BurstRecorder&) = delete;

    void SetUpParticle(ParticleManager& manager, ParticleEmitter& emitter, ParticleV2& particle) override
    {
        if (emitter.m_vars.m_effectType == m_type)
            values.push_back(static_cast<int32_t>(emitter.m_vars.m_value));
        if (m_previous)
            m_previous->SetUpParticle(manager, emitter, particle);
    }
    void FinishBurst(ParticleManager& manager, ParticleEmitter& emitter) override
    {
        if (m_previous)
            m_previous->FinishBurst(manager, emitter);
    }

    std::vector<int32_t> values;

private:
    int32_t m_type;
    IBurstCatalogue* m_previous;
};

// Hand item 8022 throws one of the database's blocks, picked by the server's clock. A new item
// database of the same size from the server changes what can be thrown.
TEST_F(NetAvatarSessionTest, TheThrownBlockComesFromTheCurrentItemDatabase)
{
    constexpr uint8_t kThrowEffect = 116;
    constexpr int32_t kThrownBlockBurst = 222;
    constexpr int32_t kFirstBlock = 8;
    constexpr int32_t kOtherBlock = 10;
    EnterBuiltWorld(GroundedWorld(), 1234567);
    Spawn(SpawnText(kLocalNetID, "Me", 100, 226, true));
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetLocalPlayer() != nullptr; }));
    NetAvatar* local = GameLogic()->GetLocalPlayer();
    GiveInventory({kFist});
    WearInHand(kLocalNetID, kSessionThrowingHand);
    SendPunchEffect(kLocalNetID, kThrowEffect);
    ASSERT_TRUE(RunUntil([&] {
        return local->GetWornClothes()[kSlotHand] == kSessionThrowingHand && local->m_punchEffect == kThrowEffect &&
               GameLogic()->GetPlayerItems()->FindItem(kFist) != nullptr;
    }));
    // The server's database where `block` is the one block that can be thrown: every other block has
    // the flag that keeps it from being thrown.
    auto throwable = [](int32_t block) {
        testsupport::ItemsDatBuilder items = SessionItems();
        for (int32_t id = 0; id < items.GetCount(); ++id) {
            if (items.Item(id).type == 17 && id != block)
                items.Item(id).flags |= 0x200;
        }
        return items;
    };
    m_server.SendItemDatabase(throwable(kFirstBlock));
    ASSERT_TRUE(RunUntil([&] { return (GetItemInfoManager()->GetItem(kOtherBlock)->flags & 0x200) != 0; }));
    BurstRecorder thrown(kThrownBlockBurst);
    auto punch = [&] {
        thrown.values.clear();
        RunFor(500);
        Arcade(kVirtualKeyPunch, true);
        RunFor(50);
        Arcade(kVirtualKeyPunch, false);
        RunFor(50);
        return thrown.values;
    };
    EXPECT_EQ(punch(), std::vector<int32_t>{kFirstBlock}) << "the one block that can be thrown";

    // The server's new database, of the same size: another block is the one that can be thrown.
    const testsupport::ItemsDatBuilder replaced = throwable(kOtherBlock);
    ASSERT_EQ(replaced.GetCount(), GetItemInfoManager()->GetItemCount());
    m_server.SendItemDatabase(replaced);
    ASSERT_TRUE(RunUntil([&] { return (GetItemInfoManager()->GetItem(kOtherBlock)->flags & 0x200) == 0; }));
    EXPECT_EQ(punch(), std::vector<int32_t>{kOtherBlock});
}

// Another player who wears the digital bow and punches (the server's relayed state with the punch
// flag, its punch effect 237 from a character state) shoots from the bow tip. Standing at (310, 256)
// with its arms at rest, the player's hand layer is drawn at its feet, so the body anchor is
// (303, 242) and the first tip (303, 258); the tile (13, 7) has its centre at (432, 240), 129 right
// and 18 up of that tip: the arms turn to atan2(-18, 129) - 90 = 262.06 degrees and the arrow
// leaves 16 pixels along them, at (303, 242) + 16 (0.99040, -0.13820) = (318.85, 239.79), with the
// bow's sound in place of the miss sound. The frames after the punch take no time, so that the
// arrow's particle is seen where it was made.
TEST_F(NetAvatarSessionTest, AnotherPlayersBowShotLeavesFromItsTip)
{
    constexpr int32_t kArrowEffect = 1007;
    testsupport::ScreenSizeForTest screen(800, 600);
    testsupport::SoundRecorder sounds;
    EnterWorld();
    m_app->GetVar("sfx_vol")->SetFloat(1.0f);
    Spawn(SpawnText(kLocalNetID, "Me", 100, 226, true));
    Spawn(SpawnText(kOtherNetID, "Ann", 300, 226, false));
    ASSERT_TRUE(RunUntil([&] { return Avatar(kOtherNetID) != nullptr && GameLogic()->GetLocalPlayer() != nullptr; }));
    NetAvatar* other = Avatar(kOtherNetID);
    SendNamedCall(kOtherNetID, "OnSetClothing",
                  {VariantFromVector3({0, 0, 0}), VariantFromVector3({0, 0, kSessionBow}), VariantFromVector3({0, 0, 0}),
                   VariantFromUint32(0xFFFFFFFF), VariantFromVector3({0, 0, 0})});
    ZezuUpdatePacket state = MakeZezuPacket(ZEZU_CHARACTER_STATE);
    state.netID = kOtherNetID;
    state.byte1 = 237;
    state.speedX = 250.0f;
    state.speedY = 1000.0f;
    m_server.SendPacket(state);
    ASSERT_TRUE(RunUntil([&] { return other->GetClothing(true)[kSlotHand] == kSessionBow && other->m_punchEffect == 237; }));
    // The world draws the players every frame; a second lets the spawned player grow to full size.
    for (int frame = 0; frame < 70; ++frame) {
        Frame();
        m_app->Draw();
    }
    const AvatarRenderData& d = other->m_renderData;
    ASSERT_EQ(d.m_handAnchor, (CL_Vec2<float>{310.0f, 256.0f}));
    sounds.played.clear();

    ZezuUpdatePacket punch = MakeZezuPacket(ZEZU_AVATAR_STATE);
    punch.netID = kOtherNetID;
    punch.posX = 300.0f;
    punch.posY = 226.0f;
    punch.flags = AvatarStateFlags::kOnGround | AvatarStateFlags::kPunched;
    punch.tileX = 13;
    punch.tileY = kGround - 1;
    m_server.SendPacket(punch);
    for (int frame = 0; frame < 5000 && d.m_punchCount == 0; ++frame)
        Frame(0);
    ASSERT_EQ(d.m_punchCount, 1) << "waited for the relayed punch";
    ParticleManager* particles = GameLogic()->GetWorldRenderer()->GetParticleManager();
    const ParticleV2* arrow = nullptr;
    for (int32_t i = 0; i < ParticleManager::kParticleCount && !arrow; ++i) {
        if (particles->GetParticleV2(i)->m_effectType == kArrowEffect)
            arrow = particles->GetParticleV2(i);
    }
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(d.m_facingLeft);
    EXPECT_NEAR(d.m_frontArmAngle, 262.0565f, 0.01f);
    EXPECT_NEAR(arrow->m_x, 318.8465f, 0.01f);
    EXPECT_NEAR(arrow->m_y, 239.7889f, 0.01f);
    EXPECT_TRUE(Played(sounds, "audio/arrow_thwip.wav"));
    EXPECT_FALSE(Played(sounds, "audio/punch_miss.wav"));
}

}  // namespace
