// The attack-frame hats, the spirit overlay and the robotic aura's wing logics worn by the lab's
// avatar: which hat cell each state shows, the glowing second face drawn in front, and the wings'
// cells, colour cycle and emitter bursts per cell.
#include "itemrender/AuroraWingsLogics.h"
#include "itemrender/RoboticAuraRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include "engine/renderer/SurfaceAnim.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kAttackHat = 8810;
constexpr uint16_t kAttackHat2 = 9132;
constexpr uint16_t kSpirit = 9006;
constexpr uint16_t kRoboticAura = 6144;

class AttackFrameHatRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    AttackFrameHatRenderObjectTest()
    {
        ItemInfo& hat = AddItem(kAttackHat, kSlotHat, 0, 0, "particles8.hxtex");
        hat.frameList = "0,0|1,0|2,0";
        hat.secondaryFrameList = "3,0|4,0";
        ItemInfo& hat2 = AddItem(kAttackHat2, kSlotHat, 0, 0, "particles8.hxtex");
        hat2.frameList = "0,1|1,1|2,1|3,1";
        hat2.renderFlags = kGenericAnimateFrames;
        hat2.animInterval = 100;
        AddItem(kSpirit, kSlotFace, 2, 1);
        AddItem(kRoboticAura, kSlotBack).textureFile = "particles_large4.hxtex";
    }

    std::vector<ItemCell> HatCells()
    {
        std::vector<ItemCell> cells;
        for (const ItemDrawRow& row : DrawsOf(ItemSheet(kAttackHat)))
            cells.push_back({row.cellX, row.cellY});
        return cells;
    }
    SurfaceAnim* AuraSheet() { return LoadItemTextureSheet(FindAvatarItem(kRoboticAura), 64, 64); }
};

TEST_F(AttackFrameHatRenderObjectTest, HatCellFollowsTheAnimationState)
{
    AvatarRenderData& d = Wear({kAttackHat, 0, 0, 0, 0, 0, 0, 0, 0});
    Walk(0.0f);
    Frame();
    EXPECT_EQ(HatCells(), (std::vector<ItemCell>{{0, 0}}));
    d.m_animState = kAnimSleep;
    Draw();
    EXPECT_EQ(HatCells(), (std::vector<ItemCell>{{2, 0}}));
    d.m_animState = kAnimPunch;
    Draw();
    EXPECT_EQ(HatCells(), (std::vector<ItemCell>{{3, 0}}));
    // An animated record without frames draws no hat at all.
    m_items.Item(kAttackHat).renderFlags = kGenericAnimateFrames;
    m_items.Item(kAttackHat).frameList = "|||";
    m_items.Item(kAttackHat).secondaryFrameList = "";
    Wear({kAttackHat, 0, 0, 0, 0, 0, 0, 0, 0});
    Walk(0.0f);
    Frame();
    EXPECT_TRUE(HatCells().empty());
}

// Outside the air the second hat rests on its first cell; in the air it runs the cells after it. A
// list of one cell with the animate flag stays on that cell instead of dividing by zero.
TEST_F(AttackFrameHatRenderObjectTest, SecondHatCyclesOnlyInTheAir)
{
    Wear({kAttackHat2, 0, 0, 0, 0, 0, 0, 0, 0});
    const auto column = [this] {
        const std::vector<ItemDrawRow> drawn = DrawsOf(ItemSheet(kAttackHat2));
        return drawn.empty() ? -1 : drawn.back().cellX;
    };
    Walk(0.0f);
    Frame();
    EXPECT_EQ(column(), 0);
    Fly(-40.0f);
    std::set<int32_t> inAir;
    for (int frame = 0; frame < 6; ++frame) {
        Frame(100);
        inAir.insert(column());
    }
    EXPECT_EQ(inAir, (std::set<int32_t>{1, 2, 3}));
    m_items.Item(kAttackHat2).frameList = "5,1";
    Wear({kAttackHat2, 0, 0, 0, 0, 0, 0, 0, 0});
    Fly(-40.0f);
    for (int frame = 0; frame < 3; ++frame) {
        Frame(100);
        EXPECT_EQ(column(), 5);
    }
}

// The spirit's face cell is drawn again in front, 14 pixels up, additively, white for the ordinary
// pass; not while seated.
TEST_F(AttackFrameHatRenderObjectTest, SpiritOverlayGlowsInFront)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, kSpirit, 0, 0, 0, 0});
    SurfaceAnim* spirit = LoadAvatarSheet("game/ld_bisuna.hxtex", 64, 64, false);
    Walk(0.0f);
    Frame();
    std::vector<testsupport::RecordedFrame> drawn;
    for (const testsupport::RecordedFrame& f : m_log.m_frames)
        if (f.frame.sheet == spirit)
            drawn.push_back(f);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_FLOAT_EQ(drawn[0].frame.worldPos.y - drawn[1].frame.worldPos.y, 14.0f);
    EXPECT_EQ(drawn[1].frame.color, 0xFFFFFFFFu);
    EXPECT_EQ(drawn[1].blendMode, 1);
    EXPECT_EQ(spirit->GetBlendingMode(), 2);
    d.m_isSeated = 1;
    Draw();
    EXPECT_EQ(DrawsOf(spirit).size(), 1u);
}

// The wings start the back-slot emitter (67) and then set its bursts by the wing cell: (1, 1) two
// particles, a double jump's (0, 0) ten; the avatar itself keeps the emitter on its body.
TEST_F(AttackFrameHatRenderObjectTest, AuraWingsDriveTheirEmitterByTheirCell)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kRoboticAura, 0, 0});
    ASSERT_NE(dynamic_cast<AuroraWingsLogics*>(d.FindLogics(kRoboticAura)), nullptr);
    Walk(0.0f);
    Update();
    ParticleEmitter& back = SlotEmitter(kSlotBack);
    EXPECT_EQ(back.m_vars.m_effectType, 67);
    Draw();
    Update();
    EXPECT_EQ(back.m_vars.m_particlesPerBurst, 2);
    EXPECT_FLOAT_EQ(back.m_vars.m_value, 0.0f);
    Fly(-50.0f);
    Owner().m_airJumps = 2;
    Frame(200);
    Update(200);
    EXPECT_EQ(back.m_vars.m_particlesPerBurst, 10);
    EXPECT_FLOAT_EQ(back.m_vars.m_value, 3.0f);
    d.m_ownerStateFlags |= 0x10000;
    Update();
    EXPECT_FALSE(back.m_bActive);
}

// Each wing is a tinted layer under an untinted one two columns over, mirrored on the right; the
// tint cycles through the palette with the frame time. A translucent pass draws no wings and holds
// the cycle; a jump without a double jump uses the three moving cells.
TEST_F(AttackFrameHatRenderObjectTest, AuraWingsTintCyclesAndCellsFollowTheState)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kRoboticAura, 0, 0});
    auto* logics = dynamic_cast<AuroraWingsLogics*>(d.FindLogics(kRoboticAura));
    ASSERT_NE(logics, nullptr);
    Walk(0.0f);
    Frame();
    const std::vector<ItemDrawRow> wings = DrawsOf(AuraSheet());
    ASSERT_EQ(wings.size(), 4u);
    EXPECT_EQ(std::make_pair(wings[0].cellX, wings[0].cellY), std::make_pair(1, 1));
    EXPECT_EQ(std::make_pair(wings[2].cellX, wings[2].cellY), std::make_pair(3, 1));
    EXPECT_EQ(wings[0].color, 0x7EFF00FFu);
    EXPECT_EQ(wings[2].color, 0xFFFFFFFFu);
    EXPECT_TRUE(wings[1].mirror && wings[3].mirror);
    EXPECT_FLOAT_EQ(wings[1].at.x - wings[0].at.x, 80.0f);
    for (int frame = 0; frame < 20; ++frame)
        Frame(250);
    // 20 drawings of a 16 ms frame and 20 of 250 ms: the blend went 0.5016 of the way.
    EXPECT_EQ(logics->m_paletteIndex, 0);
    EXPECT_NEAR(logics->m_paletteBlend, (0.016f + 20 * 0.25f) * 0.1f, 1e-4f);
    const float blend = logics->m_paletteBlend;
    LogDraws();
    m_renderer->Render(&d, 0.0f, 0.0f, 0x808080E0, nullptr, true);
    EXPECT_TRUE(DrawsOf(AuraSheet()).empty());
    EXPECT_FLOAT_EQ(logics->m_paletteBlend, blend);
    Fly(-50.0f);
    Owner().m_airJumps = 1;
    std::set<std::pair<int32_t, int32_t>> cells;
    for (int frame = 0; frame < 6; ++frame) {
        Frame(160);
        cells.insert({logics->m_cellX, logics->m_cellY});
    }
    EXPECT_EQ(cells, (std::set<std::pair<int32_t, int32_t>>{{1, 1}, {0, 1}, {1, 0}}));
}

}  // namespace
