// The mini minokawa, mysterious weapon, moonbeam staff and battle lance worn by the lab's avatar.
#include "itemrender/MiniMinokawaRenderObject.h"
#include "itemrender/MoonBeamStaffRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kMinokawa = 10694;
constexpr uint16_t kWeapon = 7098;
constexpr uint16_t kStaff = 9552;
constexpr uint16_t kLance = 10578;

class MiniMinokawaRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    MiniMinokawaRenderObjectTest()
    {
        AddItem(kMinokawa, kSlotHand, 2, 2, "particles8.hxtex").animInterval = 500;
        AddItem(kWeapon, kSlotHand, 4, 1, "particles8.hxtex");
        ItemInfo& staff = AddItem(kStaff, kSlotHand, 6, 6, "particles8.hxtex");
        staff.frameList = "6,6";
        staff.animInterval = 300;
        AddItem(kLance, kSlotHand, 2, 5, "particles8.hxtex");
    }

    static std::vector<std::pair<int32_t, int32_t>> CellsOf(const std::vector<ItemDrawRow>& rows)
    {
        std::vector<std::pair<int32_t, int32_t>> cells;
        for (const ItemDrawRow& row : rows)
            cells.emplace_back(row.cellX, row.cellY);
        return cells;
    }
};

// The figure (14, 3) is held 4 pixels behind the hand and 23 up; its glow (15, 3) only in a pass
// whose colour counts as opaque: alpha above 224, 0, or negative as a signed word (blue of 128 or
// more). Punching shows (14, 4) and (15, 4); a hidden hand item draws nothing.
TEST_F(MiniMinokawaRenderObjectTest, MinokawaGlowsOnlyForOpaqueLayerColours)
{
    using CellList = std::vector<std::pair<int32_t, int32_t>>;
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kMinokawa, 0, 0, 0});
    Frame();
    auto* minokawa = RegistryObject<MiniMinokawaRenderObject>(kMinokawa);
    ASSERT_NE(minokawa, nullptr);
    SurfaceAnim* sheet = minokawa->m_pSurface;
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(CellsOf(DrawsOf(sheet)), (CellList{{14, 3}, {15, 3}}));
    struct Case {
        const char* name;
        uint32_t layerColor;
        uint8_t animState;
        uint32_t ownerFlags;
        CellList cells;
    };
    const Case cases[] = {
        {"opaque", 0xFFFFFFFF, kAnimStand, 0, {{14, 3}, {15, 3}}},
        {"no tint", 0, kAnimStand, 0, {{14, 3}, {15, 3}}},
        {"alpha 128, blue 255", 0xFFFFFF80, kAnimStand, 0, {{14, 3}, {15, 3}}},
        {"alpha 128, blue 127", 0x7FFFFF80, kAnimStand, 0, {{14, 3}}},
        {"alpha 225, blue 0", 0x00FFFFE1, kAnimStand, 0, {{14, 3}, {15, 3}}},
        {"punching", 0xFFFFFFFF, kAnimPunch, 0, {{14, 4}, {15, 4}}},
        {"hand item hidden", 0xFFFFFFFF, kAnimStand, 0x4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.m_animState = c.animState;
        d.m_ownerStateFlags = c.ownerFlags;
        LogDraws();
        minokawa->RenderHandItem(kAvatarPos.x, kAvatarPos.y, 0.0f, kMinokawa, d.m_skinColor, c.layerColor, false, 0);
        const std::vector<ItemDrawRow> rows = DrawsOf(sheet);
        EXPECT_EQ(CellsOf(rows), c.cells);
        if (rows.size() == 2) {
            EXPECT_EQ(rows[1].color & 0xFFFFFF00, 0xFFFFFF00u);
            EXPECT_EQ(rows[0].at, rows[1].at);
        }
    }
    // Facing left holds it 8 pixels further along x: 4 ahead instead of 4 behind.
    d.m_animState = kAnimStand;
    d.m_ownerStateFlags = 0;
    LogDraws();
    minokawa->RenderHandItem(kAvatarPos.x, kAvatarPos.y, 0.0f, kMinokawa, d.m_skinColor, 0, false, 0);
    const float right = DrawsOf(sheet).at(0).at.x;
    LogDraws();
    minokawa->RenderHandItem(kAvatarPos.x, kAvatarPos.y, 0.0f, kMinokawa, d.m_skinColor, 0, true, 0);
    const ItemDrawRow left = DrawsOf(sheet).at(0);
    EXPECT_TRUE(left.mirror);
    EXPECT_NE(left.at.x, right);
}

// Standing runs 113 in the hand slot with value 1; walking 114 with value 0, moved to the tip 16
// pixels ahead of the avatar; in the air (state 2) or in plain form the effect stops.
TEST_F(MiniMinokawaRenderObjectTest, MysteriousWeaponEffectFollowsTheAnimation)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kWeapon, 0, 0, 0});
    ParticleEmitter& slot = SlotEmitter(kSlotHand);
    Walk(0.0f);
    Frame();
    ASSERT_EQ(d.m_animState, kAnimStand);
    EXPECT_TRUE(slot.m_bActive);
    EXPECT_EQ(slot.m_vars.m_effectType, 113);
    EXPECT_FLOAT_EQ(slot.m_vars.m_value, 1.0f);
    Walk(60.0f);
    Frame();
    ASSERT_EQ(d.m_animState, kAnimWalk);
    EXPECT_EQ(slot.m_vars.m_effectType, 114);
    EXPECT_FLOAT_EQ(slot.m_vars.m_value, 0.0f);
    EXPECT_FLOAT_EQ(slot.m_vars.m_pos.x, d.m_pos.x + d.m_renderOffset.x + 16.0f);
    Fly(40.0f);
    Frame();
    ASSERT_EQ(d.m_animState, kAnimAir);
    EXPECT_FALSE(slot.m_bActive);
    Walk(0.0f);
    Frame();
    EXPECT_EQ(slot.m_vars.m_effectType, 113);
    d.m_ownerStateFlags |= 0x10000;
    Frame();
    EXPECT_FALSE(slot.m_bActive);
}

// The staff's head glow (12, 8) of "particles5.hxtex" 22 pixels above the staff's head: only while
// the punch charges (effect 159), rising by 255 a second to 127 at 0.5 s, and gone at once when the
// charge ends. The staff's second layer is the cell right of its own.
TEST_F(MiniMinokawaRenderObjectTest, MoonbeamStaffChargeGlowRisesAndDropsAtOnce)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kStaff, 0, 0, 0});
    Frame();
    auto* staff = RegistryObject<MoonBeamStaffRenderObject>(kStaff);
    ASSERT_NE(staff, nullptr);
    EXPECT_EQ(CellsOf(DrawsOf(staff->m_pSurface)), (std::vector<std::pair<int32_t, int32_t>>{{6, 6}, {7, 6}}));
    SurfaceAnim* glowSheet = LoadItemSheet("game/particles5.hxtex");
    ASSERT_EQ(DrawsOf(glowSheet).size(), 1u);
    EXPECT_EQ(DrawsOf(glowSheet)[0].color & 0xFF, 0u);
    HoldPunch(true);
    struct Step {
        uint32_t ms;
        uint32_t alpha;
    };
    // The first charging frame starts the rise; 250 ms later 63 (63.75 cut), from 500 ms 127.
    const Step steps[] = {{16, 0}, {50, 12}, {50, 25}, {50, 38}, {50, 51}, {50, 63}, {100, 89},
                          {150, 127}, {50, 127}};
    for (const Step& step : steps) {
        d.m_punchEffectId = 159;
        Update(step.ms);
        Draw();
        ASSERT_EQ(d.m_animState, kAnimPunch);
        const std::vector<ItemDrawRow> glow = DrawsOf(glowSheet);
        ASSERT_EQ(glow.size(), 1u);
        EXPECT_EQ(glow[0].cellX, 12);
        EXPECT_EQ(glow[0].cellY, 8);
        EXPECT_EQ(glow[0].color & 0xFF, step.alpha) << step.ms;
        const ItemDrawRow head = DrawsOf(staff->m_pSurface).at(0);
        EXPECT_FLOAT_EQ(glow[0].at.y, head.at.y - 22.0f);
    }
    d.m_punchEffectId = 0;
    Update();
    Draw();
    EXPECT_EQ(DrawsOf(glowSheet).at(0).color & 0xFF, 0u);
    staff->m_flags |= 0x2000;
    Frame();
    EXPECT_TRUE(DrawsOf(glowSheet).empty());
    EXPECT_TRUE(DrawsOf(staff->m_pSurface).empty());
    staff->m_flags &= ~0x2000u;
}

// The lance fires only while shooting (punch effect 111): bolts of 617 with the values 15 and 9,
// once per 0.1 s of frame time, leaving 8 x |scale| along the aim with the same random spread
// (at most 8 pixels across the aim) on the start and the target.
TEST_F(MiniMinokawaRenderObjectTest, LanceFiresSpreadBoltsWhileShooting)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kLance, 0, 0, 0});
    Frame();
    HoldPunch(true);
    for (int frame = 0; frame < 12; ++frame) {
        Frame();
        EXPECT_TRUE(RunningEmitters(617).empty());
    }
    int fired = 0;
    for (int frame = 1; frame <= 24; ++frame) {
        const size_t before = RunningEmitters(617).size();
        d.m_punchEffectId = 111;
        Update();
        const std::vector<ParticleEmitter*> bolts = RunningEmitters(617);
        if (bolts.size() > before) {
            ++fired;
            const ParticleEmitterVars& bolt = bolts.back()->m_vars;
            const CL_Vec2<float> shoulder{d.m_pos.x, d.m_pos.y - 16.0f};
            const CL_Vec2<float> aim = d.m_targetPos - shoulder;
            ASSERT_NEAR(aim.y, 0.0f, 0.001f);
            EXPECT_NEAR(bolt.m_pos.x, shoulder.x + 8.0f * std::sqrt(2.0f), 0.01f);
            EXPECT_LE(std::fabs(bolt.m_pos.y - shoulder.y), 8.0f);
            EXPECT_FLOAT_EQ(bolt.m_targetPos.y - d.m_targetPos.y, bolt.m_pos.y - shoulder.y);
            EXPECT_EQ(bolt.m_cell, (CL_Vec2<int>{15, 9}));
        }
        Draw();
        m_particles.Update();
    }
    // 24 frames of 16 ms: the timer reaches 0.1 after seven and the eighth fires.
    EXPECT_EQ(fired, 3);
}

}  // namespace
