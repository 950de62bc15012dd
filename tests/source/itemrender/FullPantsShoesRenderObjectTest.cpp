// The full pants shoes worn by the lab's avatar: the two stacked cells of each pose (standing,
// walking, stuck) in place of the feet layer, and the dust they kick up while walking.
#include "itemrender/FullPantsShoesRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include "source/particles/ParticleEmitter.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kPantsShoes = 8018;
constexpr uint16_t kPantsShoesOwn = 9034;
constexpr int32_t kPantsShoesDustEffect = 221;

class FullPantsShoesRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    FullPantsShoesRenderObjectTest()
    {
        for (uint16_t id : {kPantsShoes, kPantsShoesOwn}) {
            ItemInfo& item = AddItem(id, kSlotFeet, 1, 1, "particles8.hxtex");
            item.frameList = "1,1|2,1";
            item.secondaryFrameList = "5,0";
            item.animInterval = 100;
            item.renderFlags = kGenericAnimateFrames;
        }
    }
    // The cells of the shoes' sheet drawn in one frame.
    std::vector<ItemCell> ShoeCells(uint16_t id) const
    {
        std::vector<ItemCell> cells;
        for (const ItemDrawRow& row : DrawsOf(ItemSheet(id)))
            cells.push_back({row.cellX, row.cellY});
        return cells;
    }
};

// Standing shows the item's standing pair, walking the walk frames (row doubled: the listed cell
// names a pair), and for 100 ms after a sticky block stopped the avatar the stuck pose, walking or not.
TEST_F(FullPantsShoesRenderObjectTest, CellsOfEachPose)
{
    struct Case {
        const char* name;
        uint16_t id;
        float vx;
        bool stuck;
        uint32_t frameTick;  // the active tick modulo the two 100 ms walk frames
        std::vector<ItemCell> cells;
    };
    const Case cases[] = {
        {"9034 standing", kPantsShoesOwn, 0, false, 0, {{3, 4}, {3, 5}}},
        {"8018 standing", kPantsShoes, 0, false, 0, {{6, 2}, {6, 3}}},
        {"walking, first frame", kPantsShoes, 2, false, 20, {{1, 2}, {1, 3}}},
        {"walking, second frame", kPantsShoes, -2, false, 120, {{2, 2}, {2, 3}}},
        {"stuck while walking", kPantsShoes, 2, true, 20, {{5, 0}, {5, 1}}},
        {"stuck standing", kPantsShoesOwn, 0, true, 20, {{5, 0}, {5, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = Wear({0, 0, 0, c.id, 0, 0, 0, 0, 0});
        Walk(c.vx);
        Frame();
        m_host.nowTick += 200 - m_host.nowTick % 200 + c.frameTick;
        d.m_stompUntilTick = c.stuck ? m_host.nowTick + 50 : 0;
        Walk(c.vx);
        Update(0);
        Walk(c.vx);
        Draw();
        EXPECT_EQ(ShoeCells(c.id), c.cells);
    }
}

// The stuck pose ends when its 100 ms run out.
TEST_F(FullPantsShoesRenderObjectTest, StuckPoseEndsWithItsTime)
{
    AvatarRenderData& d = Wear({0, 0, 0, kPantsShoes, 0, 0, 0, 0, 0});
    Frame();
    d.m_stompUntilTick = m_host.nowTick + 100;
    Frame(50);
    EXPECT_EQ(ShoeCells(kPantsShoes), (std::vector<ItemCell>{{5, 0}, {5, 1}}));
    Frame(50);
    EXPECT_EQ(ShoeCells(kPantsShoes), (std::vector<ItemCell>{{6, 2}, {6, 3}}));
}

// Walking on the ground kicks up dust scaled by the velocity on some frames (one chance in two); standing,
// flying and dying kick up none.
TEST_F(FullPantsShoesRenderObjectTest, DustWhileWalkingOnly)
{
    struct Case {
        const char* name;
        bool onGround;
        CL_Vec2<float> velocity;
        uint8_t state;
        bool dust;
    };
    const Case cases[] = {
        {"walking", true, {3, 0}, kAnimWalk, true},
        {"standing", true, {0, 0}, kAnimStand, false},
        {"in the air", false, {3, -2}, kAnimAir, false},
        {"dying", true, {3, 0}, kAnimDying, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = Wear({0, 0, 0, kPantsShoes, 0, 0, 0, 0, 0});
        Frame();
        int started = 0;
        for (int frame = 0; frame < 20; ++frame) {
            d.m_onGround = c.onGround;
            d.m_velocity = c.velocity;
            d.m_animState = c.state;
            GetAvatarRenderObjectRegistry()->Get(kPantsShoes)->UpdateEffects(&d, false, false, false, false);
            started = static_cast<int>(RunningEmitters(kPantsShoesDustEffect).size());
        }
        if (!c.dust) {
            EXPECT_EQ(started, 0);
            continue;
        }
        EXPECT_GE(started, 1);
        EXPECT_LT(started, 20);
        for (ParticleEmitter* dust : RunningEmitters(kPantsShoesDustEffect))
            EXPECT_EQ(dust->m_vars.m_scale, c.velocity);
    }
}

// The shoes take the place of the feet layer only.
TEST_F(FullPantsShoesRenderObjectTest, ReplacesTheFeetLayerOnly)
{
    Wear({0, 0, 0, kPantsShoes, 0, 0, 0, 0, 0});
    AvatarRenderObject* shoes = GetAvatarRenderObjectRegistry()->Get(kPantsShoes);
    for (int32_t slot = 0; slot < 9; ++slot)
        EXPECT_EQ(shoes->ReplacesDefaultLayer(slot), slot == kSlotFeet) << slot;
}

}  // namespace
