// The rainbow items worn by the lab's avatar: the cape's frames and its back-slot trail leaning
// against the velocity; the shoes' two cells with the walk and their trail emitter.
#include "itemrender/RainbowCapeRenderObject.h"
#include "itemrender/RainbowShoesRenderObject.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kRainbowCape = 9064;
constexpr uint16_t kRainbowShoes = 11164;
constexpr int32_t kRainbowShoesTrail = 868;

class RainbowCapeRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    RainbowCapeRenderObjectTest()
    {
        AddItem(kRainbowCape, kSlotBack, 1, 1, "particles8.hxtex");
        ItemInfo& shoes = AddItem(kRainbowShoes, kSlotFeet, 4, 1, "particles9.hxtex");
        shoes.frameList = "4,1|5,1";
        AddItem(6294, kSlotPants);
    }
    AvatarRenderData& WearItems(uint16_t back, uint16_t feet, uint16_t pants = 0)
    {
        AvatarRenderData& d = Wear({0, 0, pants, feet, 0, 0, back, 0, 0});
        Walk(0.0f);
        Frame();
        return d;
    }
};

// The cape cycles row 13's cells 5 to 8 at the item's period.
TEST_F(RainbowCapeRenderObjectTest, CapeCyclesItsFourCells)
{
    WearItems(kRainbowCape, 0);
    std::set<std::pair<int32_t, int32_t>> seen;
    for (int i = 0; i < 8; ++i) {
        Frame(100);
        for (const ItemDrawRow& row : DrawsOf(ItemSheet(kRainbowCape)))
            seen.insert({row.cellX, row.cellY});
    }
    EXPECT_EQ(seen, (std::set<std::pair<int32_t, int32_t>>{{5, 13}, {6, 13}, {7, 13}, {8, 13}}));
}

// Moving runs the trail (275) on the back-slot emitter, pointing away from the facing, its offset
// -0.3 times the velocity (7 lower) within 36 either way; standing stops it, but leaves another
// effect on that emitter alone.
TEST_F(RainbowCapeRenderObjectTest, CapeTrailLeansAgainstTheVelocity)
{
    AvatarRenderData& d = WearItems(kRainbowCape, 0);
    auto* cape = RegistryObject<RainbowCapeRenderObject>(kRainbowCape);
    ASSERT_NE(cape, nullptr);
    ParticleEmitter& back = SlotEmitter(kSlotBack);
    const auto effects = [&] { cape->UpdateEffects(&d, false, false, false, false); };
    struct Case {
        CL_Vec2<float> velocity;
        bool left;
        CL_Vec2<float> offset;
        float direction;
    };
    for (const Case& c : {Case{{40, 0}, false, {-12, 7}, 180}, Case{{0, 200}, true, {0, -36}, 0},
                          Case{{-200, -100}, false, {36, 36}, 180}}) {
        d.m_velocity = c.velocity;
        d.m_facingLeft = c.left;
        effects();
        EXPECT_TRUE(IsRunningEffect(back, RainbowCapeRenderObject::kTrailEffect));
        EXPECT_EQ(back.m_vars.m_offset, c.offset);
        EXPECT_FLOAT_EQ(back.m_vars.m_value, c.direction);
    }
    d.m_velocity = {};
    effects();
    EXPECT_FALSE(back.m_bActive);
    back.Setup(40, d.m_pos, 0.0f, false);
    effects();
    EXPECT_TRUE(IsRunningEffect(back, 40));
}

// The shoes draw the row below the item row with the back leg's lift, then the item row with the
// front leg's; with pants 6294 nothing is drawn on the feet but the trail (868) still runs while
// walking on the ground, and stops on standing.
TEST_F(RainbowCapeRenderObjectTest, ShoesFollowTheLegsAndTrailWhileWalking)
{
    AvatarRenderData& d = WearItems(0, kRainbowShoes);
    auto* shoes = RegistryObject<RainbowShoesRenderObject>(kRainbowShoes);
    ASSERT_NE(shoes, nullptr);
    d.m_backLegOffset = 3.0f;
    d.m_frontLegOffset = -1.0f;
    shoes->m_pAvatarRenderData = &d;
    shoes->m_pAvatarRenderer = m_renderer;
    shoes->m_scale = {2.0f, 2.0f};
    LogDraws();
    shoes->RenderFeet(200.0f, 300.0f, kRainbowShoes, 0.0f, 0, 0xFFFFFFFF, true, false);
    const float y = 300.0f - d.m_scale.y * d.SumRenderObjectOffsets().y;
    const std::vector<ItemDrawRow> drawn = DrawsOf(ItemSheet(kRainbowShoes));
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], (ItemDrawRow{4, 3, {200.0f, y + 6.0f}, 0xFFFFFFFF, true}));
    EXPECT_EQ(drawn[1], (ItemDrawRow{4, 2, {200.0f, y - 2.0f}, 0xFFFFFFFF, true}));

    AvatarRenderData& raptor = WearItems(0, kRainbowShoes, 6294);
    auto* raptorShoes = RegistryObject<RainbowShoesRenderObject>(kRainbowShoes);
    ASSERT_NE(raptorShoes, nullptr);
    Walk(30.0f);
    Frame();
    EXPECT_TRUE(DrawsOf(ItemSheet(kRainbowShoes)).empty());
    raptorShoes->UpdateEffects(&raptor, false, false, false, false);
    EXPECT_EQ(RunningEmitters(kRainbowShoesTrail).size(), 1u);
    Walk(0.0f);
    raptorShoes->UpdateEffects(&raptor, false, false, false, false);
    EXPECT_TRUE(RunningEmitters(kRainbowShoesTrail).empty());
}

}  // namespace
