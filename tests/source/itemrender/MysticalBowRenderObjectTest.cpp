// The mystical bow and the bows the registry clones from it, worn by the lab's avatar.
#include "itemrender/MysticalBowRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kMysticBow = 11440;
constexpr uint16_t kMysticExtraBow = 11442;
constexpr uint16_t kMysticOtherBow = 11500;

class MysticalBowRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    MysticalBowRenderObjectTest()
    {
        AddItem(kMysticBow, kSlotHand, 2, 0, "particles8.hxtex");
        for (uint16_t id : {kMysticExtraBow, kMysticOtherBow}) {
            ItemInfo& clone = AddItem(id, kSlotHand, 2, 0, "particles8.hxtex");
            clone.renderFlags = 0x100000;
            clone.prototypeItemId = kMysticBow;
        }
    }

    // Punches from the next frame on with the bow's shot (punch effect 111).
    void Shoot(AvatarRenderData& d)
    {
        HoldPunch(true);
        d.m_punchEffectId = 111;
        Owner().m_punchEffect = 111;
    }
};

// The registry makes a bow of their own id for the items naming 11440 as their prototype; the glow
// cell is (4, 0) for 11440, (6, 0) for 11442 and (0, 0) for any other; only 11442 runs 1015.
TEST_F(MysticalBowRenderObjectTest, ClonesTakeTheirOwnIdGlowCellAndExtraEmitter)
{
    struct Case {
        uint16_t id;
        CL_Vec2<int32_t> glowCell;
        size_t extraEmitters;
    };
    const Case cases[] = {{kMysticBow, {4, 0}, 0}, {kMysticOtherBow, {0, 0}, 0}, {kMysticExtraBow, {6, 0}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Wear({0, 0, 0, 0, 0, c.id, 0, 0, 0});
        auto* bow = RegistryObject<MysticalBowRenderObject>(c.id);
        ASSERT_NE(bow, nullptr);
        EXPECT_EQ(bow->m_itemId, c.id);
        Frame();
        EXPECT_EQ(RunningEmitters(1015).size(), c.extraEmitters);
        const std::vector<ItemDrawRow> drawn = DrawsOf(bow->m_pSurface);
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0].cellX, 2);
        EXPECT_EQ(drawn[1].cellX, c.glowCell.x);
        EXPECT_EQ(drawn[1].cellY, c.glowCell.y);
    }
}

// The first shooting frame aims the front arm and restarts the shot at once (both timers are held
// full while not shooting); the shot emitter 1011 then restarts every 0.25 s: with 16 ms frames the
// timer passes 0.25 after sixteen frames and the seventeenth restarts it. The shot flies from 16
// pixels along the aim from the shoulder (-7, -12) toward the punch target.
TEST_F(MysticalBowRenderObjectTest, ShotRestartsAtOnceThenEveryQuarterSecond)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kMysticBow, 0, 0, 0});
    Frame();
    auto* bow = RegistryObject<MysticalBowRenderObject>(kMysticBow);
    ASSERT_NE(bow, nullptr);
    Shoot(d);
    std::vector<int> restarts;
    for (int frame = 0; frame < 40; ++frame) {
        d.m_punchEffectId = 111;
        Update();
        const float before = bow->GetState(&d)->m_weaponTimer;
        Draw();
        ASSERT_EQ(d.m_animState, kAnimPunch);
        if (bow->GetState(&d)->m_weaponTimer == 0.0f && before != 0.0f)
            restarts.push_back(frame);
        if (frame == 0) {
            const std::vector<ParticleEmitter*> shots = RunningEmitters(1011);
            ASSERT_EQ(shots.size(), 1u);
            const CL_Vec2<float> shoulder{d.m_pos.x - 7.0f, d.m_pos.y - 12.0f};
            const CL_Vec2<float> aim = d.m_targetPos - shoulder;
            const float length = std::sqrt(aim.x * aim.x + aim.y * aim.y);
            EXPECT_NEAR(shots[0]->m_vars.m_pos.x, shoulder.x + 16.0f * aim.x / length, 0.01f);
            EXPECT_NEAR(shots[0]->m_vars.m_pos.y, shoulder.y + 16.0f * aim.y / length, 0.01f);
            EXPECT_EQ(shots[0]->m_vars.m_targetPos, d.m_targetPos);
            EXPECT_EQ(shots[0]->m_vars.m_itemID, kMysticBow);
            EXPECT_FLOAT_EQ(shots[0]->m_vars.m_value, 1.0f);
        }
        m_particles.Update();
    }
    EXPECT_EQ(restarts, (std::vector<int>{0, 17, 34}));
    EXPECT_EQ(RunningEmitters(1019).size(), 1u);
    EXPECT_EQ(RunningEmitters(1018).size(), 1u);
    HoldPunch(false);
    d.m_punchEffectId = 0;
    Owner().m_punchEffect = 0;
    for (int frame = 0; frame < 100 && d.m_animState == kAnimPunch; ++frame)
        Frame();
    Frame();
    EXPECT_TRUE(RunningEmitters(1011).empty());
    EXPECT_TRUE(RunningEmitters(1019).empty());
    EXPECT_FLOAT_EQ(bow->GetState(&d)->m_weaponTimer, 0.25f);
}

// While idle the glow follows a 2000 ms sine plus 0.5, held within 0.2..1; each aim update of a shot
// takes a tenth of the gap to 1. The glow cell's alpha is the glow's share of 255.
TEST_F(MysticalBowRenderObjectTest, GlowPulsesWhileIdleAndClimbsWhileAiming)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kMysticBow, 0, 0, 0});
    Frame();
    auto* bow = RegistryObject<MysticalBowRenderObject>(kMysticBow);
    ASSERT_NE(bow, nullptr);
    for (int frame = 0; frame < 130; ++frame) {
        Frame();
        const float glow = bow->GetState(&d)->m_glow;
        EXPECT_GE(glow, 0.2f);
        EXPECT_LE(glow, 1.0f);
        const ItemDrawRow cell = DrawsOf(bow->m_pSurface).at(1);
        EXPECT_EQ(cell.color & 0xFF, static_cast<uint32_t>(255.0f * glow));
    }
    const float idle = bow->GetState(&d)->m_glow;
    Shoot(d);
    d.m_punchEffectId = 111;
    Update();
    Draw();
    EXPECT_FLOAT_EQ(bow->GetState(&d)->m_glow, idle + (1.0f - idle) * 0.1f);
    EXPECT_FLOAT_EQ(d.m_blackRainbowBowValue, 0.0f);
}

// A non-zero extra colour draws the bow cell alone; walking runs 1013 and 1014; the effects of a
// disguised avatar (the record skips them, so the slot is called as a disguise look would) turn
// every emitter off.
TEST_F(MysticalBowRenderObjectTest, TintedPassWalkingAndDisguise)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kMysticExtraBow, 0, 0, 0});
    Walk(60.0f);
    Frame();
    EXPECT_EQ(RunningEmitters(1013).size(), 1u);
    EXPECT_EQ(RunningEmitters(1014).size(), 1u);
    auto* bow = RegistryObject<MysticalBowRenderObject>(kMysticExtraBow);
    ASSERT_NE(bow, nullptr);
    LogDraws();
    bow->RenderHandItem(kAvatarPos.x, kAvatarPos.y, 0.0f, kMysticExtraBow, d.m_skinColor, 0xFFFFFFFF, false, 0x808080FF);
    ASSERT_EQ(DrawsOf(bow->m_pSurface).size(), 1u);
    EXPECT_EQ(DrawsOf(bow->m_pSurface)[0].cellX, 2);
    d.m_isDisguised = 1;
    bow->UpdateEffects(&d, false, false, false, false);
    for (int type : {1013, 1014, 1015, 1019, 1018, 1011})
        EXPECT_TRUE(RunningEmitters(type).empty()) << type;
}

}  // namespace
