// The MagTron shoes, mighty tiger, pointy boots and animated shoes worn by the lab's avatar.
#include "itemrender/AnimShoesRenderObject.h"
#include "itemrender/MagTronRenderObject.h"
#include "itemrender/MexicanPointyBootsRenderObject.h"
#include "itemrender/MightyTigerRenderObject.h"
#include "itemrender/kit/ItemEmitters.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::ItemDrawRow;
using FeetCells = std::set<std::pair<int32_t, int32_t>>;

constexpr uint16_t kMagTron = 6376;
constexpr uint16_t kTiger = 6338;
constexpr uint16_t kPointyBoots = 9612;
constexpr uint16_t kAnimShoes = 9134;

class MagTronRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    MagTronRenderObjectTest()
    {
        AddItem(kMagTron, kSlotFeet, 2, 3, "particles8.hxtex");
        ItemInfo& tiger = AddItem(kTiger, kSlotFeet, 0, 1, "particles8.hxtex");
        tiger.frameList = "0,1|1,1|2,1";
        tiger.secondaryFrameList = "3,1|4,1";
        tiger.animInterval = 100;
        tiger.overlayTexture = "particles7.hxtex";
        AddItem(kPointyBoots, kSlotFeet);
        AddItem(kAnimShoes, kSlotFeet, 1, 1, "particles8.hxtex").frameList = "1,1|2,1";
    }

    static FeetCells CellsOf(const std::vector<ItemDrawRow>& rows)
    {
        FeetCells cells;
        for (const ItemDrawRow& row : rows)
            cells.insert({row.cellX, row.cellY});
        return cells;
    }
};

// Walking alternates the walk frame every 200 ms (both rows of column 2 or 3); a standing avatar keeps
// the frame it stopped on; another avatar's record keeps a frame of its own. The local player's feet
// run 72, any other avatar's 73; stopping ends the effect.
TEST_F(MagTronRenderObjectTest, MagTronWalkFramePerAvatarAndEffectByPlayer)
{
    AvatarRenderData& d = Wear({0, 0, 0, kMagTron, 0, 0, 0, 0, 0});
    auto* shoes = RegistryObject<MagTronRenderObject>(kMagTron);
    ASSERT_NE(shoes, nullptr);
    Walk(60.0f);
    Frame();
    std::set<int32_t> columns;
    for (int frame = 0; frame < 4; ++frame) {
        Frame(200);
        const FeetCells cells = CellsOf(DrawsOf(shoes->m_pSurface));
        ASSERT_EQ(cells.size(), 2u);
        EXPECT_EQ(cells.begin()->second, 6);
        EXPECT_EQ(cells.rbegin()->second, 7);
        columns.insert(cells.begin()->first);
    }
    EXPECT_EQ(columns, (std::set<int32_t>{2, 3}));
    shoes->UpdateEffects(&d, false, false, false, false);
    EXPECT_EQ(SlotEmitter(kSlotFeet).m_vars.m_effectType, 72);
    Walk(0.0f);
    Frame();
    const int32_t kept = shoes->GetState(&d)->m_walkFrame;
    EXPECT_FALSE(SlotEmitter(kSlotFeet).m_bActive);
    for (int frame = 0; frame < 3; ++frame) {
        Frame(200);
        EXPECT_EQ(shoes->GetState(&d)->m_walkFrame, kept);
    }
    AvatarRenderData other;
    other.m_velocity = {30.0f, 0.0f};
    EXPECT_EQ(shoes->GetState(&other)->m_walkFrame, 0);
    shoes->m_pAvatarRenderData = &d;
    m_host.localAvatar = nullptr;
    Walk(60.0f);
    shoes->OnUnequip(&d);
    shoes->UpdateEffects(&d, false, false, false, false);
    EXPECT_EQ(SlotEmitter(kSlotFeet).m_vars.m_effectType, 73);
}

// Standing shows the ride list's first cell (rows 2 and 3 of column 0), in the air its second
// (column 1), punching cycles the punch list (columns 3 and 4); the feet sit 16 pixels either side.
// The front cell (0, 1) of the second sheet is hidden by a translucent pass and drawn for colour 0.
TEST_F(MagTronRenderObjectTest, TigerListsByMotionAndItsFrontCell)
{
    AvatarRenderData& d = Wear({0, 0, 0, kTiger, 0, 0, 0, 0, 0});
    auto* tiger = RegistryObject<MightyTigerRenderObject>(kTiger);
    ASSERT_NE(tiger, nullptr);
    Walk(0.0f);
    Frame();
    const std::vector<ItemDrawRow> standing = DrawsOf(tiger->m_pSurface);
    EXPECT_EQ(CellsOf(standing), (FeetCells{{0, 2}, {0, 3}}));
    ASSERT_EQ(standing.size(), 2u);
    EXPECT_FLOAT_EQ(standing[1].at.x - standing[0].at.x, 32.0f);
    Update();
    d.m_onGround = 0;
    d.m_velocity = {0.0f, 30.0f};
    Draw();
    EXPECT_EQ(CellsOf(DrawsOf(tiger->m_pSurface)), (FeetCells{{1, 2}, {1, 3}}));
    HoldPunch(true);
    std::set<int32_t> punchColumns;
    for (int frame = 0; frame < 4; ++frame) {
        Update(100);
        d.m_onGround = 1;
        d.m_velocity = {};
        Draw();
        ASSERT_EQ(d.m_animState, kAnimPunch);
        for (const auto& cell : CellsOf(DrawsOf(tiger->m_pSurface)))
            punchColumns.insert(cell.first);
    }
    EXPECT_EQ(punchColumns, (std::set<int32_t>{3, 4}));
    struct Case {
        uint32_t tint;
        size_t drawn;
    };
    for (const Case& c : {Case{0, 1}, Case{0xFFFFFFFF, 1}, Case{0xFFFFFF80, 0}, Case{0xFFFFFF01, 0}}) {
        SCOPED_TRACE(c.tint);
        LogDraws();
        tiger->RenderFront(kAvatarPos.x, kAvatarPos.y, c.tint);
        EXPECT_EQ(DrawsOf(tiger->m_pFrontSurface).size(), c.drawn);
    }
}

// The boots' effect 347 runs beside the feet while the avatar stands on the ground, is set up again
// when it turns, and stops when it walks.
TEST_F(MagTronRenderObjectTest, PointyBootsSmokeWhileStanding)
{
    AvatarRenderData& d = Wear({0, 0, 0, kPointyBoots, 0, 0, 0, 0, 0});
    auto* boots = RegistryObject<MexicanPointyBootsRenderObject>(kPointyBoots);
    ASSERT_NE(boots, nullptr);
    Walk(0.0f);
    boots->UpdateEffects(&d, false, false, false, false);
    ParticleEmitter& smoke = SlotEmitter(kSlotFeet);
    ASSERT_TRUE(IsRunningEffect(smoke, 347));
    EXPECT_FLOAT_EQ(smoke.m_vars.m_pos.x, d.m_pos.x + d.m_renderOffset.x + 32.0f);
    EXPECT_FLOAT_EQ(smoke.m_vars.m_value, 10.0f);
    d.m_facingLeft = 1;
    d.m_prevFacingLeft = 0;
    boots->UpdateEffects(&d, false, false, false, false);
    EXPECT_FLOAT_EQ(smoke.m_vars.m_pos.x, d.m_pos.x + d.m_renderOffset.x - 32.0f);
    EXPECT_FLOAT_EQ(smoke.m_vars.m_value, 180.0f);
    Walk(60.0f);
    boots->UpdateEffects(&d, false, false, false, false);
    EXPECT_FALSE(smoke.m_bActive);
}

// The animated shoes leave every layer to the renderer.
TEST_F(MagTronRenderObjectTest, AnimShoesKeepTheRenderersFeet)
{
    Wear({0, 0, 0, kAnimShoes, 0, 0, 0, 0, 0});
    auto* shoes = RegistryObject<AnimShoesRenderObject>(kAnimShoes);
    ASSERT_NE(shoes, nullptr);
    EXPECT_FALSE(shoes->ReplacesDefaultLayer(kSlotFeet));
    EXPECT_EQ(shoes->m_frames.size(), 2u);
    Frame();
    Frame();
    EXPECT_EQ(shoes->m_frames.size(), 2u);
}

}  // namespace
