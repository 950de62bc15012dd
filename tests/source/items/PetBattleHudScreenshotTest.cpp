// The pet battle's HUD drawn by the software renderer, compared with the reviewed picture in
// reference/: the side names above the inventory panel's top, the active pets' bars (side 1's at
// no health still with its outline and coloured name), the bench bars (side 1's fainted pet as a
// black bar with only its name's shadow) and the two side messages, one half through its 5 seconds
// and one just set. Nothing is drawn for a battle the local player does not fight in.
// A pixel counts as different when a channel is more than 8 away; at most 1% may differ.
#include "engine/core/BaseApp.h"
#include "engine/renderer/RenderBatcher.h"
#include "items/PetBattle.h"
#include "items/PetBattleList.h"
#include "tests/source/items/BattleTestSupport.h"
#include "tests/support/engine/AppRenderTest.h"
#include "tests/support/engine/Screenshot.h"
#include "world/WorldCamera.h"

#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>

namespace {

constexpr uint32_t kHudWidth = 400;
constexpr uint32_t kHudHeight = 300;
constexpr int32_t kHudBattle = 12;
constexpr float kInventoryTop = 280.0f;

class PetBattleHudScreenshotTest : public testsupport::AppRenderTest {
protected:
    PetBattleHudScreenshotTest() : AppRenderTest(kHudWidth, kHudHeight)
    {
        ClearPetBattles();
        SetBattleHost(&m_host);
        m_host.avatars[5] = {100.0f, 100.0f, 120.0f, 130.0f};
        m_host.avatars[6] = {260.0f, 100.0f, 280.0f, 130.0f};
        m_host.localNetId = 5;
        m_host.tick = 10000;
        m_camera.m_screenSize = {static_cast<float>(kHudWidth), static_cast<float>(kHudHeight)};
    }
    ~PetBattleHudScreenshotTest() override
    {
        ClearPetBattles();
        SetBattleHost(nullptr);
    }

    static PetBattle& StartBattle()
    {
        StartSideBytes sides[2];
        sides[0].name = "Ann";
        sides[0].netId = 5;
        sides[0].petNames[0] = "Moo";
        sides[0].petNames[1] = "Pip";
        sides[1].name = "Bob";
        sides[1].netId = 6;
        sides[1].petNames[0] = "Rex";
        sides[1].petNames[1] = "Zed";
        DeliverPetBattleStart(kHudBattle, sides);
        return *FindPetBattle(kHudBattle);
    }

    void Draw(const PetBattle& battle)
    {
        const boost::signals2::scoped_connection drawing = m_app->RenderSignal.connect([&](VariantList*) {
            FillBackground(0x405060FF);
            battle.DrawHud(m_camera, kInventoryTop);
            g_globalBatcher.Flush();
        });
        RunFrame();
    }

    RecordingBattleHost m_host;
    WorldCamera m_camera;
};

TEST_F(PetBattleHudScreenshotTest, BarsNamesAndMessagesMatchTheReviewedPicture)
{
    PetBattle& battle = StartBattle();
    ASSERT_TRUE(battle.IsActive());
    PetBattleSide& ann = battle.GetSide(0);
    PetBattleSide& bob = battle.GetSide(1);
    ann.pets[0].displayedHealth = 100.0f;
    ann.pets[1].displayedHealth = 45.0f;
    bob.pets[0].displayedHealth = 0.0f;
    bob.pets[1].displayedHealth = 0.0f;
    ann.message = "Punch!";
    ann.messageTick = m_host.tick - 2500;
    bob.message = "`3Swap``";
    bob.messageTick = m_host.tick;
    Draw(battle);
    testsupport::ExpectMatchesReference(Kit().GetFramebuffer(), "tests/source/items/reference/pet-battle-hud.png", 8,
                                        0.01);
}

TEST_F(PetBattleHudScreenshotTest, NothingForABattleWithoutTheLocalPlayer)
{
    PetBattle& battle = StartBattle();
    m_host.localNetId = 7;
    Draw(battle);
    const platform::render::Pixel background = At(5, 5);
    for (uint32_t y = 0; y < kHudHeight; y += 4) {
        for (uint32_t x = 0; x < kHudWidth; x += 4)
            ASSERT_EQ(At(static_cast<int32_t>(x), static_cast<int32_t>(y)), background) << x << "," << y;
    }
}

}  // namespace
