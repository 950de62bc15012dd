// The cloak of equilibrium, the cloud capes and the cloudy horse worn by the lab's avatar.
#include "itemrender/CloakOfEquilibriumRenderObject.h"
#include "itemrender/CloudCapeRenderObject.h"
#include "itemrender/CloudyHorseRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kCloak = 10210;
constexpr uint16_t kCloudCape = 9322;
constexpr uint16_t kPulsingCloudCape = 10184;
constexpr uint16_t kBareCloudCape = 9320;
constexpr uint16_t kHorse = 7100;
constexpr CL_Vec2<float> kAt{200.0f, 300.0f};

class CloakOfEquilibriumRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    CloakOfEquilibriumRenderObjectTest()
    {
        AddItem(kCloak, kSlotBack, 0, 27, "particles8.hxtex");
        ItemInfo& cape = AddItem(kCloudCape, kSlotBack, 0, 2, "particles8.hxtex");
        cape.frameList = "0,2|1,2|2,2";
        ItemInfo& pulsing = AddItem(kPulsingCloudCape, kSlotBack, 0, 2, "particles8.hxtex");
        pulsing.frameList = "0,2|1,2|2,2";
        pulsing.secondaryFrameList = "5,4|6,4";
        pulsing.visualEffect = 19;
        pulsing.extraFile = "game/particles9.hxtex";
        AddItem(kHorse, kSlotFeet, 2, 3, "particles8.hxtex");
        AddItem(kBareCloudCape, kSlotBack, 3, 3, "particles8.hxtex").animInterval = 0;
    }
    template <typename T>
    T& Worn(uint16_t id, ClothingSlot slot)
    {
        std::array<uint16_t, 9> clothes{};
        clothes[slot] = id;
        Wear(clothes);
        Walk(0.0f);
        Frame();
        return *RegistryObject<T>(id);
    }
};

// The cape cycles (0..3, 27) every 200 ms unmirrored whichever way the avatar faces; the front cell
// (4, 27) sits a pixel toward the facing.
TEST_F(CloakOfEquilibriumRenderObjectTest, CloakCyclesUnmirroredAndShiftsItsFrontCell)
{
    auto& cloak = Worn<CloakOfEquilibriumRenderObject>(kCloak, kSlotBack);
    SurfaceAnim* sheet = ItemSheet(kCloak);
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "facing left" : "facing right");
        std::vector<int32_t> columns;
        for (int step = 0; step < 5; ++step) {
            LogDraws();
            cloak.RenderBackBehind(kAt.x, kAt.y, kCloak, 0xFFFFFFFF, left);
            const std::vector<ItemDrawRow> rows = DrawsOf(sheet);
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].cellY, 27);
            EXPECT_FALSE(rows[0].mirror);
            columns.push_back(rows[0].cellX);
            m_host.Advance(200);
        }
        EXPECT_EQ(columns[4], columns[0]);
        EXPECT_EQ(std::set<int32_t>(columns.begin(), columns.end()), (std::set<int32_t>{0, 1, 2, 3}));
        LogDraws();
        cloak.RenderBackFront(kAt.x, kAt.y, kCloak, 0xFFFFFFFF, left);
        const std::vector<ItemDrawRow> front = DrawsOf(sheet);
        ASSERT_EQ(front.size(), 1u);
        EXPECT_EQ(front[0].cellX, 4);
        EXPECT_FALSE(front[0].mirror);
        EXPECT_FLOAT_EQ(front[0].at.x, kAt.x + (left ? -1.0f : 1.0f));
    }
}

// The cape's frames and front cell come from its record (the second list's first cell four columns
// right, else the first list's); kind 19 pulses the second list's cell of the same index (the first
// past its end) from the record's extra sheet. A record without frames (and a period of 0) draws
// nothing behind and keeps the front cell (0, 0).
TEST_F(CloakOfEquilibriumRenderObjectTest, CloudCapeTakesItsCellsFromItsRecord)
{
    struct Case {
        const char* name;
        uint16_t item;
        ItemCell front;
        bool pulses;
        size_t draws;
    };
    const Case cases[] = {
        {"plain", kCloudCape, {4, 2}, false, 1},
        {"pulsing", kPulsingCloudCape, {9, 4}, true, 2},
        {"no frames", kBareCloudCape, {0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& cape = Worn<CloudCapeRenderObject>(c.item, kSlotBack);
        EXPECT_EQ(cape.m_frontCell, c.front);
        SurfaceAnim* sheet = c.pulses ? LoadItemSheet("game/particles9.hxtex") : ItemSheet(c.item);
        EXPECT_EQ(cape.m_pSurface, sheet);
        std::set<std::pair<int32_t, int32_t>> pulsed;
        for (int step = 0; step < 3; ++step) {
            LogDraws();
            cape.RenderBackBehind(kAt.x, kAt.y, c.item, 0xFFFFFFFF, false);
            const std::vector<ItemDrawRow> rows = DrawsOf(sheet);
            ASSERT_EQ(rows.size(), c.draws);
            if (c.draws == 0)
                continue;
            EXPECT_EQ(rows[0].cellY, 2);
            if (c.pulses)
                pulsed.insert({rows[0].cellX, rows[1].cellX});
            m_host.Advance(200);
        }
        if (c.pulses) {
            EXPECT_EQ(pulsed, (std::set<std::pair<int32_t, int32_t>>{{0, 5}, {1, 6}, {2, 5}}));
        }
    }
}

// An item air jump starts the cape's cloud (317) at the avatar from the back slot; falling stops it;
// the next air jump starts it again; without the jump nothing starts.
TEST_F(CloakOfEquilibriumRenderObjectTest, CloudCapePuffsOnAnAirJumpAndStopsWhenFalling)
{
    Worn<CloudCapeRenderObject>(kCloudCape, kSlotBack);
    ParticleEmitter& cloud = SlotEmitter(kSlotBack);
    Fly(-60.0f);
    Frame();
    EXPECT_FALSE(cloud.m_bActive);
    for (int jump = 0; jump < 2; ++jump) {
        SCOPED_TRACE(jump);
        Owner().m_bItemJump = true;
        Fly(-60.0f);
        Update();
        EXPECT_TRUE(IsRunningEffect(cloud, 317));
        EXPECT_EQ(cloud.m_vars.m_pos, Record().m_pos);
        Draw();
        Owner().m_bItemJump = false;
        Fly(40.0f);
        Update();
        EXPECT_FALSE(cloud.m_bActive);
        Draw();
    }
}

// The horse's back leg shows the state's cells of the doubled row (the item's cell (2, 3) gives row
// 6), the front leg the row below; standing cycles two cells, walking the next two, the air one; an
// unknown state shows the standing cells.
TEST_F(CloakOfEquilibriumRenderObjectTest, HorseLegsCycleTheirStatesCells)
{
    auto& horse = Worn<CloudyHorseRenderObject>(kHorse, kSlotFeet);
    AvatarRenderData& d = Record();
    struct Case {
        int32_t state;
        std::set<int32_t> columns;
    };
    const Case cases[] = {{kAnimStand, {2, 3}}, {kAnimWalk, {3, 4}}, {kAnimAir, {4}}, {kAnimDance, {2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        d.m_animState = c.state;
        std::set<int32_t> columns;
        for (int step = 0; step < 4; ++step) {
            LogDraws();
            horse.RenderFeet(kAt.x, kAt.y, kHorse, 0.0f, 0, 0xFFFFFFFF, false, false);
            const std::vector<ItemDrawRow> legs = DrawsOf(ItemSheet(kHorse));
            ASSERT_EQ(legs.size(), 2u);
            EXPECT_EQ(legs[0].cellY, 6);
            EXPECT_EQ(legs[1].cellY, 7);
            EXPECT_EQ(legs[0].cellX, legs[1].cellX);
            columns.insert(legs[0].cellX);
            m_host.Advance(200);
        }
        EXPECT_EQ(columns, c.columns);
    }
}

// The legs sit 16 pixels to each side, lowered by half their foot's lift and raised by the leg lift
// (scaled and plain) and by the rider's 7 pixels; seated, the rider is not raised.
TEST_F(CloakOfEquilibriumRenderObjectTest, HorseRaisesItsRiderAndPlacesItsLegs)
{
    auto& horse = Worn<CloudyHorseRenderObject>(kHorse, kSlotFeet);
    AvatarRenderData& d = Record();
    d.m_animState = kAnimStand;
    d.m_backLegOffset = 2.0f;
    d.m_frontLegOffset = -2.0f;
    struct Case {
        const char* name;
        bool seated;
        bool left;
        CL_Vec2<float> back;
        CL_Vec2<float> front;
    };
    const Case cases[] = {
        {"right", false, false, {kAt.x - 16.0f, kAt.y + 6.0f}, {kAt.x + 16.0f, kAt.y + 4.0f}},
        {"left", false, true, {kAt.x + 16.0f, kAt.y + 6.0f}, {kAt.x - 16.0f, kAt.y + 4.0f}},
        {"seated", true, false, {kAt.x - 16.0f, kAt.y - 1.0f}, {kAt.x + 16.0f, kAt.y - 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.m_isSeated = c.seated;
        EXPECT_EQ(horse.GetOffset(&d), (CL_Vec2<float>{0.0f, c.seated ? 0.0f : -7.0f}));
        LogDraws();
        horse.RenderFeet(kAt.x, kAt.y, kHorse, 1.0f, 0, 0xFFFFFFFF, c.left, false);
        const std::vector<ItemDrawRow> legs = DrawsOf(ItemSheet(kHorse));
        ASSERT_EQ(legs.size(), 2u);
        EXPECT_EQ(legs[0].at, c.back);
        EXPECT_EQ(legs[1].at, c.front);
        EXPECT_EQ(legs[0].mirror, c.left);
    }
    d.m_isSeated = 0;
}

// The trail (115) runs from the feet slot while the avatar walks or is in the air, its value half
// the avatar's width, and stops on the first frame standing.
TEST_F(CloakOfEquilibriumRenderObjectTest, HorseTrailRunsWhileWalkingOrInTheAir)
{
    Worn<CloudyHorseRenderObject>(kHorse, kSlotFeet);
    ParticleEmitter& trail = SlotEmitter(kSlotFeet);
    AvatarRenderData& d = Record();
    EXPECT_FALSE(trail.m_bActive);
    Walk(50.0f);
    Frame();
    ASSERT_EQ(d.m_animState, kAnimWalk);
    EXPECT_TRUE(IsRunningEffect(trail, 115));
    EXPECT_FLOAT_EQ(trail.m_vars.m_value, 10.0f);
    d.m_rect.right += 8.0f;
    Fly(-30.0f);
    Frame();
    EXPECT_TRUE(IsRunningEffect(trail, 115));
    EXPECT_FLOAT_EQ(trail.m_vars.m_value, 14.0f);
    Walk(0.0f);
    Frame();
    EXPECT_FALSE(trail.m_bActive);
}

}  // namespace
