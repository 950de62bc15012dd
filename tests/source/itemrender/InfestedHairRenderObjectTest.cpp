// The infested hair, jump hair and multi-state hair worn by the lab's avatar.
#include "itemrender/InfestedHairRenderObject.h"
#include "itemrender/JumpHairRenderObject.h"
#include "itemrender/MultiStateRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::ItemDrawRow;
using HairCells = std::set<std::pair<int32_t, int32_t>>;

constexpr uint16_t kInfested = 10212;
constexpr uint16_t kJumpHair = 5482;
constexpr uint16_t kMultiHair = 5712;
constexpr uint16_t kCreatureHidingHat = 10166;

class InfestedHairRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    InfestedHairRenderObjectTest()
    {
        AddItem(kInfested, kSlotHair, 11, 25, "particles8.hxtex");
        AddItem(kJumpHair, kSlotHair, 1, 3, "particles8.hxtex");
        AddItem(kMultiHair, kSlotHair, 4, 2, "particles8.hxtex");
        AddItem(kCreatureHidingHat, kSlotHat, 3, 3);
    }

    // The cells of `sheet` drawn in the last frame whose row is `row`.
    HairCells CellsInRow(SurfaceAnim* sheet, int32_t row) const
    {
        HairCells cells;
        for (const ItemDrawRow& drawn : DrawsOf(sheet))
            if (drawn.cellY == row)
                cells.insert({drawn.cellX, drawn.cellY});
        return cells;
    }
};

// Standing: the creatures' bodies (0, 1) and heads (1, 1) sit beside the head, 14.1 pixels out, with
// nothing behind and the hair's first cell. Moving right: the hair alone, cycling its cells, the two
// trailing creatures (2, 1) behind the avatar turned by the hair angle, which turns toward 90; the
// creatures' effect 527 runs 24 pixels above the avatar. The hat 10166 hides all of it.
TEST_F(InfestedHairRenderObjectTest, CreaturesSitWhileStandingAndTrailWhileMoving)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, 0, kInfested, 0});
    auto* hair = RegistryObject<InfestedHairRenderObject>(kInfested);
    ASSERT_NE(hair, nullptr);
    Walk(0.0f);
    Frame();
    EXPECT_EQ(CellsInRow(hair->m_pHairSheet, 1), (HairCells{{0, 1}, {1, 1}}));
    EXPECT_EQ(hair->m_frame, 0);
    std::vector<float> bodiesX;
    for (const ItemDrawRow& drawn : DrawsOf(hair->m_pHairSheet))
        if (drawn.cellX == 0 && drawn.cellY == 1)
            bodiesX.push_back(drawn.at.x);
    ASSERT_EQ(bodiesX.size(), 2u);
    EXPECT_NEAR(bodiesX[1] - bodiesX[0], 28.2f, 0.001f);
    EXPECT_FALSE(SlotEmitter(kSlotHair).m_bActive);

    Walk(80.0f);
    std::set<int32_t> hairColumns;
    float lastAngle = 0.0f;
    for (int frame = 0; frame < 12; ++frame) {
        Frame(100);
        EXPECT_GE(d.m_infestedHairValue, lastAngle);
        lastAngle = d.m_infestedHairValue;
        for (const auto& cell : CellsInRow(hair->m_pHairSheet, 25))
            hairColumns.insert(cell.first);
    }
    EXPECT_LE(d.m_infestedHairValue, 90.0f);
    EXPECT_GT(d.m_infestedHairValue, 0.0f);
    EXPECT_EQ(hairColumns, (std::set<int32_t>{11, 12, 13, 14}));
    EXPECT_EQ(CellsInRow(hair->m_pHairSheet, 1), (HairCells{{2, 1}}));
    const ParticleEmitter& creatures = SlotEmitter(kSlotHair);
    EXPECT_TRUE(creatures.m_bActive);
    EXPECT_EQ(creatures.m_vars.m_effectType, 527);
    EXPECT_FLOAT_EQ(creatures.m_vars.m_pos.y, d.m_pos.y + d.m_renderOffset.y - 24.0f);
    // A tinted pass (alpha 200) draws no trailing creatures.
    LogDraws();
    hair->RenderBehind(kAvatarPos.x, kAvatarPos.y, 0xFFFFFFC8);
    EXPECT_TRUE(DrawsOf(hair->m_pHairSheet).empty());

    ChangeClothes({kCreatureHidingHat, 0, 0, 0, 0, 0, 0, kInfested, 0});
    Frame();
    EXPECT_TRUE(CellsInRow(hair->m_pHairSheet, 1).empty());
    EXPECT_TRUE(CellsInRow(hair->m_pHairSheet, 25).empty());
    EXPECT_FALSE(SlotEmitter(kSlotHair).m_bActive);
}

// On the ground (1, 3); rising (2, 3); falling (5, 3), or (3, 3)/(4, 3) in 100 ms turns while the
// owner glides. Falling, effect 56 runs while the jump's effect time lasts (tinted by the hair
// colour, white for 0) and stops on landing.
TEST_F(InfestedHairRenderObjectTest, JumpHairCellAndTrailFollowTheJump)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, 0, kJumpHair, 0});
    auto* hair = RegistryObject<JumpHairRenderObject>(kJumpHair);
    ASSERT_NE(hair, nullptr);
    struct Case {
        const char* name;
        bool onGround;
        float vy;
        uint8_t glide;
        HairCells cells;
    };
    const Case cases[] = {
        {"on the ground", true, 0.0f, 0, {{1, 3}}},
        {"rising", false, -40.0f, 0, {{2, 3}}},
        {"falling", false, 40.0f, 0, {{5, 3}}},
        {"gliding down", false, 40.0f, 1, {{3, 3}, {4, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HairCells seen;
        for (int frame = 0; frame < 4; ++frame) {
            Update(50);
            d.m_onGround = c.onGround;
            d.m_velocity = {0.0f, c.vy};
            d.m_itemGlideUsed = c.glide;
            Draw();
            for (const ItemDrawRow& drawn : DrawsOf(hair->m_pSurface))
                if (drawn.cellY == 3)
                    seen.insert({drawn.cellX, drawn.cellY});
        }
        EXPECT_EQ(seen, c.cells);
    }
    d.m_hairColor = 0;
    d.m_itemGlideUsed = 0;
    d.m_jumpEffectTimer = 0.5f;
    hair->UpdateEffects(&d, false, false, false, false);
    const ParticleEmitter& trail = SlotEmitter(kSlotHair);
    ASSERT_TRUE(trail.m_bActive);
    EXPECT_EQ(trail.m_vars.m_effectType, 56);
    EXPECT_EQ(trail.m_vars.m_color, (ParticleColor{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(trail.m_vars.m_offset, (CL_Vec2<float>{-2.0f, -38.0f}));
    d.m_onGround = 1;
    hair->UpdateEffects(&d, false, false, false, false);
    EXPECT_FALSE(trail.m_bActive);
}

// The first set bit of 0x40, 0x80, 0x100 picks the cell (the item's own, +1, +2) and the hair
// effect (59, 60, 61); with no bit the cell (the item's flags do not animate it) and the effect
// keep their last; dying stops the effect; facing left turns it to 180.
TEST_F(InfestedHairRenderObjectTest, MultiStateHairFollowsTheStateBits)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, 0, kMultiHair, 0});
    auto* hair = RegistryObject<MultiStateRenderObject>(kMultiHair);
    ASSERT_NE(hair, nullptr);
    Frame();
    ASSERT_EQ(hair->m_frames.size(), 3u);
    struct Case {
        uint32_t flags;
        int32_t column;
        int32_t effect;
    };
    const Case cases[] = {{0x140, 4, 59}, {0x80, 5, 60}, {0x100, 6, 61}, {0x0, 6, 61}};
    const ParticleEmitter& emitter = SlotEmitter(kSlotHair);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        d.m_stateFlags = c.flags;
        hair->UpdateEffects(&d, false, false, false, false);
        hair->Update();
        EXPECT_EQ(hair->m_frames.at(static_cast<size_t>(hair->m_frame)).x, c.column);
        EXPECT_TRUE(emitter.m_bActive);
        EXPECT_EQ(emitter.m_vars.m_effectType, c.effect);
        EXPECT_FLOAT_EQ(emitter.m_vars.m_value, 0.0f);
    }
    d.m_facingLeft = 1;
    hair->UpdateEffects(&d, false, false, false, false);
    EXPECT_FLOAT_EQ(emitter.m_vars.m_value, 180.0f);
    d.m_animState = kAnimDying;
    hair->UpdateEffects(&d, false, false, false, false);
    EXPECT_FALSE(emitter.m_bActive);
}

}  // namespace
