// The slithering slippers and the snow leopard shawl on the lab's avatar: their slot effects by
// motion and facing, and the shawl's two cells.
#include "itemrender/SlitheringSlippersRenderObject.h"
#include "itemrender/SnowLeopardShawlRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t kSlipperItem = 9420;
constexpr uint16_t kShawlItem = 10438;

class SlitheringSlippersRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    SlitheringSlippersRenderObjectTest()
    {
        AddItem(kSlipperItem, kSlotFeet);
        AddItem(kShawlItem, kSlotBack, 2, 2, "particles8.hxtex");
    }
};

// Walking on the ground the feet run 336 started beside them, 24 to the right with value 10 facing right,
// 24 to the left with value 180 facing left, restarted when the avatar turns; in the air it stops.
// Pants 6294 lift it by 1.5 x the avatar's scale.
TEST_F(SlitheringSlippersRenderObjectTest, TrailByFacing)
{
    AvatarRenderData& d = Wear({0, 0, 0, kSlipperItem, 0, 0, 0, 0, 0});
    auto* slippers = RegistryObject<SlitheringSlippersRenderObject>(kSlipperItem);
    ASSERT_NE(slippers, nullptr);
    EXPECT_FALSE(slippers->ReplacesDefaultLayer(kSlotFeet));
    ParticleEmitter& trail = SlotEmitter(kSlotFeet);
    struct Case {
        bool left;
        float x;
        float value;
    };
    for (const Case& c : {Case{false, 124.0f, 10.0f}, Case{true, 76.0f, 180.0f}}) {
        SCOPED_TRACE(c.left);
        Walk(c.left ? -30.0f : 30.0f);
        d.m_facingLeft = c.left;
        slippers->UpdateEffects(&d, false, false, false, false);
        ASSERT_TRUE(trail.m_bActive);
        EXPECT_EQ(trail.m_vars.m_effectType, 336);
        EXPECT_EQ(trail.m_vars.m_pos, (CL_Vec2<float>{c.x, 160.0f}));
        EXPECT_EQ(trail.m_vars.m_value, c.value);
        EXPECT_EQ(d.m_prevFacingLeft, c.left ? 1 : 0);
    }
    ChangeClothes({0, 0, 6294, kSlipperItem, 0, 0, 0, 0, 0});
    slippers->UpdateEffects(&d, false, false, false, false);
    EXPECT_EQ(trail.m_vars.m_offset.y, 1.5f);
    Fly(-40.0f);
    slippers->UpdateEffects(&d, false, false, false, false);
    EXPECT_FALSE(trail.m_bActive);
}

// Moving, the back slot streams 591 bent by -8 x the x speed within -30..30, value 1 facing left;
// standing still stops it. The shawl shows (15, 29) behind the body.
TEST_F(SlitheringSlippersRenderObjectTest, ShawlStream)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kShawlItem, 0, 0});
    auto* shawl = RegistryObject<SnowLeopardShawlRenderObject>(kShawlItem);
    ASSERT_NE(shawl, nullptr);
    ParticleEmitter& stream = SlotEmitter(kSlotBack);
    struct Case {
        float vx;
        bool left;
        float bend;
    };
    for (const Case& c : {Case{10.0f, false, -30.0f}, Case{-2.0f, true, 16.0f}, Case{-10.0f, true, 30.0f}}) {
        SCOPED_TRACE(c.vx);
        Walk(c.vx);
        d.m_facingLeft = c.left;
        shawl->UpdateEffects(&d, false, false, false, false);
        ASSERT_TRUE(stream.m_bActive);
        EXPECT_EQ(stream.m_vars.m_effectType, 591);
        EXPECT_EQ(stream.m_vars.m_offset, (CL_Vec2<float>{c.bend, 0.0f}));
        EXPECT_EQ(stream.m_vars.m_value, c.left ? 1.0f : 0.0f);
    }
    Walk(0.0f);
    shawl->UpdateEffects(&d, false, false, false, false);
    EXPECT_FALSE(stream.m_bActive);

    Frame();
    LogDraws();
    shawl->RenderBackBehind(50.0f, 80.0f, kShawlItem, 0xFFFFFFFF, false);
    const std::vector<testsupport::ItemDrawRow> drawn = DrawsOf(ItemSheet(kShawlItem));
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ((ItemCell{drawn.back().cellX, drawn.back().cellY}), (ItemCell{15, 29}));
}

}  // namespace
