// Touches on a world from the loopback server, through the application's real input path (click
// messages reaching the game logic's arcade touch handler): what reaches the server is compared
// byte for byte with the tile change records a touch must send, and refusals send nothing.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Message.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/CompositeWidgets.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/avatar/NetControllerLocal.h"
#include "source/dialogs/GenericDialog.h"
#include "source/hud/LevelTouchComponent.h"
#include "source/hud/PauseMenu.h"
#include "source/items/ItemInfo.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/items/PlayerItems.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/TextBubble.h"
#include "source/world/TextManager.h"
#include "source/world/TileExtra.h"
#include "source/world/World.h"
#include "source/world/WorldCamera.h"
#include "source/world/WorldTileMap.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/RecordBytes.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::LoopbackGameServer;
using testsupport::ReceivedMessage;
using testsupport::RecordBytes;
using testsupport::WorldBlobBuilder;

constexpr int32_t kBlock = 2;
constexpr int32_t kBackground = 14;
constexpr int32_t kFist = 18;
constexpr int32_t kSeed = 30;
constexpr int32_t kConsumable = 40;
constexpr int32_t kBoundItem = 3002;
constexpr int32_t kDoor = 50;
constexpr int32_t kWrench = 32;
// A tile a fist touch activates while it is switched on and the player carries the key item.
constexpr int32_t kKeyedTile = 4712;
constexpr int32_t kKeyItem = 1700;
constexpr int32_t kWidth = 30;
constexpr int32_t kHeight = 20;
// The ground row; the avatar stands on it at tile (10, kGround - 1).
constexpr int32_t kGround = 12;
constexpr int32_t kLocalNetID = 7;
constexpr uint32_t kFinger = 0;

class LevelTouchTest : public testsupport::GameSessionTest {
protected:
    LevelTouchTest()
    {
        SetupScreenInfo(1024, 768, 0);
        testsupport::ItemsDatBuilder items;
        ItemInfo& blank = items.Place(0, 0);
        blank.collisionType = 0;
        items.Place(kBlock, 17);
        items.Place(kBackground, 18).collisionType = 0;
        items.Place(kFist, 0).collisionType = 0;
        items.Place(kSeed, 19).collisionType = 0;
        items.Place(kConsumable, 20).collisionType = 0;
        items.Place(kBoundItem, 17);
        items.Place(kDoor, 26).collisionType = 0;
        items.Place(kWrench, 1).collisionType = 0;
        items.Place(kKeyedTile, 17).collisionType = 0;
        items.Place(kKeyItem, 17).collisionType = 0;
        EXPECT_TRUE(items.LoadInto(*GetItemInfoManager()));
    }
    ~LevelTouchTest() override { testsupport::ClearItemDatabase(); }

    // Logs on, receives the world, stands the local avatar on the ground and adds the component.
    void EnterWorld(bool withAvatar = true)
    {
        StartClient(&m_server);
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
        m_server.SendLogonAccept("proto=150");
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|enter_game") != nullptr; }));
        WorldBlobBuilder blob(kWidth, kHeight);
        blob.Name("TOUCH");
        for (int32_t x = 0; x < kWidth; ++x)
            blob.Tile(x, kGround).foreground = kBlock;
        blob.Tile(12, kGround - 1).background = kBackground;
        // A door where the avatar stands.
        blob.TileWithExtra(10, kGround - 1, kDoor, RecordBytes().U8(kExtraDoor).Str("EXIT").U8(0));
        m_server.SendWorld(blob.Build());
        ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetWorld() != nullptr; }));
        // A new world zooms to the default; the tiles the tests tap lie clear of the touch arrows at
        // zoom 1, which a player's pinch gives.
        VariantList zoom = VariantListFromTwo(VariantFromFloat(1.0f), VariantFromUint32(0));
        GameLogic()->GetFunction("OnZoomCamera")->Call(&zoom);
        // Entering the world gives the game logic its world touch.
        ASSERT_NE(GameLogic()->GetParent()->GetComponentByName("LevelTouch"), nullptr);
        if (withAvatar) {
            m_local = AddAvatar(kLocalNetID, {10 * 32.0f + 6.0f, (kGround - 1) * 32.0f + 2.0f});
            GameLogic()->SetLocalPlayer(m_local);
        }
        // The game logic was made before the screen size was set; in a window it covers the screen.
        GameLogic()->GetParent()->GetVar("size2d")->SetVector2(GetScreenSize());
        m_touch = CreateLevelTouchComponent(GameLogic()->GetParent());
        ASSERT_EQ(m_touch, GameLogic()->GetParent()->GetComponentByName("LevelTouch"));
        // The camera settles on the player before touches are aimed through it.
        RunFor(2000);
        m_server.TakeReceived();
    }

    // An avatar of 20 x 30 pixels with its top left corner at `position`.
    NetAvatar* AddAvatar(int32_t netID, CL_Vec2<float> position)
    {
        auto avatar = std::make_unique<NetAvatar>();
        avatar->SetNetID(netID);
        avatar->SetSize(20.0f, 30.0f);
        avatar->m_pos = position;
        // As a spawn does: the tile it appears on counts as activated already, so a door it stands
        // in is not entered by walking.
        const Tile* tile = GameLogic()->GetTileMap()->GetTileAtPixel(position);
        avatar->m_lastActivatedTile = tile ? tile->m_index : -1;
        return GameLogic()->GetNetObjectManager()->AddObject(std::move(avatar));
    }
    NetAvatar* AddOtherAvatar(int32_t netID, int32_t tileX, int32_t tileY)
    {
        return AddAvatar(netID, {tileX * 32.0f + 4.0f, tileY * 32.0f + 1.0f});
    }

    // The screen point over the centre of a tile, through the client's own camera.
    CL_Vec2<float> ScreenOfTile(int32_t x, int32_t y)
    {
        return GetWorldCamera()->WorldToScreen(CL_Vec2<float>(x * 32.0f + 16.0f, y * 32.0f + 16.0f));
    }

    void Input(uint32_t type, CL_Vec2<float> screen)
    {
        GetMessageManager()->SendInputEventWithParm(type, screen.x, screen.y, kFinger, 0, TIMER_SYSTEM);
    }
    void Press(int32_t x, int32_t y) { Input(MESSAGE_TYPE_GUI_CLICK_START, ScreenOfTile(x, y)); }
    void MoveTo(int32_t x, int32_t y) { Input(MESSAGE_TYPE_GUI_CLICK_MOVE, ScreenOfTile(x, y)); }
    void Release(int32_t x, int32_t y) { Input(MESSAGE_TYPE_GUI_CLICK_END, ScreenOfTile(x, y)); }
    // A press and a release within one frame: the touch start's decision alone, no hold repeat.
    void Tap(int32_t x, int32_t y)
    {
        Press(x, y);
        Release(x, y);
        Frame();
    }

    // The lines of the bubbles over the avatar `netID` or on the tile `tileIndex` (-1: any other).
    std::vector<std::string> BubbleTexts(int32_t netID, int32_t tileIndex)
    {
        std::vector<std::string> texts;
        for (const TextBubble& bubble : GameLogic()->GetTextManager()->GetBubbles()) {
            if (bubble.m_netId != netID || bubble.m_tileIndex != tileIndex)
                continue;
            for (const TextBubbleLine& line : bubble.m_lines)
                texts.push_back(line.text);
        }
        return texts;
    }
    // The records of `type` the server received since the last call, in order, after three more
    // frames for what the client has still to send. The server answers them as a game server
    // does: a client whose requests stay unanswered for 3 s reconnects.
    std::vector<ReceivedMessage> TakeRecords(uint8_t type)
    {
        RunFor(3 * kFrameMs);
        std::vector<ReceivedMessage> records;
        for (ReceivedMessage& message : m_server.TakeReceived()) {
            if (message.type == NET_MESSAGE_ZEZU_PACKET && !message.payload.empty() && message.payload[0] == type)
                records.push_back(std::move(message));
        }
        if (!records.empty()) {
            m_server.SendPing(1);
            Frame();
        }
        return records;
    }

    // The 56 bytes of a tile change request as the server must read them; `flags` at +12.
    std::vector<uint8_t> TileChangeBytes(int32_t x, int32_t y, int32_t item, uint32_t flags = 0) const
    {
        return RecordBytes()
            .U8(ZEZU_TILE_CHANGE).U8(0).U8(0).U8(0)
            .I32(0).I32(0).U32(flags).F32(0.0f)
            .I32(item)
            .F32(m_local->m_pos.x).F32(m_local->m_pos.y)
            .F32(0.0f).F32(0.0f).F32(0.0f)
            .I32(x).I32(y)
            .U32(0)
            .Get();
    }

    // The action texts the server received since the last call, after three more frames.
    std::vector<std::string> TakeTexts()
    {
        RunFor(3 * kFrameMs);
        std::vector<std::string> texts;
        for (const ReceivedMessage& message : m_server.TakeReceived()) {
            if (message.type == NET_MESSAGE_TEXT)
                texts.push_back(message.Text());
        }
        return texts;
    }

    void Select(int32_t item) { GameLogic()->m_selectedItem = item; }

    float Zoom() { return GameLogic()->GetParent()->GetVar("scale2d")->GetVector2().x; }
    void Wheel(CL_Vec2<float> screen, int32_t clicks)
    {
        GetMessageManager()->SendInputEventWithParm(MESSAGE_TYPE_GUI_MOUSEWHEEL, screen.x, screen.y,
                                                    static_cast<uint32_t>(clicks), 0, TIMER_SYSTEM);
        Frame();
    }
    void ZoomKey(uint32_t key, bool down)
    {
        VariantList event;
        event.Get(0).SetUint32(key);
        event.Get(1).SetUint32(down ? 1 : 0);
        GetBaseApp()->RawKeySignal(&event);
    }

    LoopbackGameServer m_server;
    NetAvatar* m_local = nullptr;
    LevelTouchComponent* m_touch = nullptr;
};

TEST_F(LevelTouchTest, DraggingABlockPlacesOnEachNewTileOnceAndPassesOverTilesReachedWithin80Ms)
{
    EnterWorld();
    Select(kBlock);
    Press(9, kGround - 1);
    Frame();
    // Held on one tile, the block is placed once.
    RunFor(200);
    MoveTo(11, kGround - 1);
    Frame();
    // The next tile comes 16 ms after the last placement: it is passed over for the rest of the
    // touch, and the tile after it, well over 80 ms later, takes the block.
    MoveTo(11, kGround - 2);
    RunFor(112);
    MoveTo(12, kGround - 2);
    RunFor(200);
    Release(12, kGround - 2);
    Frame();

    const std::vector<ReceivedMessage> records = TakeRecords(ZEZU_TILE_CHANGE);
    ASSERT_EQ(records.size(), 3u);
    // The player turns toward each block it has placed, so the second request goes out facing left.
    EXPECT_EQ(records[0].payload, TileChangeBytes(9, kGround - 1, kBlock));
    EXPECT_EQ(records[1].payload, TileChangeBytes(11, kGround - 1, kBlock, kZezuFlagFacingLeft));
    EXPECT_EQ(records[2].payload, TileChangeBytes(12, kGround - 2, kBlock));
    EXPECT_FALSE(m_touch->IsHeld());
}

TEST_F(LevelTouchTest, WhatATapSendsByItemAndTile)
{
    EnterWorld();
    AddOtherAvatar(12, 11, kGround - 2);
    struct Case {
        const char* what;
        int32_t item;
        int32_t x, y;
        // The item of the one request expected; 0 for none.
        int32_t sent;
    };
    const Case cases[] = {
        {"the fist on a block punches it", kFist, 11, kGround, kFist},
        {"the fist on an empty tile sends nothing", kFist, 9, kGround - 2, 0},
        {"the fist on an empty tile where a player stands punches that tile", kFist, 11, kGround - 2, kFist},
        {"an empty hand punches with the fist the inventory holds", 0, 9, kGround, kFist},
        {"a block on a block is refused", kBlock, 9, kGround, 0},
        {"a background on its own background is refused", kBackground, 12, kGround - 1, 0},
        {"a background on an empty tile is placed", kBackground, 9, kGround - 1, kBackground},
        {"a seed over air is refused", kSeed, 9, kGround - 2, 0},
        {"a seed over solid ground is planted", kSeed, 11, kGround - 1, kSeed},
        {"a tile-bound item off its own background is refused", kBoundItem, 9, kGround - 1, 0},
        {"a block out of build reach is ignored", kBlock, 4, kGround - 1, 0},
    };
    GameLogic()->GetPlayerItems()->AddItem(kFist, 1);
    for (const Case& c : cases) {
        Select(c.item);
        RunFor(400);
        m_server.TakeReceived();
        m_local->m_bFacingLeft = false;
        Tap(c.x, c.y);
        const std::vector<ReceivedMessage> records = TakeRecords(ZEZU_TILE_CHANGE);
        if (c.sent == 0) {
            EXPECT_TRUE(records.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(records.size(), 1u) << c.what;
        // A punch turns the player toward its tile before it goes out; a placement only after.
        const bool leftPunch = c.sent == kFist && c.x < 10;
        EXPECT_EQ(records[0].payload, TileChangeBytes(c.x, c.y, c.sent, leftPunch ? kZezuFlagFacingLeft : 0)) << c.what;
    }
}

// While the player's charged punch is armed, a fist tap on a block is the charged shot's, not a punch
// request; disarmed, the same tap punches.
TEST_F(LevelTouchTest, AnArmedChargedPunchKeepsTheFistTapFromTheServer)
{
    EnterWorld();
    GameLogic()->GetPlayerItems()->AddItem(kFist, 1);
    Select(kFist);
    for (const float armed : {1.0f, 0.0f}) {
        RunFor(400);
        m_server.TakeReceived();
        m_local->m_bChargeArmed = armed;
        Tap(11, kGround);
        EXPECT_EQ(TakeRecords(ZEZU_TILE_CHANGE).size(), armed != 0.0f ? 0u : 1u) << armed;
    }
}

// A fist tap on a world creature the server spawned reports the hit to the server as a world NPC
// record instead of a tile change.
TEST_F(LevelTouchTest, AFistTapOnAWorldCreatureReportsTheHit)
{
    EnterWorld();
    // The player the world's creatures see: the local player with its controls.
    m_local->AttachController(std::make_unique<NetControllerLocal>());
    constexpr uint8_t kCreatureID = 5;
    const CL_Vec2<float> at{11 * 32.0f + 16.0f, (kGround - 1) * 32.0f + 16.0f};
    ZezuUpdatePacket spawn = MakeZezuPacket(ZEZU_WORLD_NPC);
    spawn.byte3 = 2;
    spawn.byte2 = kCreatureID;
    spawn.byte1 = 9;
    spawn.posX = spawn.speedX = at.x;
    spawn.posY = spawn.speedY = at.y;
    m_server.SendPacket(spawn);
    RunFor(200);
    m_server.TakeReceived();
    GameLogic()->GetPlayerItems()->AddItem(kFist, 1);
    Select(kFist);
    RunFor(400);
    m_server.TakeReceived();
    Tap(11, kGround - 1);
    const std::vector<ReceivedMessage> records = TakeRecords(ZEZU_WORLD_NPC);
    ASSERT_EQ(records.size(), 1u);
    const ZezuUpdatePacket report = records[0].Packet();
    EXPECT_EQ(report.byte3, 8);
    EXPECT_EQ(report.byte2, kCreatureID);
    EXPECT_EQ(report.byte1, 0);
    EXPECT_LT(CL_Vec2<float>(report.posX, report.posY).Distance(at), 64.0f);
    const CL_Vec2<float> centre = m_local->GetCenter();
    EXPECT_EQ(report.speedX, centre.x);
    EXPECT_EQ(report.speedY, centre.y);
}

// The request tells the server which way the player faces as it goes out: flag 0x10 when facing
// left. A punch turns the player toward its tile first; a placement goes out before the turn.
TEST_F(LevelTouchTest, ARequestCarriesTheWayThePlayerFaces)
{
    EnterWorld();
    GameLogic()->GetPlayerItems()->AddItem(kFist, 1);
    struct Case {
        int32_t item;
        int32_t x, y;
        bool facingLeft;
        uint32_t flags;
    };
    const Case cases[] = {
        {kFist, 11, kGround, true, 0},
        {kFist, 9, kGround, false, 0x10},
        {kBlock, 9, kGround - 1, false, 0},
        {kBlock, 11, kGround - 1, true, 0x10},
    };
    for (const Case& c : cases) {
        Select(c.item);
        RunFor(400);
        m_server.TakeReceived();
        m_local->m_bFacingLeft = c.facingLeft;
        Tap(c.x, c.y);
        const std::vector<ReceivedMessage> records = TakeRecords(ZEZU_TILE_CHANGE);
        ASSERT_EQ(records.size(), 1u) << c.item << " at " << c.x;
        EXPECT_EQ(records[0].payload, TileChangeBytes(c.x, c.y, c.item, c.flags)) << c.item << " at " << c.x;
    }
}

TEST_F(LevelTouchTest, TheFistOnTheDoorTheAvatarStandsInEntersIt)
{
    EnterWorld();
    Select(kFist);
    Tap(10, kGround - 1);
    const std::vector<ReceivedMessage> records = TakeRecords(ZEZU_TILE_ACTIVATE);
    ASSERT_EQ(records.size(), 1u);
    const std::vector<uint8_t> activate = RecordBytes()
        .U8(ZEZU_TILE_ACTIVATE).U8(0).U8(0).U8(0)
        .I32(0).I32(0).U32(0).F32(0.0f).I32(0)
        .F32(0.0f).F32(0.0f).F32(0.0f).F32(0.0f).F32(0.0f)
        .I32(10).I32(kGround - 1)
        .U32(0)
        .Get();
    EXPECT_EQ(records[0].payload, activate);

    // Entering freezes the avatar until the server moves it: further touches do nothing.
    EXPECT_NE(m_local->m_freezeState, 0);
    RunFor(400);
    Tap(11, kGround);
    EXPECT_TRUE(TakeRecords(ZEZU_TILE_CHANGE).empty());
}

// While the pause menu is open the avatar enters no door unless the entry is forced.
TEST_F(LevelTouchTest, AnOpenPauseMenuHoldsTheDoorBackUnlessTheEntryIsForced)
{
    EnterWorld();
    Tile* door = GameLogic()->GetTileMap()->GetTile(10, kGround - 1);
    ASSERT_NE(CreatePauseMenu(GetEntityRoot()->GetEntityByName("GUI")), nullptr);
    m_local->EnterDoor(door, false);
    EXPECT_TRUE(TakeRecords(ZEZU_TILE_ACTIVATE).empty());
    m_local->EnterDoor(door, true);
    EXPECT_EQ(TakeRecords(ZEZU_TILE_ACTIVATE).size(), 1u);
}

TEST_F(LevelTouchTest, ASwitchedOnKeyedTileIsActivatedByTheFirstFistTouchWhileItsKeyIsCarried)
{
    EnterWorld();
    Select(kFist);
    WorldTileMap* map = GameLogic()->GetTileMap();
    Tile* keyed = map->GetTile(11, kGround - 1);
    keyed->SetForegroundRaw(kKeyedTile);
    Tile* key = map->GetTile(14, kGround - 1);
    key->SetForegroundRaw(kKeyItem);
    struct Case {
        const char* what;
        bool on;
        bool carried;
        size_t activates;
    };
    const Case cases[] = {
        {"on and carried", true, true, 1},
        {"off", false, true, 0},
        {"key not carried", true, false, 0},
    };
    for (const Case& c : cases) {
        m_local->m_touchedTiles.SetSlotTile(0, c.carried ? key : nullptr);
        if (c.on)
            keyed->SetFlags(TILEFLAG_ON);
        else
            keyed->ClearFlags(TILEFLAG_ON);
        RunFor(400);
        m_server.TakeReceived();
        Tap(11, kGround - 1);
        const std::vector<ReceivedMessage> records = TakeRecords(ZEZU_TILE_ACTIVATE);
        ASSERT_EQ(records.size(), c.activates) << c.what;
        if (c.activates != 0) {
            // The tile x of the request.
            EXPECT_EQ(records[0].payload[44], 11) << c.what;
        }
    }
}

TEST_F(LevelTouchTest, AHeldFistPunchesAgainOnlyAfterTheAvatarsCooldown)
{
    EnterWorld();
    Select(kFist);
    Press(11, kGround);
    RunFor(1000);
    Release(11, kGround);
    const size_t punches = TakeRecords(ZEZU_TILE_CHANGE).size();
    EXPECT_GE(punches, 2u);
    EXPECT_LE(punches, 6u);
}

TEST_F(LevelTouchTest, ThePunchRangeGrowsWithTheServersExtraRange)
{
    EnterWorld();
    Select(kFist);
    // The avatar's box spans x 326-346; tile 13 begins at 416, beyond a reach of two tiles (410).
    const int32_t farX = 13;
    Tap(farX, kGround);
    EXPECT_TRUE(TakeRecords(ZEZU_TILE_CHANGE).empty());
    GameLogic()->m_extraPunchRange = 1;
    Tap(farX, kGround);
    const std::vector<ReceivedMessage> records = TakeRecords(ZEZU_TILE_CHANGE);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].payload, TileChangeBytes(farX, kGround, kFist));
}

TEST_F(LevelTouchTest, AConsumableActsOncePerTouchAndAtMostEvery333Ms)
{
    EnterWorld();
    Select(kConsumable);
    Press(9, kGround - 1);
    RunFor(150);
    EXPECT_FALSE(m_touch->IsHeld());
    Release(9, kGround - 1);
    Frame();
    EXPECT_EQ(TakeRecords(ZEZU_TILE_CHANGE).size(), 1u);

    // A second touch on another tile about 230 ms after the first use is refused; once 333 ms
    // have passed the same tile takes it.
    Tap(11, kGround - 1);
    EXPECT_TRUE(TakeRecords(ZEZU_TILE_CHANGE).empty());
    RunFor(100);
    Tap(11, kGround - 1);
    EXPECT_EQ(TakeRecords(ZEZU_TILE_CHANGE).size(), 1u);
}

TEST_F(LevelTouchTest, AHoldRepeatsForElevenSecondsAtMost)
{
    EnterWorld();
    Select(kBlock);
    Press(9, kGround - 1);
    RunFor(10500);
    EXPECT_TRUE(m_touch->IsHeld());
    RunFor(1000);
    EXPECT_FALSE(m_touch->IsHeld());
    // Only the press placed a block: after the hold, moving on to a new tile places nothing.
    MoveTo(11, kGround - 1);
    RunFor(200);
    EXPECT_EQ(TakeRecords(ZEZU_TILE_CHANGE).size(), 1u);
    Release(11, kGround - 1);
    Frame();

    // A new press starts a new hold.
    Press(11, kGround - 1);
    Frame();
    EXPECT_TRUE(m_touch->IsHeld());
    const std::vector<ReceivedMessage> records = TakeRecords(ZEZU_TILE_CHANGE);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].payload, TileChangeBytes(11, kGround - 1, kBlock, kZezuFlagFacingLeft))
        << "still turned toward the first block";
}

TEST_F(LevelTouchTest, TheLastBlockConfirmedEndsTheHoldAndPutsQuickSlotZeroInHand)
{
    EnterWorld();
    PlayerItems& inventory = *GameLogic()->GetPlayerItems();
    inventory.AddItem(kFist, 1);
    inventory.AddItem(kBlock, 1);
    inventory.SetQuickSlot(0, kFist);
    Select(kBlock);
    Press(9, kGround - 1);
    Frame();
    ASSERT_TRUE(m_touch->IsHeld());
    m_server.SendTileChange(9, kGround - 1, kBlock, kLocalNetID);
    ASSERT_TRUE(RunUntil([&] { return inventory.GetItemCount(kBlock) == 0; }));
    EXPECT_FALSE(m_touch->IsHeld());
    EXPECT_EQ(GameLogic()->m_selectedItem, kFist);
}

TEST_F(LevelTouchTest, ASeedOverAirSaysSoOncePerTouch)
{
    EnterWorld();
    Select(kSeed);
    const int32_t airIndex = 9 + (kGround - 2) * kWidth;
    Press(9, kGround - 2);
    RunFor(200);
    Release(9, kGround - 2);
    Frame();
    EXPECT_TRUE(TakeRecords(ZEZU_TILE_CHANGE).empty());
    EXPECT_EQ(BubbleTexts(-1, airIndex), std::vector<std::string>{"(Can't plant a tree in the air!)"});
}

TEST_F(LevelTouchTest, TouchesThatDoNotReachTheWorld)
{
    EnterWorld();
    Select(kBlock);

    // Frozen: nothing is sent and the player hears why, over the avatar.
    m_local->m_stateFlags = 0x800;
    Tap(9, kGround - 1);
    EXPECT_TRUE(TakeRecords(ZEZU_TILE_CHANGE).empty());
    EXPECT_EQ(BubbleTexts(m_local->m_netID, -1), std::vector<std::string>{"`!(Can't, you are frozen!)``"});
    m_local->m_stateFlags = 0;

    // In a pet battle.
    m_local->m_petBattleID = 2;
    Tap(9, kGround - 1);
    EXPECT_TRUE(TakeRecords(ZEZU_TILE_CHANGE).empty());
    m_local->m_petBattleID = -1;

    // Two fingers pinch the view.
    VariantList pinch;
    GameLogic()->GetParent()->GetFunction("OnPinchStart")->Call(&pinch);
    EXPECT_TRUE(m_touch->IsPinching());
    Tap(9, kGround - 1);
    EXPECT_TRUE(TakeRecords(ZEZU_TILE_CHANGE).empty());
    GameLogic()->GetParent()->GetFunction("OnPinchEnd")->Call(&pinch);
    EXPECT_FALSE(m_touch->IsPinching());

    // A modal menu is open.
    ASSERT_NE(CreateGenericDialog(GetEntityRoot()->GetEntityByName("GUI"), "add_label|big|Hi|left|\nend_dialog|hi|Cancel|OK|\n"),
              nullptr);
    Tap(9, kGround - 1);
    EXPECT_TRUE(TakeRecords(ZEZU_TILE_CHANGE).empty());
    GenericDialogClose(nullptr, false, false);

    // The strip of the touch controls runs from the left arrow's centre to the right arrow's and
    // from their centre line down by one arrow height, ends included.
    const CL_Vec2<float> target = ScreenOfTile(9, kGround - 1);
    Entity* left = GetEntityRoot()->AddEntity(new Entity("TouchLeft"));
    Entity* right = GetEntityRoot()->AddEntity(new Entity("TouchRight"));
    left->GetVar("size2d")->SetVector2({40.0f, 40.0f});
    right->GetVar("pos2d")->SetVector2({target.x - 200.0f, target.y});
    const struct {
        const char* what;
        CL_Vec2<float> leftPos;
        bool swallowed;
    } strips[] = {
        {"on the left arrow's centre", target, true},
        {"on the strip's lower edge", {target.x, target.y - 40.0f}, true},
        {"right of the left arrow's centre", {target.x - 1.0f, target.y}, false},
        {"above the arrows' centre line", {target.x, target.y + 1.0f}, false},
    };
    for (const auto& strip : strips) {
        left->GetVar("pos2d")->SetVector2(strip.leftPos);
        RunFor(100);
        m_server.TakeReceived();
        Tap(9, kGround - 1);
        EXPECT_EQ(TakeRecords(ZEZU_TILE_CHANGE).empty(), strip.swallowed) << strip.what;
    }
    GetEntityRoot()->RemoveEntityByAddress(left);
    GetEntityRoot()->RemoveEntityByAddress(right);
    RunFor(100);
    Tap(9, kGround - 1);
    EXPECT_EQ(TakeRecords(ZEZU_TILE_CHANGE).size(), 1u);
}

TEST_F(LevelTouchTest, ATouchedAvatarGoesToTheListenerAlone)
{
    EnterWorld();
    Select(kFist);
    AddOtherAvatar(12, 11, kGround - 2);
    std::vector<int32_t> touched;
    boost::signals2::scoped_connection listener = GameLogic()->AvatarTouchedSignal.connect(
        [&](VariantList* list) { touched.push_back(list->Get(0).GetInt32()); });
    Tap(11, kGround - 2);
    EXPECT_EQ(touched, std::vector<int32_t>{12});
    EXPECT_TRUE(TakeRecords(ZEZU_TILE_CHANGE).empty());

    // Without a listener the same touch punches the tile the player stands on.
    listener.disconnect();
    Tap(11, kGround - 2);
    EXPECT_EQ(TakeRecords(ZEZU_TILE_CHANGE).size(), 1u);
}

TEST_F(LevelTouchTest, AWrenchOnAPlayersLabelIconAsksForThatPlayer)
{
    EnterWorld();
    Select(kWrench);
    NetAvatar* other = AddOtherAvatar(12, 14, kGround - 1);
    other->m_markedPoint = ScreenOfTile(14, kGround - 3);
    const CL_Vec2<float> nearIcon = other->m_markedPoint + CL_Vec2<float>(12.0f, 12.0f);
    // What the new avatar asks the server for first is not the touch's.
    TakeTexts();
    Input(MESSAGE_TYPE_GUI_CLICK_START, nearIcon);
    Input(MESSAGE_TYPE_GUI_CLICK_END, nearIcon);
    const std::vector<std::string> sent = TakeTexts();
    EXPECT_EQ(sent, std::vector<std::string>{"action|wrench\n|netid|12\n"});
    EXPECT_TRUE(TakeRecords(ZEZU_TILE_CHANGE).empty());

    // Under an open server dialog the touch is taken and nothing is sent.
    Entity* dialog = GetEntityRoot()->GetEntityByName("GUI")->AddEntity(new Entity("GenericDialog"));
    Input(MESSAGE_TYPE_GUI_CLICK_START, nearIcon);
    Input(MESSAGE_TYPE_GUI_CLICK_END, nearIcon);
    EXPECT_TRUE(TakeTexts().empty());
    dialog->GetParent()->RemoveEntityByAddress(dialog);
}

TEST_F(LevelTouchTest, WithoutAnAvatarATouchIsLoggedOnceAndSendsNothing)
{
    EnterWorld(false);
    Select(kBlock);
    const size_t before = LogLineCount();
    Press(9, kGround - 1);
    for (int i = 0; i < 5; ++i) {
        MoveTo(9 + i % 2, kGround - 1);
        Frame();
    }
    Release(9, kGround - 1);
    Frame();
    EXPECT_TRUE(Logged("Can't touch yet"));
    EXPECT_LE(LogLineCount() - before, 1u);
    EXPECT_TRUE(TakeRecords(ZEZU_TILE_CHANGE).empty());
}

TEST_F(LevelTouchTest, StopLevelTouchHoldEndsAHeldPlacement)
{
    EnterWorld();
    Select(kFist);
    Press(11, kGround);
    Frame();
    EXPECT_TRUE(m_touch->IsHeld());
    StopLevelTouchHold();
    EXPECT_FALSE(m_touch->IsHeld());
    m_server.TakeReceived();
    RunFor(200);
    EXPECT_TRUE(TakeRecords(ZEZU_TILE_CHANGE).empty());
}

TEST_F(LevelTouchTest, TheWheelZoomsTheWorldByATenthUnlessAMenuUnderTheCursorScrolls)
{
    EnterWorld();
    const CL_Vec2<float> over = ScreenOfTile(9, kGround - 3);
    Wheel(over, 120);
    EXPECT_NEAR(Zoom(), 1.1f, 1e-5f);
    EXPECT_NEAR(m_app->GetVar("zoomSave")->GetFloat(), 1.1f, 1e-5f);
    Wheel(over, 120);
    Wheel(over, -120);
    EXPECT_NEAR(Zoom(), 1.1f * 1.1f * 0.9f, 1e-5f);
    // Not below the least zoom, which the fixture's zoom 1 is.
    for (int i = 0; i < 4; ++i)
        Wheel(over, -120);
    EXPECT_EQ(Zoom(), GameLogic()->GetMinZoom());

    Entity* gui = GetEntityRoot()->GetEntityByName("GUI");
    ASSERT_NE(gui, nullptr);
    CreateScrollingTextBoxEntity(gui, "WheelBox", over - CL_Vec2<float>(50.0f, 50.0f), {100.0f, 100.0f},
                                 "a text long enough to scroll", 1.0f, 0);
    const float before = Zoom();
    Wheel(over, 120);
    EXPECT_EQ(Zoom(), before);
}

TEST_F(LevelTouchTest, HeldZoomKeysZoomEachFrameWithinTheLimits)
{
    EnterWorld();
    ZoomKey(LevelTouchComponent::kZoomInKey, true);
    RunFor(5 * kFrameMs);
    const float zoomed = Zoom();
    EXPECT_GT(zoomed, 1.15f);
    ZoomKey(LevelTouchComponent::kZoomInKey, false);
    RunFor(5 * kFrameMs);
    EXPECT_EQ(Zoom(), zoomed);

    // Both keys held: each frame's step in and step out leave the zoom nearly where it was.
    ZoomKey(LevelTouchComponent::kZoomInKey, true);
    ZoomKey(LevelTouchComponent::kZoomOutKey, true);
    RunFor(5 * kFrameMs);
    EXPECT_NEAR(Zoom(), zoomed, zoomed * 0.02f);
    ZoomKey(LevelTouchComponent::kZoomOutKey, false);
    RunFor(4000);
    EXPECT_EQ(Zoom(), GameLogic()->GetMaxZoom());
    ZoomKey(LevelTouchComponent::kZoomInKey, false);
    ZoomKey(LevelTouchComponent::kZoomOutKey, true);
    RunFor(8000);
    EXPECT_EQ(Zoom(), GameLogic()->GetMinZoom());
    // Other keys change nothing.
    ZoomKey(LevelTouchComponent::kZoomOutKey, false);
    ZoomKey(LevelTouchComponent::kZoomOutKey + 1, true);
    RunFor(5 * kFrameMs);
    EXPECT_EQ(Zoom(), GameLogic()->GetMinZoom());
}

// Two fingers on the world pinch its zoom: apart zooms in by three times the change of their
// distance (a share of the screen diagonal) times the zoom, together zooms out down to the least
// zoom, and "zoomSave" keeps the zoom reached.
TEST_F(LevelTouchTest, TwoFingersPinchTheZoomWithinTheLimits)
{
    constexpr uint32_t kSecondFinger = 1;
    EnterWorld();
    const float diagonal = std::hypot(1024.0f, 768.0f);
    auto finger = [](uint32_t type, CL_Vec2<float> screen, uint32_t id) {
        GetMessageManager()->SendInputEventWithParm(type, screen.x, screen.y, id, 0, TIMER_SYSTEM);
    };
    finger(MESSAGE_TYPE_GUI_CLICK_START, {300.0f, 200.0f}, kFinger);
    finger(MESSAGE_TYPE_GUI_CLICK_START, {400.0f, 200.0f}, kSecondFinger);
    Frame();
    ASSERT_EQ(Zoom(), 1.0f);

    finger(MESSAGE_TYPE_GUI_CLICK_MOVE, {500.0f, 200.0f}, kSecondFinger);
    Frame();
    const float apart = 1.0f + 100.0f / diagonal * 3.0f;
    EXPECT_NEAR(Zoom(), apart, 1e-4f);
    EXPECT_NEAR(m_app->GetVar("zoomSave")->GetFloat(), apart, 1e-4f);
    EXPECT_TRUE(m_touch->IsPinching());

    finger(MESSAGE_TYPE_GUI_CLICK_MOVE, {350.0f, 200.0f}, kSecondFinger);
    Frame();
    EXPECT_EQ(Zoom(), GameLogic()->GetMinZoom()) << "not below the least zoom";
    EXPECT_EQ(m_app->GetVar("zoomSave")->GetFloat(), GameLogic()->GetMinZoom());
    finger(MESSAGE_TYPE_GUI_CLICK_END, {350.0f, 200.0f}, kSecondFinger);
    finger(MESSAGE_TYPE_GUI_CLICK_END, {300.0f, 200.0f}, kFinger);
    Frame();
    EXPECT_FALSE(m_touch->IsPinching());
}

}  // namespace
