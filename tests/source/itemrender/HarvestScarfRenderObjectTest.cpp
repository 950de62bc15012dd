// The harvest scarf and shawl on the lab's avatar: the scarf's tails and knot by colour, facing and
// time, its chest effect and protocol; the shawl's flow animation on every change between moving and
// resting, its drape and idle sway, the front layer's fade and its two emitters.
#include "itemrender/HarvestScarfRenderObject.h"
#include "itemrender/HarvestShawlRenderObject.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "session/ServerProtocolVersion.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kScarf = 5200;
constexpr uint16_t kShawl = 10148;
constexpr uint16_t kShawl2 = 11378;

class HarvestScarfRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    HarvestScarfRenderObjectTest()
    {
        SetServerProtocolVersion(33);
        AddItem(kScarf, kSlotChest, 5, 3, "particles8.hxtex");
        AddItem(kShawl, kSlotBack, 0, 24, "particles9.hxtex");
        AddItem(kShawl2, kSlotBack, 0, 8, "particles9.hxtex");
    }
    ~HarvestScarfRenderObjectTest() override { SetServerProtocolVersion(0); }

    void Prepare(AvatarRenderObject& object)
    {
        object.m_pAvatarRenderData = &Record();
        object.m_pAvatarRenderer = m_renderer;
        object.m_scale = {2.0f, 2.0f};
    }
    // The scarf worn after one frame, its anchor taken from the avatar at (100, 160) moved by (1, -2) x 2.
    HarvestScarfRenderObject* WearScarf()
    {
        Wear({0, 0, 0, 0, 0, 0, 0, 0, kScarf});
        Frame();
        auto* scarf = RegistryObject<HarvestScarfRenderObject>(kScarf);
        if (!scarf)
            return nullptr;
        Record().m_renderOffset = {1.0f, -2.0f};
        Prepare(*scarf);
        scarf->Update();
        return scarf;
    }
    HarvestShawlRenderObject* WearShawl(uint16_t id = kShawl)
    {
        Wear({0, 0, 0, 0, 0, 0, id, 0, 0});
        Walk(0.0f);
        Frame();
        auto* shawl = RegistryObject<HarvestShawlRenderObject>(id);
        if (shawl)
            Prepare(*shawl);
        return shawl;
    }
    // One frame `ms` on of the shawl alone: its update, then both back layers at (40, 50) facing right.
    std::vector<ItemDrawRow> ShawlFrame(HarvestShawlRenderObject& shawl, uint32_t ms, uint16_t id = kShawl)
    {
        m_host.Advance(ms);
        m_host.deltaMs = static_cast<int32_t>(ms);
        shawl.Update();
        LogDraws();
        shawl.RenderBackBehind(40.0f, 50.0f, id, 0xFFFFFFFF, false);
        shawl.RenderBackFront(40.0f, 50.0f, id, 0xFFFFFFFF, false);
        return DrawsOf(ItemSheet(id));
    }
};

// The two tails: cell (phase + 1) facing the avatar's way and cell (2 - phase) 1 px behind, mirrored
// the other way, swapping every 160 ms of system time; a translucent colour (or a translucent
// override of an opaque one) moves both 4 px left and down; the override's colour replaces an opaque one.
TEST_F(HarvestScarfRenderObjectTest, ScarfTailsByColourFacingAndTime)
{
    HarvestScarfRenderObject* scarf = WearScarf();
    ASSERT_NE(scarf, nullptr);
    AvatarRenderData& d = Record();
    const CL_Vec2<float> anchor{102.0f, 156.0f};
    struct Case {
        bool facingLeft;
        uint32_t color;
        uint32_t override;
        bool shifted;
        uint32_t drawn;
    };
    const Case cases[] = {
        {false, 0xFFFFFFFF, 0, false, 0xFFFFFFFF},
        {true, 0xFFFFFFFF, 0, false, 0xFFFFFFFF},
        {false, 0xFFFFFFC0, 0, true, 0xFFFFFFC0},
        {false, 0xFFFFFFFF, 0x3366CCFF, false, 0x3366CCFF},
        {false, 0xFFFFFFFF, 0x3366CC80, true, 0x3366CC80},
        // A translucent colour keeps itself under the override.
        {true, 0xFFFFFF80, 0x3366CCFF, true, 0xFFFFFF80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.facingLeft << std::hex << " 0x" << c.color << " 0x" << c.override);
        d.m_facingLeft = c.facingLeft;
        d.m_colorOverrideActive = c.override != 0;
        d.m_colorOverride = c.override;
        for (int step = 0; step < 2; ++step) {
            const int32_t phase = static_cast<int32_t>((ItemClock::SystemTick() / 160) % 2);
            const CL_Vec2<float> at = anchor + (c.shifted ? CL_Vec2<float>{-4.0f, 4.0f} : CL_Vec2<float>{});
            LogDraws();
            scarf->RenderChest(0.0f, 0.0f, kScarf, c.color, c.facingLeft, false, true);
            const ItemDrawRow expected[] = {
                {phase + 1, 3, at, c.drawn, c.facingLeft},
                {2 - phase, 3, at + CL_Vec2<float>{c.facingLeft ? 1.0f : -1.0f, 0.0f}, c.drawn, !c.facingLeft},
            };
            EXPECT_EQ(DrawsOf(ItemSheet(kScarf)), std::vector<ItemDrawRow>(std::begin(expected), std::end(expected)));
            m_host.Advance(160);
        }
    }
}

// The knot behind: the record's cell at the anchor in the given colour, 4 px left and down when
// translucent.
TEST_F(HarvestScarfRenderObjectTest, ScarfKnotBehind)
{
    HarvestScarfRenderObject* scarf = WearScarf();
    ASSERT_NE(scarf, nullptr);
    LogDraws();
    scarf->RenderBehind(0.0f, 0.0f, 0x808080FF);
    scarf->RenderBehind(0.0f, 0.0f, 0x808080C0);
    EXPECT_EQ(DrawsOf(ItemSheet(kScarf)), (std::vector<ItemDrawRow>{{5, 3, {102.0f, 156.0f}, 0x808080FF, false},
                                                                    {5, 3, {98.0f, 160.0f}, 0x808080C0, false}}));
}

// The chest effect runs while the scarf is worn and shown, stops while the avatar's specials are
// suppressed and is never started for an older server, which gets no scarf drawn either.
TEST_F(HarvestScarfRenderObjectTest, ScarfEffectAndProtocol)
{
    ASSERT_NE(WearScarf(), nullptr);
    ParticleEmitter& chest = SlotEmitter(kSlotChest);
    EXPECT_TRUE(IsRunningEffect(chest, 27));
    Record().m_ownerStateFlags |= 0x10000;
    Frame();
    EXPECT_FALSE(chest.m_bActive);
    EXPECT_EQ(chest.m_vars.m_effectType, 0);

    SetServerProtocolVersion(32);
    Wear({0, 0, 0, 0, 0, 0, 0, 0, kScarf});
    Frame();
    EXPECT_FALSE(SlotEmitter(kSlotChest).m_bActive);
    auto* scarf = RegistryObject<HarvestScarfRenderObject>(kScarf);
    ASSERT_NE(scarf, nullptr);
    EXPECT_EQ(scarf->m_itemId, kScarf);
    Prepare(*scarf);
    LogDraws();
    scarf->RenderChest(0.0f, 0.0f, kScarf, 0xFFFFFFFF, false, false, true);
    scarf->RenderBehind(0.0f, 0.0f, 0xFFFFFFFF);
    EXPECT_TRUE(DrawsOf(ItemSheet(kScarf)).empty());
}

// Starting to walk plays the seven flow frames of row 2 forward, 25 ms apart, 16 px behind and 16 px
// below the layer point (x 2), with no drape while walking; the flow then stays off. Stopping plays
// them backward while the drape waits; then the drape rests on (0, 24) and from 3 s at rest sways
// through its idle frames at 200 ms each.
TEST_F(HarvestScarfRenderObjectTest, ShawlFlowsOnEveryChangeAndSwaysAtRest)
{
    HarvestShawlRenderObject* shawl = WearShawl();
    ASSERT_NE(shawl, nullptr);
    const CL_Vec2<float> flowAt{40.0f - 32.0f, 50.0f + 32.0f};
    ShawlFrame(*shawl, 16);
    Walk(60.0f);
    ShawlFrame(*shawl, 16);
    std::vector<int32_t> shown;
    for (int step = 0; step < 10; ++step) {
        for (const ItemDrawRow& row : ShawlFrame(*shawl, 25)) {
            if (row.cellY == 2) {
                shown.push_back(row.cellX);
                EXPECT_EQ(row.at, flowAt);
            }
            EXPECT_NE(row.cellX == 0 && row.cellY == 24, true) << "drape while walking";
        }
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));

    Walk(0.0f);
    shown.clear();
    std::vector<int32_t> drape;
    for (int step = 0; step < 10; ++step) {
        for (const ItemDrawRow& row : ShawlFrame(*shawl, 25)) {
            if (row.cellY == 2)
                shown.push_back(row.cellX);
            else if (row.cellX != 4)
                drape.push_back(row.cellX);
        }
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(drape, (std::vector<int32_t>{0, 0, 0, 0}));

    ShawlFrame(*shawl, 3000 - 250);
    const uint32_t idle[] = {0, 1, 2, 3, 2, 1, 0};
    for (int step = 0; step < 7; ++step) {
        const std::vector<ItemDrawRow> rows = ShawlFrame(*shawl, 200);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0].cellY, 24);
        EXPECT_EQ(static_cast<uint32_t>(rows[0].cellX), idle[(ItemClock::Now() / 200) % 7]);
    }
}

// The front layer (4, drape row) fades in over 0.5 s after the avatar stops and out over 0.5 s after
// it starts; the other shawl uses its own rows.
TEST_F(HarvestScarfRenderObjectTest, ShawlFrontLayerFades)
{
    HarvestShawlRenderObject* shawl = WearShawl(kShawl2);
    ASSERT_NE(shawl, nullptr);
    const auto frontAlpha = [&](uint32_t ms) -> int64_t {
        for (const ItemDrawRow& row : ShawlFrame(*shawl, ms, kShawl2)) {
            if (row.cellX == 4 && row.cellY == 8)
                return row.color & 0xFF;
        }
        return -1;
    };
    Walk(60.0f);
    frontAlpha(16);
    Walk(0.0f);
    EXPECT_EQ(frontAlpha(100), 51);
    EXPECT_EQ(frontAlpha(100), 102);
    EXPECT_EQ(frontAlpha(400), 255);
    Walk(60.0f);
    EXPECT_EQ(frontAlpha(100), 204);
    EXPECT_EQ(frontAlpha(400), 0);
}

// While moving: the back-slot emitter runs the shawl's effect pointing behind the avatar with the
// trail offset (-0.2 vx, 11 - 0.2 vy) clamped to 36, and the trail emitter follows at the avatar plus
// that offset; standing, or wearing the device shirt, stops both.
TEST_F(HarvestScarfRenderObjectTest, ShawlEmittersWhileMoving)
{
    Wear({0, 0, 0, 0, 0, 0, kShawl, 0, 0});
    AvatarRenderData& d = Record();
    AvatarRenderObject* shawl = GetAvatarRenderObjectRegistry()->Get(kShawl);
    ParticleEmitter& back = SlotEmitter(kSlotBack);
    d.m_velocity = {300.0f, 200.0f};
    shawl->UpdateEffects(&d, false, false, false, false);
    EXPECT_TRUE(IsRunningEffect(back, 490));
    EXPECT_EQ(back.m_vars.m_itemID, kShawl);
    EXPECT_EQ(back.m_vars.m_value, 180.0f);
    EXPECT_EQ(back.m_vars.m_offset, (CL_Vec2<float>{-36.0f, -29.0f}));
    const std::vector<ParticleEmitter*> trails = RunningEmitters(491);
    ASSERT_EQ(trails.size(), 1u);
    EXPECT_EQ(trails[0]->m_vars.m_pos, (d.m_pos + d.m_renderOffset + CL_Vec2<float>{-36.0f, -29.0f}));
    d.m_facingLeft = 1;
    d.m_velocity = {-50.0f, 0.0f};
    shawl->UpdateEffects(&d, false, false, false, false);
    EXPECT_EQ(RunningEmitters(491).size(), 1u);
    EXPECT_EQ(back.m_vars.m_value, 0.0f);
    EXPECT_EQ(back.m_vars.m_offset, (CL_Vec2<float>{10.0f, 11.0f}));

    Owner().m_clothes[kSlotShirt] = 10048;
    Owner().m_wornClothes[kSlotShirt] = 10048;
    d.SetClothes(Owner());
    d.m_velocity = {-50.0f, 0.0f};
    shawl->UpdateEffects(&d, false, false, false, false);
    EXPECT_FALSE(back.m_bActive);
    EXPECT_TRUE(RunningEmitters(491).empty());
    EXPECT_EQ(d.m_harvestShawlId.m_slot, -1);
}

// The drape rests on (0, 24) until 3000 ms after the avatar stopped and sways from then on: the stop is
// timed so that the sway shows its cell 3 at 3000 ms, and a millisecond before the drape still rests.
TEST_F(HarvestScarfRenderObjectTest, ShawlSwaysFromThreeSecondsAtRest)
{
    HarvestShawlRenderObject* shawl = WearShawl();
    ASSERT_NE(shawl, nullptr);
    const auto drape = [](const std::vector<ItemDrawRow>& rows) {
        for (const ItemDrawRow& row : rows) {
            if (row.cellY == 24 && row.cellX != 4)
                return row.cellX;
        }
        return -1;
    };
    ShawlFrame(*shawl, 16);
    Walk(60.0f);
    ShawlFrame(*shawl, 16);
    ShawlFrame(*shawl, 500);
    // Stop at a time whose 3000 ms later falls in the sway's 600 .. 799 ms of its 1400 ms cycle.
    const uint32_t stop = ItemClock::Now() + 1 + (600 + 2800 - (ItemClock::Now() + 1 + 3000) % 1400) % 1400;
    ShawlFrame(*shawl, stop - 1 - ItemClock::Now());
    Walk(0.0f);
    ShawlFrame(*shawl, 1);
    ASSERT_EQ(static_cast<uint32_t>(Record().m_harvestShawlValue4), stop);
    ShawlFrame(*shawl, 500);
    EXPECT_EQ(drape(ShawlFrame(*shawl, stop + 2999 - ItemClock::Now())), 0);
    EXPECT_EQ(drape(ShawlFrame(*shawl, 1)), 3);
}

}  // namespace
