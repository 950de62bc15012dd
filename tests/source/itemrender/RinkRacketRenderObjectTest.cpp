// The rink racket worn by the lab's avatar: the arm pose and the puck before the stick, the ice
// spray while skating, the slap shot of punch 111 and the effect at every tile the avatar hits.
#include "itemrender/RinkRacketRenderObject.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kRinkRacket = 11358;

class RinkRacketRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    RinkRacketRenderObjectTest() { AddItem(kRinkRacket, kSlotHand, 2, 1, "particles8.hxtex"); }

    AvatarRenderData& WearRacket()
    {
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kRinkRacket, 0, 0, 0});
        Walk(0.0f);
        Frame();
        return d;
    }
    RinkRacketRenderObject& Racket() { return *RegistryObject<RinkRacketRenderObject>(kRinkRacket); }
    // The puck sprites a direct call of the hand layer draws at (100, 150).
    std::vector<ItemSpriteRow> PuckAfterHandLayer(AvatarRenderData& d)
    {
        RinkRacketRenderObject& racket = Racket();
        racket.m_pAvatarRenderData = &d;
        racket.m_pAvatarRenderer = m_renderer;
        racket.m_scale = {1.0f, 1.0f};
        racket.Update();
        LogDraws();
        racket.RenderHandItem(100.0f, 150.0f, 0.0f, kRinkRacket, 0xB4C8F0FF, 0xFFFFFFFF, d.m_facingLeft != 0, 0);
        std::vector<ItemSpriteRow> puck;
        for (const ItemSpriteRow& row : SpritesOf(racket.m_pPuckSurface)) {
            if (row.cellX == 24 && row.cellY == 4)
                puck.push_back(row);
        }
        return puck;
    }
};

// On the ground the arm is held at -55 and the puck sits 16 ahead of the hand and 2 up (times the
// avatar's height scale, mirrored with the facing); none in the air or during the slap shot.
TEST_F(RinkRacketRenderObjectTest, PuckSitsBeforeTheStickOnTheGround)
{
    AvatarRenderData& d = WearRacket();
    d.m_scale = {1.0f, 2.0f};
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left);
        d.m_facingLeft = left;
        testsupport::ExpectSprites(
            PuckAfterHandLayer(d),
            {{24, 4, {left ? 68.0f : 132.0f, 146.0f}, {1, 1}, 1, 0xFFFFFFFF, 0, {}, false}});
        EXPECT_FLOAT_EQ(d.m_frontArmAngle, -55.0f);
    }
    d.m_onGround = 0;
    EXPECT_TRUE(PuckAfterHandLayer(d).empty());
    d.m_onGround = 1;
    d.m_animState = kAnimPunch;
    d.m_punchEffectId = 111;
    EXPECT_TRUE(PuckAfterHandLayer(d).empty());
}

// Skating on the ground sprays ice (993) behind the feet; the slap shot (992) runs only while punch
// 111 is held, and the spray stops meanwhile; unequipping stops both.
TEST_F(RinkRacketRenderObjectTest, SprayWhileSkatingAndTheSlapShotOnPunch111)
{
    AvatarRenderData& d = WearRacket();
    RinkRacketRenderObject& racket = Racket();
    const auto effects = [&] { racket.UpdateEffects(&d, false, false, false, false); };
    d.m_velocity = {40.0f, 0.0f};
    effects();
    ASSERT_EQ(RunningEmitters(993).size(), 1u);
    EXPECT_EQ(RunningEmitters(993)[0]->m_vars.m_offset, (CL_Vec2<float>{-5.0f, 2.0f}));
    EXPECT_TRUE(RunningEmitters(992).empty());
    d.m_animState = kAnimPunch;
    d.m_punchEffectId = 40;
    effects();
    EXPECT_TRUE(RunningEmitters(992).empty());
    d.m_punchEffectId = 111;
    effects();
    EXPECT_EQ(RunningEmitters(992).size(), 1u);
    EXPECT_TRUE(RunningEmitters(993).empty());
    racket.OnUnequip(&d);
    EXPECT_TRUE(RunningEmitters(992).empty());
}

// A tile the avatar hits gets the racket's effect (995) at its centre, and the built-in hit
// effects of the avatar still run.
TEST_F(RinkRacketRenderObjectTest, TileHitsStartTheRacketsEffect)
{
    AvatarRenderData& d = WearRacket();
    Tile* tile = PunchedTile();
    ASSERT_NE(tile, nullptr);
    d.ShowTileHit(tile);
    const std::vector<ParticleEmitter*> hits = RunningEmitters(RinkRacketRenderObject::kTileHitEffect);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->m_vars.m_pos, tile->GetCenterPos());
    EXPECT_FALSE(Racket().ConsumesTileHit());
}

}  // namespace
