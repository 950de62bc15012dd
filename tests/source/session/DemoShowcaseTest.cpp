// The bundled server's demo as the client meets it: the world START shows every material of the tile
// sheet's layout, water, a cave, signs with their texts and items lying about; the two scripted
// players arrive with names that get their labels (a name is shown in white, so even a short one
// like "Ada" reaches the five characters a label needs, and so does the player's own "Bob"),
// dressed in clothes the demo's item database holds (bare feet too) and the player's inventory
// carries, standing on the ground; they walk, greet the player and answer what it says, and one
// builds a bridge plank by plank and takes it down again. A headless run that plays by itself
// answers the welcome dialog and ends on the world. The scripted players wear looks of their own and
// START puts on a show of effects. The first start asks no service it has not been given.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "source/avatar/AvatarOverheadLabel.h"
#include "source/avatar/AvatarRenderObject.h"
#include "source/avatar/NetAvatar.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/particles/Particle.h"
#include "source/particles/ParticleManager.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ENetClient.h"
#include "source/session/HeadlessPlay.h"
#include "source/session/NetMessage.h"
#include "source/world/Tile.h"
#include "source/world/TileExtra.h"
#include "source/world/World.h"
#include "source/world/WorldTileMap.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using testsupport::DemoGameSession;
using testsupport::DemoItems;

constexpr uint16_t kWaterFlag = 0x400;
constexpr int32_t kClothingType = 20;

class DemoShowcaseTest : public testsupport::GameSessionTest {
protected:
    DemoShowcaseTest() { m_app->GetVar("name")->SetString("Bob"); }
    ~DemoShowcaseTest() override { SetHeadlessPlay(false, 0); }

    bool Play(const std::function<bool()>& done, int maxFrames = kDefaultFrameLimit)
    {
        return RunUntil(
            [&] {
                m_nowMs += kFrameMs;
                m_demo.Update(m_server, m_server.GetReceived(), m_seen, m_nowMs);
                m_seen = m_server.GetReceived().size();
                return done();
            },
            maxFrames);
    }

    void EnterStart()
    {
        StartClient(&m_server);
        ASSERT_TRUE(Play([&] { return GameLogic()->GetLocalPlayer() && Scripted(0) && Scripted(1); }));
    }

    NetAvatar* Scripted(int index)
    {
        return GameLogic()->GetNetObjectManager()->GetObjectByNetID(DemoGameSession::kFirstScriptedNetID + index);
    }
    Tile* TileAt(int32_t x, int32_t y) { return GameLogic()->GetWorld()->GetTileMap()->GetTile(x, y); }

    bool ConsoleHas(const std::string& text)
    {
        const std::vector<std::string> lines = ConsoleLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    testsupport::LoopbackGameServer m_server;
    DemoGameSession m_demo;
    size_t m_seen = 0;
    uint64_t m_nowMs = 0;
};

TEST_F(DemoShowcaseTest, TheScriptedPlayersAreLabelledDressedAndStandOnTheGround)
{
    EnterStart();
    for (NetAvatar* avatar : {GameLogic()->GetLocalPlayer(), Scripted(0), Scripted(1)}) {
        SCOPED_TRACE(avatar->GetName());
        EXPECT_TRUE(BuildOverheadLabelText(*avatar).has_value()) << "the name gets its label";
        // Clothes arrive after the spawn.
        ASSERT_TRUE(Play([&] { return avatar->GetWornClothes()[1] != 0; }));
        for (int slot = 0; slot < 9; ++slot) {
            const uint16_t id = avatar->GetWornClothes()[slot];
            if (id == 0)
                continue;
            const ItemInfo* item = GetItemInfoManager()->GetItem(id);
            ASSERT_NE(item, nullptr) << "item " << id;
            EXPECT_EQ(item->type, kClothingType) << "item " << id;
            EXPECT_EQ(item->textureFile, "player_clothes.hxtex") << "item " << id;
        }
    }
    for (const int32_t bareFeet : {DemoItems::kBareFeetSheet, DemoItems::kBareFeetCell}) {
        const ItemInfo* item = GetItemInfoManager()->GetItem(static_cast<uint16_t>(bareFeet));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->textureFile, "player_clothes.hxtex");
    }
    EXPECT_FALSE(Logged("Error with shoes!"));
    EXPECT_FALSE(Logged("Can't toggle item")) << "the player owns what it wears";
    // On the ground: the foot of the collision box on the top of the first solid tile below it.
    for (int index = 0; index < DemoGameSession::kScriptedPlayerCount; ++index) {
        const NetAvatar* avatar = Scripted(index);
        const int32_t column = static_cast<int32_t>(avatar->m_pos.x) / testsupport::kDemoTileSize;
        const int32_t ground = testsupport::DemoGroundRow("START", column);
        EXPECT_NE(TileAt(column, ground)->m_foreground, 0);
        EXPECT_FLOAT_EQ(avatar->m_pos.y + testsupport::kDemoAvatarHeight,
                        static_cast<float>(ground * testsupport::kDemoTileSize))
            << avatar->GetName();
    }
    EXPECT_FLOAT_EQ(testsupport::kDemoSpawnY, testsupport::DemoStandingY("START", testsupport::kDemoSpawnColumn));
}

TEST_F(DemoShowcaseTest, TheScriptedPlayersWalkSpeakAndBuildABridge)
{
    EnterStart();
    const float start = Scripted(0)->m_pos.x;
    ASSERT_TRUE(Play([&] { return Scripted(0)->m_pos.x != start; }));
    // Each greets the player within seconds of its arrival, and they take turns to answer it.
    constexpr int kRoundFrames = 1000;
    ASSERT_TRUE(Play([&] { return ConsoleHas("<`wAda``> Hi!") && ConsoleHas("<`wTomas``> Building"); }, kRoundFrames));
    SendPacket(NET_MESSAGE_TEXT, "action|input\n|text|Hello there", Connection()->peer);
    ASSERT_TRUE(Play([&] { return ConsoleHas("<`wAda``> Have you seen the cave"); }));
    SendPacket(NET_MESSAGE_TEXT, "action|input\n|text|Can I help?", Connection()->peer);
    ASSERT_TRUE(Play([&] { return ConsoleHas("<`wTomas``> Planks"); }));
    // The bridge goes down plank by plank over the pond, from its far bank, then comes away.
    constexpr int32_t kBridgeRow = 14;
    constexpr int32_t kFarBank = 19;
    constexpr int32_t kNearBank = 15;
    // A round begins when the first plank goes down on a clear pond.
    ASSERT_TRUE(Play([&] { return TileAt(kFarBank, kBridgeRow)->m_foreground == 0; }, kRoundFrames));
    ASSERT_TRUE(Play([&] { return TileAt(kFarBank, kBridgeRow)->m_foreground == DemoItems::kWood; }, kRoundFrames));
    EXPECT_EQ(TileAt(kNearBank, kBridgeRow)->m_foreground, 0);
    ASSERT_TRUE(Play([&] { return TileAt(kNearBank, kBridgeRow)->m_foreground == DemoItems::kWood; }, 4 * kRoundFrames));
    ASSERT_TRUE(Play([&] { return TileAt(kFarBank, kBridgeRow)->m_foreground == 0; }, 4 * kRoundFrames));
}

// What the scripted players say follows the world they stand in: each world's name in the greeting,
// and START's pond, cave and bridge only in START.
TEST_F(DemoShowcaseTest, TheScriptedPlayersLinesFollowTheWorldTheyStandIn)
{
    const char* startOnly[] = {"Building a bridge!", "Tomas is building a bridge!", "Mind the water!",
                               "Have you seen the cave in the hill?"};
    EnterStart();
    for (const std::string world : {"MARKET", "GARDEN", "START"}) {
        SCOPED_TRACE(world);
        SendPacket(NET_MESSAGE_GAME_TEXT, "action|join_request\nname|" + world + "\ninvitedWorld|0\n", Connection()->peer);
        // What they said in the world before arrives before the new world does.
        ASSERT_TRUE(Play([&] { return GameLogic()->GetWorld() && GameLogic()->GetWorld()->GetName() == world; }));
        const size_t before = ConsoleLines().size();
        // The scripted players' lines since the player came to the world.
        const auto said = [&] {
            std::vector<std::string> lines = ConsoleLines();
            lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(before, lines.size())));
            std::erase_if(lines, [](const std::string& line) {
                return line.find("<`wAda``>") == std::string::npos && line.find("<`wTomas``>") == std::string::npos;
            });
            return lines;
        };
        const auto saidAny = [&](const std::string& text) {
            const std::vector<std::string> lines = said();
            return std::any_of(lines.begin(), lines.end(),
                               [&](const std::string& line) { return line.find(text) != std::string::npos; });
        };
        ASSERT_TRUE(Play([&] { return said().size() == 2; }, 1000)) << "both greet the player";
        EXPECT_TRUE(saidAny("<`wAda``> Hi! Welcome to " + world + "."));
        for (const char* line : {"Hello", "What is there to see?"})
            SendPacket(NET_MESSAGE_TEXT, std::string("action|input\n|text|") + line, Connection()->peer);
        ASSERT_TRUE(Play([&] { return said().size() == 4; })) << "both answer the player";
        for (const char* line : startOnly) {
            if (world != "START") {
                EXPECT_FALSE(saidAny(line)) << line;
            }
        }
        if (world == "START") {
            EXPECT_TRUE(saidAny("Building a bridge!"));
        }
    }
}

TEST_F(DemoShowcaseTest, TheStartWorldShowsItsMaterialsWaterACaveSignsAndItems)
{
    EnterStart();
    WorldTileMap* map = GameLogic()->GetWorld()->GetTileMap();
    std::set<int32_t> shown;
    int water = 0;
    int hollow = 0;
    std::vector<std::string> signs;
    for (int32_t y = 0; y < map->GetHeight(); ++y) {
        for (int32_t x = 0; x < map->GetWidth(); ++x) {
            const Tile* tile = map->GetTile(x, y);
            shown.insert(tile->m_foreground);
            shown.insert(tile->m_background);
            water += (tile->m_flags & kWaterFlag) != 0;
            // A hollow under the ground: no block, the cave's wall behind.
            hollow += y > testsupport::DemoGroundRow("START", x) && tile->m_foreground == 0 &&
                      tile->m_background == DemoItems::kCave;
            if (tile->m_foreground == DemoItems::kSign && tile->m_extra)
                signs.push_back(tile->m_extra->m_text);
            if (tile->m_foreground != 0) {
                EXPECT_NE(GetItemInfoManager()->GetItem(tile->m_foreground), nullptr) << x << "," << y;
            }
        }
    }
    for (const int32_t id : {DemoItems::kDirt, DemoItems::kRock, DemoItems::kSand, DemoItems::kBrick, DemoItems::kWood,
                             DemoItems::kIce, DemoItems::kMetal, DemoItems::kGlass, DemoItems::kLava, DemoItems::kCave,
                             DemoItems::kBackWall, DemoItems::kDoor, DemoItems::kChest, DemoItems::kLamp,
                             DemoItems::kFlowers, DemoItems::kMushroom, DemoItems::kCrate})
        EXPECT_EQ(shown.count(id), 1u) << "item " << id;
    // Two rows over the pond's deep middle; its steps by the banks stand dry.
    EXPECT_GE(water, 6);
    EXPECT_GE(hollow, 20);
    ASSERT_EQ(signs.size(), 2u);
    EXPECT_NE(signs[0].find("Welcome"), std::string::npos);
    EXPECT_EQ(GameLogic()->GetWorld()->GetObjectMap().GetObjectCount(), 3u);
}

TEST_F(DemoShowcaseTest, AHeadlessRunAnswersTheWelcomeDialogAndEndsOnTheWorld)
{
    constexpr uint32_t kWorldFrames = 20;
    SetHeadlessPlay(true, kWorldFrames);
    StartClient(&m_server);
    ASSERT_TRUE(Play([&] { return Logged("Played 20 frames in the world"); }));
    EXPECT_NE(m_server.FindText("action|dialog_return\ndialog_name|welcome\n"), nullptr);
    EXPECT_EQ(GetEntityRoot()->GetEntityByName("GenericDialog"), nullptr) << "the last frame shows the world";
}

// A returning player's start can make the window anew after the main menu was built: the menu the
// run left as it connected is not built again over the world.
TEST_F(DemoShowcaseTest, AHeadlessRunWhoseWindowIsMadeAnewAtItsStartEndsOnTheWorld)
{
    SetHeadlessPlay(true, 20);
    StartClient(&m_server);
    m_app->RecreateSignal();
    ASSERT_TRUE(Play([&] { return Logged("Played 20 frames in the world"); }));
    EXPECT_EQ(GetEntityRoot()->GetEntityByName("MainMenu"), nullptr) << "the last frame shows the world";
}

// The first start's road from the main menu's Play Online to the age screen asks nobody it cannot
// reach: with no store service and no configuration server set, the pack list and the region are not
// asked for, and the log says what is used instead rather than reporting errors.
TEST_F(DemoShowcaseTest, TheFirstStartAsksNoServiceItHasNotBeenGiven)
{
    StartClient();
    Entity* online = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (online = GetEntityRoot()->GetEntityByName("Online")) != nullptr; }));
    RunFor(1500);
    VariantList press;
    press.Get(1).SetEntity(online);
    online->GetFunction("OnButtonSelected")->Call(&press);
    ASSERT_TRUE(RunUntil([] { return GetEntityRoot()->GetEntityByName("AgeSelectMenu") != nullptr; }));
    RunFor(3000);
    EXPECT_TRUE(Logged("No store service set; the store's prices come from the built-in product list"));
    EXPECT_TRUE(Logged("No configuration server set; the region comes from the system's locale"));
    EXPECT_FALSE(Logged("No pack list requested from"));
    EXPECT_FALSE(Logged("Region query returned error!"));
    EXPECT_EQ(GetEntityRoot()->GetComponentByName("HTTP"), nullptr);
}

// The scripted players wear clothes with looks of their own (wings and a goose that follows, and a
// cape), each drawn by its item's own render object, and START now and then puts on a show through
// the game's effect calls: a firework rocket from over the house's roof, low enough that its sparks
// fall in the newcomer's view below the console, and sparkles beside the spawn, which fly in the
// world's particles.
TEST_F(DemoShowcaseTest, TheScriptedPlayersWearLooksOfTheirOwnAndStartPutsOnAShow)
{
    m_demo.ShowOff();
    EnterStart();
    std::vector<VariantList>& effects = WatchCalls("OnParticleEffect");
    struct Worn {
        int index;
        int slot;
        int32_t item;
    };
    const Worn worn[] = {{0, 6, DemoItems::kAquaWings},
                         {0, 5, DemoItems::kSpruceGoose},
                         {1, 6, DemoItems::kChampionCape}};
    for (const Worn& w : worn) {
        SCOPED_TRACE(w.item);
        NetAvatar* avatar = Scripted(w.index);
        ASSERT_TRUE(Play([&] { return avatar->GetWornClothes()[static_cast<size_t>(w.slot)] == w.item; }));
        const std::vector<AvatarRenderObject*>& looks = avatar->m_renderData.m_renderObjects;
        EXPECT_TRUE(std::any_of(looks.begin(), looks.end(),
                                [&](const AvatarRenderObject* look) { return look && look->m_itemId == w.item; }))
            << "drawn by a render object of its own";
    }
    // The goose follows its owner: a pet of its item, near Ada.
    NetAvatar* ada = Scripted(0);
    EXPECT_EQ(ada->m_pet.m_itemId, DemoItems::kSpruceGoose);
    const auto from = [](const CL_Vec2<float>& a, const CL_Vec2<float>& b) { return (a - b).Length(); };
    ASSERT_TRUE(Play([&] { return ada->m_pet.m_scale > 0.5f; }));
    EXPECT_LT(from(ada->m_pet.m_pos, ada->m_pos), 96.0f);

    const auto sent = [&](uint32_t type) {
        return std::count_if(effects.begin(), effects.end(),
                             [&](VariantList& call) { return call.Get(0).GetUint32() == type; });
    };
    constexpr uint32_t kFirework = 37;
    constexpr uint32_t kSparkle = 18;
    constexpr int kShowFrames = 1000;
    ASSERT_TRUE(Play([&] { return sent(kFirework) >= 1 && sent(kSparkle) >= 3; }, kShowFrames));
    const auto live = [&](std::initializer_list<int32_t> types) {
        ParticleManager* particles = GetWorldParticleManager();
        int count = 0;
        for (int32_t i = 0; particles && particles->GetParticle(i); ++i)
            count += std::find(types.begin(), types.end(), particles->GetParticle(i)->m_type) != types.end() ? 1 : 0;
        return count;
    };
    EXPECT_GT(live({37, 41, 1, static_cast<int32_t>(kSparkle)}), 0) << "the show flies in the world";
    for (VariantList& call : effects) {
        const CL_Vec2<float> at = call.Get(1).GetVector2();
        if (call.Get(0).GetUint32() == kFirework) {
            EXPECT_GE(at.x, 2.0f * testsupport::kDemoTileSize) << "over the house";
            EXPECT_LE(at.x, 9.0f * testsupport::kDemoTileSize);
            EXPECT_LT(at.y, 9.0f * testsupport::kDemoTileSize) << "above its roof";
            EXPECT_GE(at.y, 5.0f * testsupport::kDemoTileSize) << "low enough that its sparks fall below the console";
        } else if (call.Get(0).GetUint32() == kSparkle) {
            EXPECT_LT(from(at, {testsupport::kDemoSpawnX, testsupport::kDemoSpawnY}), 64.0f) << "by the spawn";
        }
    }
}

}  // namespace
