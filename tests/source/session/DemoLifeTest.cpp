// The bundled server's demo keeps a player alive where it sets it down: in every demo world the
// newcomer stands on the ground of the spawn and may stand and walk about without dying, and a death
// (buried under a block, or the pause menu's Respawn) is answered as a server answers one: the player
// is back at the world's spawn, alive, with no reconnect and no second welcome, whether or not the
// scripted players' moves keep records coming meanwhile.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "source/avatar/NetAvatar.h"
#include "source/avatar/NetControllerLocal.h"
#include "source/hud/PauseMenu.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ENetClient.h"
#include "source/session/NetMessage.h"
#include "source/world/World.h"
#include "tests/support/avatar/SharedGameSheets.h"
#include "tests/support/engine/TestRenderer.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

namespace {

using testsupport::DemoGameSession;
using testsupport::DemoItems;
using testsupport::kDemoTileSize;

constexpr int32_t kFreezeDead = 2;

class DemoLifeTest : public testsupport::GameSessionTest {
protected:
    DemoLifeTest() { m_app->GetVar("name")->SetString("Bob"); }

    // Frames with the demo answering after each; with `m_scriptedPlayersMove` off the demo only
    // answers (as the store's tests drive it), so no record comes unasked.
    bool Play(const std::function<bool()>& done, int maxFrames = kDefaultFrameLimit)
    {
        return RunUntil(
            [&] {
                m_nowMs += kFrameMs;
                const std::vector<testsupport::ReceivedMessage>& received = m_server.GetReceived();
                if (m_scriptedPlayersMove) {
                    m_demo.Update(m_server, received, m_seen, m_nowMs);
                } else {
                    for (size_t i = m_seen; i < received.size(); ++i)
                        m_demo.Answer(m_server, received[i]);
                }
                m_seen = received.size();
                return done();
            },
            maxFrames);
    }
    void PlayFor(uint32_t ms)
    {
        Play([] { return false; }, static_cast<int>(ms / kFrameMs));
    }

    void EnterStart()
    {
        StartClient(&m_server);
        ASSERT_TRUE(Play([&] { return GameLogic()->GetLocalPlayer() != nullptr; }));
    }
    void Join(const std::string& world)
    {
        const std::string entered = "World `w" + world + "`` entered.";
        const size_t before = CountConsole(entered);
        SendPacket(NET_MESSAGE_GAME_TEXT, "action|join_request\nname|" + world + "\ninvitedWorld|0\n",
                   Connection()->peer);
        ASSERT_TRUE(Play([&] { return CountConsole(entered) > before && GameLogic()->GetLocalPlayer(); }))
            << "waited for the world " << world;
    }
    size_t CountConsole(const std::string& text)
    {
        const std::vector<std::string> lines = ConsoleLines();
        return static_cast<size_t>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
    void Arcade(int32_t key, bool pressed)
    {
        VariantList event = VariantListFromTwo(VariantFromUint32(static_cast<uint32_t>(key)),
                                               VariantFromUint32(pressed ? 1 : 0));
        m_app->VirtualKeySignal(&event);
    }
    void Walk(int32_t key, uint32_t ms)
    {
        Arcade(key, true);
        PlayFor(ms);
        Arcade(key, false);
    }
    size_t CountReceived(const std::string& prefix) const
    {
        return static_cast<size_t>(
            std::count_if(m_server.GetReceived().begin(), m_server.GetReceived().end(), [&](const auto& message) {
                const bool text = message.type == NET_MESSAGE_TEXT || message.type == NET_MESSAGE_GAME_TEXT;
                return text && message.Text().starts_with(prefix);
            }));
    }
    NetAvatar* Me() { return GameLogic()->GetLocalPlayer(); }
    // The client is still on its first connection and was welcomed once.
    void ExpectOneSession()
    {
        EXPECT_EQ(m_server.GetConnectCount(), 1u) << "no reconnect";
        EXPECT_FALSE(Logged("Disconnected?!"));
        EXPECT_EQ(CountReceived("action|enter_game"), 1u) << "one welcome";
    }
    // Whether the local player stands on the ground of `world`: the foot of its box on the higher
    // ground of the columns it stands over.
    bool StandsOnTheGround(const std::string& world)
    {
        const NetAvatar* me = Me();
        const auto column = [](float x) { return static_cast<int32_t>(x) / kDemoTileSize; };
        const int32_t ground = std::min(testsupport::DemoGroundRow(world, column(me->m_pos.x)),
                                        testsupport::DemoGroundRow(world, column(me->m_pos.x + 19.0f)));
        return me->m_pos.y + testsupport::kDemoAvatarHeight == static_cast<float>(ground * kDemoTileSize);
    }

    testsupport::LoopbackGameServer m_server;
    DemoGameSession m_demo;
    bool m_scriptedPlayersMove = true;
    size_t m_seen = 0;
    uint64_t m_nowMs = 0;
};

TEST_F(DemoLifeTest, EveryWorldSetsTheNewcomerDownOnSafeGround)
{
    EnterStart();
    for (const std::string world : {"START", "MARKET", "GARDEN"}) {
        SCOPED_TRACE(world);
        Join(world);
        NetAvatar* me = GameLogic()->GetLocalPlayer();
        EXPECT_FLOAT_EQ(me->m_pos.x, testsupport::kDemoSpawnX);
        EXPECT_FLOAT_EQ(me->m_pos.y, testsupport::DemoStandingY(world, testsupport::kDemoSpawnColumn));
        // Longer than the client waits for an answer to a death before it takes the connection for lost.
        PlayFor(4000);
        EXPECT_EQ(me->m_freezeState, 0) << "alive where it arrived";
        EXPECT_TRUE(StandsOnTheGround(world)) << me->m_pos.x << "," << me->m_pos.y;
        // A few steps each way (elsewhere than START the ground steps down a tile on the left).
        Walk(kVirtualKeyLeft, 300);
        PlayFor(1000);
        const float left = me->m_pos.x;
        EXPECT_LT(left, testsupport::kDemoSpawnX) << "it walked left";
        EXPECT_TRUE(StandsOnTheGround(world)) << me->m_pos.x << "," << me->m_pos.y;
        Walk(kVirtualKeyRight, 700);
        PlayFor(1000);
        EXPECT_GT(me->m_pos.x, left) << "it walked right";
        EXPECT_EQ(me->m_freezeState, 0) << "alive after a walk";
        EXPECT_TRUE(StandsOnTheGround(world)) << me->m_pos.x << "," << me->m_pos.y;
        EXPECT_EQ(CountReceived("action|respawn_spike"), 0u);
    }
    ExpectOneSession();
}

TEST_F(DemoLifeTest, ADeadPlayerIsBackAtTheSpawnWithoutAReconnect)
{
    struct Case {
        const char* what;
        bool askedFor;
        bool scriptedPlayersMove;
    };
    const Case cases[] = {
        {"buried under a block", false, true},
        {"buried under a block, the scripted players still", false, false},
        {"the pause menu's Respawn", true, true},
        {"the pause menu's Respawn, the scripted players still", true, false},
    };
    EnterStart();
    for (const std::string world : {"START", "MARKET"}) {
        Join(world);
        const float spawnY = testsupport::DemoSpawnY(world);
        for (const Case& c : cases) {
            SCOPED_TRACE(world + ": " + c.what);
            m_scriptedPlayersMove = c.scriptedPlayersMove;
            // Away from the spawn, so the respawn is seen to move it.
            Walk(kVirtualKeyRight, 400);
            PlayFor(500);
            ASSERT_GT(Me()->m_pos.x, testsupport::kDemoSpawnX + kDemoTileSize) << "walked away from the spawn";
            ASSERT_EQ(Me()->m_freezeState, 0);
            const size_t asked = CountReceived("action|respawn");
            const CL_Vec2<float> centre = Me()->GetRect().GetCenter();
            const int32_t x = static_cast<int32_t>(centre.x) / kDemoTileSize;
            const int32_t y = static_cast<int32_t>(centre.y) / kDemoTileSize;
            if (c.askedFor) {
                ASSERT_NE(CreatePauseMenu(GetEntityRoot()->GetEntityByName("GUI")), nullptr);
                Entity* respawn = GetEntityRoot()->GetEntityByName("PauseMenuSub")->GetEntityByName("Respawn");
                ASSERT_NE(respawn, nullptr);
                VariantList press;
                press.Get(1).SetEntity(respawn);
                respawn->GetFunction("OnButtonSelected")->Call(&press);
            } else {
                // As a block the builder puts down where the player stands.
                m_server.SendTileChange(x, y, DemoItems::kDirt, DemoGameSession::kFirstScriptedNetID + 1);
            }
            ASSERT_TRUE(Play([&] { return CountReceived("action|respawn") > asked; })) << "waited for the ask";
            const auto freezeState = [&] { return Me() ? Me()->m_freezeState : -1; };
            if (c.askedFor)
                ASSERT_TRUE(Play([&] { return freezeState() == kFreezeDead; })) << "waited for the death";
            else
                EXPECT_EQ(freezeState(), kFreezeDead) << "the client played the death";
            // The answer alone must end the client's wait: the block stays until the player is back.
            const bool respawned = Play([&] { return freezeState() == 0; });
            EXPECT_TRUE(respawned) << "waited for the respawn";
            ExpectOneSession();
            if (!respawned || HasFailure())
                return;
            EXPECT_FLOAT_EQ(Me()->m_pos.x, testsupport::kDemoSpawnX);
            EXPECT_FLOAT_EQ(Me()->m_pos.y, spawnY);
            if (!c.askedFor)
                m_server.SendTileChange(x, y, DemoItems::kFist, DemoGameSession::kFirstScriptedNetID + 1);
            // Past the client's wait for an answer.
            PlayFor(4000);
            ExpectOneSession();
            ASSERT_NE(Me(), nullptr);
            EXPECT_EQ(Me()->m_freezeState, 0);
            EXPECT_TRUE(StandsOnTheGround(world));
        }
    }
}

// Exit World takes the player out of the demo's world, with the respawn it had just asked for: in the
// world select menu nothing of the world it left reaches it (its scripted players greet only those
// who are there), and back in the world it stands at the spawn, alive, and is greeted again.
TEST_F(DemoLifeTest, ExitWorldLeavesTheWorldBehind)
{
    EnterStart();
    Join("START");
    const auto press = [&](const char* button) {
        ASSERT_NE(CreatePauseMenu(GetEntityRoot()->GetEntityByName("GUI")), nullptr);
        Entity* entity = GetEntityRoot()->GetEntityByName("PauseMenuSub")->GetEntityByName(button);
        ASSERT_NE(entity, nullptr) << button;
        VariantList list;
        list.Get(1).SetEntity(entity);
        entity->GetFunction("OnButtonSelected")->Call(&list);
    };
    const auto greetings = [&] { return CountConsole("<`wAda``> Hi! Welcome to START."); };
    const auto scriptedLines = [&] { return CountConsole("<`wAda``>") + CountConsole("<`wTomas``>"); };
    press("Respawn");
    ASSERT_TRUE(Play([&] { return Me() && Me()->m_freezeState == kFreezeDead; })) << "waited for the death";
    press("Quit");
    ASSERT_EQ(GameLogic()->GetWorld(), nullptr);
    const size_t heard = scriptedLines();
    // Past both scripted players' greetings and the respawn.
    PlayFor(8000);
    EXPECT_EQ(scriptedLines(), heard) << "the scripted players of the world left behind spoke to the menu";
    const size_t greeted = greetings();
    Join("START");
    EXPECT_EQ(Me()->m_freezeState, 0);
    EXPECT_FLOAT_EQ(Me()->m_pos.x, testsupport::kDemoSpawnX);
    EXPECT_FLOAT_EQ(Me()->m_pos.y, testsupport::kDemoSpawnY);
    EXPECT_TRUE(Play([&] { return greetings() > greeted; })) << "waited for the greeting";
    PlayFor(2000);
    EXPECT_EQ(Me()->m_freezeState, 0);
    EXPECT_TRUE(StandsOnTheGround("START"));
    ExpectOneSession();
}

// The world select menu as the player sees it: drawn with the generated game folder's fonts and pictures.
class DemoExitWorldTest : public DemoLifeTest {
protected:
    DemoExitWorldTest()
    {
        EXPECT_TRUE(testsupport::LinkGeneratedGameData(m_program.Path()));
        const char* fonts[] = {"interface/font_century_gothic.hxfont", "interface/font_century_gothic_big.hxfont"};
        for (int i = 0; i < BaseApp::kFontCount; ++i)
            EXPECT_TRUE(m_app->GetFont(i)->Load(fonts[i % 2]));
    }

    // The generated folder's sheets, decoded once in the program.
    testsupport::SharedGameSheets m_sheets;
    testsupport::TestRenderer m_renderer{m_program.Path(), 1024, 768};
};

// Exit World offers the demo's worlds as a server offers its own: the world select menu shows a button
// for each (the player need not type a name), and pressing one takes the player there.
TEST_F(DemoExitWorldTest, ExitWorldOffersTheDemosWorlds)
{
    EnterStart();
    ASSERT_NE(CreatePauseMenu(GetEntityRoot()->GetEntityByName("GUI")), nullptr);
    Entity* quit = GetEntityRoot()->GetEntityByName("PauseMenuSub")->GetEntityByName("Quit");
    ASSERT_NE(quit, nullptr);
    VariantList press;
    press.Get(1).SetEntity(quit);
    quit->GetFunction("OnButtonSelected")->Call(&press);
    const auto offered = [](const std::string& world) {
        Entity* menu = GetEntityRoot()->GetEntityByName("WorldSelectMenu");
        return menu ? menu->GetEntityByName("button|" + world) : nullptr;
    };
    ASSERT_TRUE(Play([&] { return offered("START") && offered("MARKET") && offered("GARDEN"); }))
        << "waited for the demo's worlds in the world select menu";
    // The menu's buttons take presses once it has come in.
    PlayFor(1500);
    VariantList choose;
    choose.Get(1).SetEntity(offered("MARKET"));
    offered("MARKET")->GetFunction("OnButtonSelected")->Call(&choose);
    ASSERT_TRUE(Play([&] { return GameLogic()->GetWorld() && GameLogic()->GetWorld()->GetName() == "MARKET" && Me(); }))
        << "waited for the world MARKET";
    ExpectOneSession();
}

}  // namespace
