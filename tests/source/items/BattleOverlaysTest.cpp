// The avatar overlay stage of a running game, drawn with the software renderer: a card battle's
// health bars are drawn for each of its avatars that is drawn (and not at all once none is), a
// pet battle's HUD only while the local player is drawn in it, and a running team game's scoreboard
// for the local player while it fights in no pet battle. The bars draw in pure green, which nothing
// else of the test's empty world shows; without battles, only the scoreboard lights its black.
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "avatar/NetObjectManager.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/renderer/RenderBatcher.h"
#include "items/PetBattle.h"
#include "items/PetBattleList.h"
#include "items/PvpCardBattle.h"
#include "items/PvpCardBattleList.h"
#include "items/TeamGameState.h"
#include "source/hud/InventoryLayout.h"
#include "session/GameLogicComponent.h"
#include "source/App.h"
#include "tests/source/items/BattleTestSupport.h"
#include "tests/support/game/GameAppRenderTest.h"
#include "world/WorldCamera.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

constexpr int32_t kOverlayLocalNetId = 5;
constexpr int32_t kOverlayOtherNetId = 6;
constexpr int32_t kOverlayCardBattle = 11;
constexpr int32_t kOverlayPetBattle = 12;

class BattleOverlaysTest : public testsupport::GameAppRenderTest {
protected:
    BattleOverlaysTest() : GameAppRenderTest(320, 240)
    {
        StartApp();
        LoadTestFonts();
        m_app->Update();
        GetEntityRoot()->GetEntityByName("GUI")->RemoveEntitiesByNameNow("MainMenu");
        m_app->GetGameLogic()->CreateWorld();
        // The world's view takes the game's screen size with its next frame.
        m_app->GetGameLogic()->GetParent()->GetVar("size2d")->SetVector2({320.0f, 240.0f});
        m_app->Update();
        // The two players stand where the view shows them, in the middle of its lower half.
        Spawn(kOverlayLocalNetId, "Me", {100.0f, 180.0f}, true);
        Spawn(kOverlayOtherNetId, "Ann", {200.0f, 180.0f}, false);
    }

    ~BattleOverlaysTest() override
    {
        ClearPetBattles();
        ClearPvpCardBattles();
        DestroyAvatarRenderer();
    }

    // An avatar at the world point the view shows at `screen`.
    void Spawn(int32_t netId, const std::string& name, CL_Vec2<float> screen, bool local)
    {
        const CL_Vec2<float> at = GetWorldCamera()->ScreenToWorld(screen);
        std::string text = "spawn|avatar\nnetID|" + std::to_string(netId) + "\nuserID|" + std::to_string(40 + netId) +
                           "\nname|" + name + "\ninvis|0\nmstate|0\nsmstate|0\ncolrect|0|0|20|30\nposXY|" +
                           std::to_string(static_cast<int32_t>(at.x)) + "|" + std::to_string(static_cast<int32_t>(at.y)) +
                           "\n";
        if (local)
            text += "type|local\n";
        VariantList call = VariantListFromOne(VariantFromString(text));
        m_app->GetGameLogic()->GetFunction("OnSpawn")->Call(&call);
    }

    NetAvatar* Avatar(int32_t netId) { return m_app->GetGameLogic()->GetNetObjectManager()->GetObjectByNetID(netId); }

    // The pixels of the bars.
    size_t GreenPixelsDrawn()
    {
        return PixelsDrawn([](const platform::render::Pixel& p) { return p.r == 0 && p.g == 255 && p.b == 0; });
    }

    // Everything drawn over the black background of the empty world.
    size_t LitPixelsDrawn()
    {
        return PixelsDrawn([](const platform::render::Pixel& p) { return p.r != 0 || p.g != 0 || p.b != 0; });
    }

    // Draws the game's world with its overlays and counts the picture's pixels that `counted` picks.
    template <typename Counted>
    size_t PixelsDrawn(Counted counted)
    {
        FillBackground(0x000000FF);
        VariantList render = VariantListFromOne(VariantFromVector2({0.0f, 0.0f}));
        m_app->GetGameLogic()->GetParent()->GetFunction("OnRender")->Call(&render);
        g_globalBatcher.Flush();
        Kit().Frame();
        const platform::render::Framebuffer& picture = Kit().GetFramebuffer();
        size_t count = 0;
        for (uint32_t y = 0; y < picture.GetHeight(); ++y) {
            for (uint32_t x = 0; x < picture.GetWidth(); ++x) {
                const platform::render::Pixel pixel = At(static_cast<int32_t>(x), static_cast<int32_t>(y));
                count += counted(pixel) ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(BattleOverlaysTest, CardBattleBarsFollowTheDrawnAvatars)
{
    EXPECT_EQ(GreenPixelsDrawn(), 0u);
    ZezuUpdatePacket start{};
    start.packetType = 42;
    start.tileX = kOverlayCardBattle;
    DeliverZezu(start, CardBattleStartBytes(kOverlayLocalNetId, kOverlayOtherNetId), HandlePvpCardBattlePacket);
    ASSERT_NE(FindPvpCardBattle(kOverlayCardBattle), nullptr);
    EXPECT_GT(GreenPixelsDrawn(), 0u);

    // Neither avatar of the battle is drawn any more: the running battle shows no bars.
    Avatar(kOverlayLocalNetId)->m_cardBattleID = -1;
    Avatar(kOverlayOtherNetId)->m_cardBattleID = -1;
    ASSERT_TRUE(FindPvpCardBattle(kOverlayCardBattle)->IsActive());
    EXPECT_EQ(GreenPixelsDrawn(), 0u);
}

TEST_F(BattleOverlaysTest, ThePetBattleHudIsDrawnForTheLocalPlayerOnly)
{
    StartSideBytes sides[2];
    sides[0].netId = kOverlayLocalNetId;
    sides[1].netId = kOverlayOtherNetId;
    DeliverPetBattleStart(kOverlayPetBattle, sides);
    PetBattle* battle = FindPetBattle(kOverlayPetBattle);
    ASSERT_TRUE(battle->IsActive());
    // The bars show the displayed health, which the frames bring up to the pets' health.
    battle->GetSide(0).pets[0].displayedHealth = 100.0f;
    EXPECT_GT(GreenPixelsDrawn(), 0u);

    // The other player is drawn in the same battle, but the HUD belongs to the local player alone.
    Avatar(kOverlayLocalNetId)->m_petBattleID = -1;
    ASSERT_EQ(Avatar(kOverlayOtherNetId)->m_petBattleID, kOverlayPetBattle);
    EXPECT_EQ(GreenPixelsDrawn(), 0u);
}

TEST_F(BattleOverlaysTest, TheScoreboardGivesWayToThePetBattleHud)
{
    // The small screen's HUD leaves no room above the inventory panel; the panel is moved down to
    // the screen's bottom edge.
    InventoryLayout& layout = GetInventoryLayout();
    const float panelTop = std::exchange(layout.inventoryTopOnScreen, 240.0f);
    const size_t litWithoutGame = LitPixelsDrawn();
    TeamGameState& game = *m_app->GetGameLogic()->GetTeamGameState();
    game.title = "Race";
    game.teamCount = 0;
    game.active = true;
    NetAvatar* me = Avatar(kOverlayLocalNetId);
    me->m_battleTeam = 0;
    me->m_battleScore = 3;
    game.UpdateLeaders(*m_app->GetGameLogic()->GetNetObjectManager());
    EXPECT_GT(LitPixelsDrawn(), litWithoutGame) << "the title, score and name of the scoreboard";

    // In a pet battle the local player sees the battle's HUD alone, as without a team game.
    StartSideBytes sides[2];
    sides[0].netId = kOverlayLocalNetId;
    sides[1].netId = kOverlayOtherNetId;
    DeliverPetBattleStart(kOverlayPetBattle, sides);
    EXPECT_EQ(me->m_petBattleID, kOverlayPetBattle);
    const size_t litWithGame = LitPixelsDrawn();
    game.active = false;
    EXPECT_EQ(LitPixelsDrawn(), litWithGame);
    layout.inventoryTopOnScreen = panelTop;
}

}  // namespace
