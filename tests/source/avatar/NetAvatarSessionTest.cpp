// Avatars in a session against the loopback game server: the server spawns the local player and
// another player, the local player's state packets reach the server byte for byte, the other
// player follows the packets the server relays (and shrugs off hostile ones), a removal takes it
// away, and the application's arcade input walks the local player.
#include "avatar/AvatarRenderObject.h"
#include "avatar/NetAvatar.h"
#include "avatar/NetControllerLocal.h"
#include "avatar/NetObjectManager.h"
#include "avatar/TileUnderAvatarLabel.h"
#include "engine/core/BaseApp.h"
#include "engine/core/VariantList.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "App.h"
#include "session/GameLogicComponent.h"
#include "session/NetMessage.h"
#include "session/SessionConstants.h"
#include "session/ZezuUpdatePacket.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleV2.h"
#include "world/TextManager.h"
#include "world/World.h"
#include "world/WorldObjectMap.h"
#include "world/Tile.h"
#include "world/TileExtra.h"
#include "world/WorldTileMap.h"
#include "world/WorldRenderer.h"
#include "tests/support/avatar/LabCounts.h"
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
    NetAvatarSessionTest()
    {
        testsupport::ItemsDatBuilder items;
        items.Place(0, 0).collisionType = 0;
        items.Place(kBlock, 17);
        items.Place(kSessionSeed, 19).collisionType = 0;
        items.Place(kSessionFist, 0).collisionType = 0;
        items.Place(kSessionGems, 0).collisionType = 0;
        items.Place(kSessionBow, 20).bodyPart = kSlotHand;
        EXPECT_TRUE(items.LoadInto(*GetItemInfoManager()));
    }
    ~NetAvatarSessionTest() override { GetItemInfoManager()->LoadFromMem(nullptr, 0); }

    void EnterWorld(const std::vector<testsupport::WorldBlobBuilder::ObjectRecord>& objects = {})
    {
        StartClient(&m_server);
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
        m_server.SendLogonAccept("proto=150");
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|enter_game") != nullptr; }));
        testsupport::WorldBlobBuilder blob(kWidth, kHeight);
        blob.Name("AVATARS");
        for (int32_t x = 0; x < kWidth; ++x)
            blob.Tile(x, kGround).foreground = kBlock;
        for (const auto& object : objects)
            blob.AddObject(object);
        m_server.SendWorld(blob.Build());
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
    const int32_t slot = particles->StartEmitter(52, {100.0f, 100.0f}, 0.0f, false);
    ParticleEmitter* punchEmitter = particles->GetEmitter(slot);
    ASSERT_TRUE(punchEmitter && punchEmitter->m_bActive);
    auto punching = std::make_unique<NetAvatar>();
    punching->m_renderData.m_punchEmitterSlot = slot;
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
