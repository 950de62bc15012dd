// The chest items on the lab's avatar: the scarf's frame sets by movement and its emitters, the
// pendant's punch glow, and the glider's cells, rest glow and take-off bursts.
#include "itemrender/PharaohsPendantRenderObject.h"
#include "itemrender/PossessingScarfRenderObject.h"
#include "itemrender/SummerGliderRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kChestScarf = 11318;
constexpr uint16_t kChestPendant = 11324;
constexpr uint16_t kChestGlider = 11048;

class PossessingScarfRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    PossessingScarfRenderObjectTest()
    {
        ItemInfo& scarf = AddItem(kChestScarf, kSlotChest, 0, 0, "particles_large3.hxtex");
        scarf.renderFlags = 0x1;
        scarf.animInterval = 100;
        AddItem(kChestPendant, kSlotChest);
        AddItem(kChestGlider, kSlotChest);
    }
    template <typename T>
    T* WearChest(uint16_t id)
    {
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, 0, 0, id});
        Frame();
        T* object = RegistryObject<T>(id);
        EXPECT_NE(object, nullptr);
        if (object) {
            object->m_pAvatarRenderData = &d;
            object->m_scale = {1.0f, 1.0f};
        }
        return object;
    }
    void RenderPasses(AvatarRenderObject& object, uint32_t color = 0xFFFFFFFF)
    {
        LogDraws();
        object.RenderChest(50.0f, 60.0f, object.m_itemId, color, false, false, true);
        object.RenderChest(50.0f, 60.0f, object.m_itemId, color, false, false, false);
    }
};

// Standing, the scarf steps through eight front cells (0..7, 5) at the record's 100 ms, the spirit
// through (7..14, 3); rising shows (8, 5) and (15, 3); falling two cells from (9, 5) and (16, 3).
// While a nested draw runs render mode 7 the frame stands still.
TEST_F(PossessingScarfRenderObjectTest, ScarfFramesFollowTheMovement)
{
    auto* scarf = WearChest<PossessingScarfRenderObject>(kChestScarf);
    ASSERT_NE(scarf, nullptr);
    AvatarRenderData& d = Record();
    SurfaceAnim* spirit = LoadItemSheet("game/particles9.hxtex");
    struct Case {
        float vy;
        uint32_t phase;
        ItemCell front;
        ItemCell back;
    };
    const Case cases[] = {
        {0.0f, 500, {5, 5}, {12, 3}}, {-20.0f, 500, {8, 5}, {15, 3}}, {20.0f, 300, {10, 5}, {17, 3}},
        {20.0f, 400, {9, 5}, {16, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        m_host.Advance((c.phase + 800 - ItemClock::Now() % 800) % 800);
        d.m_velocity = {0.0f, c.vy};
        scarf->Update();
        RenderPasses(*scarf);
        const std::vector<ItemDrawRow> front = DrawsOf(ItemSheet(kChestScarf));
        const std::vector<ItemDrawRow> back = DrawsOf(spirit);
        // The item's own sheet holds the scarf (first pass) and the body cell over it (second).
        ASSERT_EQ(front.size(), 2u);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(front[1], (ItemDrawRow{6, 6, {50.0f, 46.0f}, 0xFFFFFFFF, false}));
        EXPECT_EQ((ItemCell{front[0].cellX, front[0].cellY}), c.front);
        EXPECT_EQ(front[0].at, (CL_Vec2<float>{50.0f, 28.0f}));
        EXPECT_EQ((ItemCell{back[0].cellX, back[0].cellY}), c.back);
        EXPECT_EQ(back[0].at, (CL_Vec2<float>{35.0f, 44.0f}));
    }
    const int32_t frame = scarf->m_frame;
    m_renderer->AddRenderMode(7);
    m_host.Advance(100);
    scarf->Update();
    EXPECT_EQ(scarf->m_frame, frame);
    m_renderer->RemoveRenderMode(7);
}

// The trail (983) runs while the avatar moves; a double jump starts the burst (984) in the chest
// emitter, which falling cuts short; hidden, dying or disguised avatars have both handles off.
TEST_F(PossessingScarfRenderObjectTest, ScarfTrailAndBurst)
{
    auto* scarf = WearChest<PossessingScarfRenderObject>(kChestScarf);
    ASSERT_NE(scarf, nullptr);
    AvatarRenderData& d = Record();
    auto effects = [&] { scarf->UpdateEffects(&d, false, false, false, false); };
    effects();
    EXPECT_TRUE(RunningEmitters(983).empty());
    d.m_velocity = {10.0f, -5.0f};
    Owner().m_bItemJump = true;
    effects();
    EXPECT_EQ(RunningEmitters(983).size(), 1u);
    EXPECT_TRUE(IsRunningEffect(SlotEmitter(kSlotChest), 984));
    d.m_velocity = {10.0f, 5.0f};
    Owner().m_bItemJump = false;
    effects();
    EXPECT_FALSE(SlotEmitter(kSlotChest).m_bActive);
    for (const auto& hide : {+[](AvatarRenderData& r) { r.m_isDisguised = 1; },
                             +[](AvatarRenderData& r) { r.m_animState = 6; },
                             +[](AvatarRenderData& r) { r.m_ownerStateFlags = 0x10000; }}) {
        d.m_isDisguised = 0;
        d.m_animState = 0;
        d.m_ownerStateFlags = 0;
        effects();
        ASSERT_EQ(RunningEmitters(983).size(), 1u);
        hide(d);
        effects();
        EXPECT_TRUE(RunningEmitters(983).empty());
    }
}

// The pendant's glow (3, 5) is clear outside punches and peaks at 0.75 while punching.
TEST_F(PossessingScarfRenderObjectTest, PendantGlowsWhilePunching)
{
    auto* pendant = WearChest<PharaohsPendantRenderObject>(kChestPendant);
    ASSERT_NE(pendant, nullptr);
    AvatarRenderData& d = Record();
    auto glowAlpha = [&] {
        pendant->Update();
        RenderPasses(*pendant);
        for (const ItemDrawRow& row : DrawsOf("game/player_cosmetics2.hxtex")) {
            if (row.cellX == 3 && row.cellY == 5)
                return static_cast<int32_t>(row.color & 0xFF);
        }
        return -1;
    };
    m_host.Advance((500 + 2000 - m_host.gameTick % 2000) % 2000);
    EXPECT_EQ(glowAlpha(), 0);
    d.m_animState = 4;
    EXPECT_EQ(glowAlpha(), 191);
}

// A jump that leaves the ground rising fires one lift burst (the chest emitter, one managed 792 and
// four 791), a double jump one more, and landing re-arms; walking off a ledge fires none.
TEST_F(PossessingScarfRenderObjectTest, GliderBurstsOncePerTakeOff)
{
    auto* glider = WearChest<SummerGliderRenderObject>(kChestGlider);
    ASSERT_NE(glider, nullptr);
    AvatarRenderData& d = Record();
    auto effects = [&] { glider->UpdateEffects(&d, false, false, false, false); };
    auto bursts = [&] {
        return RunningEmitters(792).size() + RunningEmitters(791).size() +
               (IsRunningEffect(SlotEmitter(kSlotChest), 792) ? 1 : 0);
    };
    auto clearPool = [&] {
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot)
            StopEmitter(*m_particles.GetEmitter(slot));
    };
    Fly(-200.0f);
    effects();
    EXPECT_EQ(bursts(), 6u);
    EXPECT_FLOAT_EQ(SlotEmitter(kSlotChest).m_vars.m_value, 15.0f);
    clearPool();
    effects();
    EXPECT_EQ(bursts(), 1u) << "only the chest emitter still runs";
    Owner().m_bItemJump = true;
    effects();
    EXPECT_EQ(bursts(), 6u);
    clearPool();
    effects();
    EXPECT_EQ(bursts(), 1u);

    Owner().m_bItemJump = false;
    Walk(0.0f);
    effects();
    EXPECT_EQ(bursts(), 0u) << "landing stops the chest emitter";
    Fly(150.0f);
    effects();
    EXPECT_EQ(bursts(), 0u) << "falling off a ledge";
}

// At rest the glider shows its glow cells in both passes, fading in over its first 500 ms; a
// translucent colour hides them unless the avatar is drawn as a miniature.
TEST_F(PossessingScarfRenderObjectTest, GliderRestGlow)
{
    auto* glider = WearChest<SummerGliderRenderObject>(kChestGlider);
    ASSERT_NE(glider, nullptr);
    AvatarRenderData& d = Record();
    d.m_velocity = {};
    RenderPasses(*glider);
    m_host.Advance(250);
    RenderPasses(*glider);
    const std::vector<ItemDrawRow> rows = DrawsOf("game/player_cosmetics2.hxtex");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (ItemDrawRow{28, 4, {73.0f, 60.0f}, 0xFFFFFFFF, false}));
    EXPECT_EQ(rows[1], (ItemDrawRow{28, 6, {73.0f, 60.0f}, 0xFFFFFF00 | 128, false}));
    EXPECT_EQ(rows[2], (ItemDrawRow{31, 3, {50.0f, 60.0f}, 0xFFFFFFFF, false}));
    EXPECT_EQ(rows[3], (ItemDrawRow{28, 3, {42.0f, 60.0f}, 0xFFFFFFFF, false}));
    EXPECT_EQ(rows[4], (ItemDrawRow{28, 5, {42.0f, 60.0f}, 0xFFFFFF00 | 128, false}));

    RenderPasses(*glider, 0xFFFFFF80);
    EXPECT_EQ(DrawsOf("game/player_cosmetics2.hxtex").size(), 3u);
    d.m_drawnAsPet = 1;
    RenderPasses(*glider, 0xFFFFFF80);
    EXPECT_EQ(DrawsOf("game/player_cosmetics2.hxtex").size(), 5u);
    d.m_velocity = {0.0f, -10.0f};
    RenderPasses(*glider);
    const std::vector<ItemDrawRow> rising = DrawsOf("game/player_cosmetics2.hxtex");
    ASSERT_EQ(rising.size(), 3u);
    EXPECT_EQ(rising[0].cellX, 29);
    EXPECT_EQ(rising[2].cellX, 29);
}

}  // namespace
