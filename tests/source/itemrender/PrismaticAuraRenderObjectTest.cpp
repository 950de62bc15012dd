// The prismatic auras on the lab's avatar: the system-clock animation that runs on while the game is
// paused, the core's pulse, what a tinted pass shows, the sway of the second aura, and the back-slot
// emitter that hiding stops.
#include "itemrender/PrismaticAuraRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kPrismatic = 5020;
constexpr uint16_t kPrismatic2 = 9210;

class PrismaticAuraRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    PrismaticAuraRenderObjectTest()
    {
        AddItem(kPrismatic, kSlotBack, 0, 0, "particles_large3.hxtex");
        AddItem(kPrismatic2, kSlotBack, 0, 0, "particles9.hxtex");
    }
    template <typename T>
    T* WearAura(uint16_t id)
    {
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, id, 0, 0});
        Frame();
        T* aura = RegistryObject<T>(id);
        EXPECT_NE(aura, nullptr);
        if (aura) {
            aura->m_pAvatarRenderData = &d;
            aura->m_scale = {1.0f, 1.0f};
        }
        return aura;
    }
    // Only the system clock moves, as while the game is paused.
    void AdvanceSystemTo(uint32_t phase, uint32_t period)
    {
        m_host.systemTick += (phase + period - m_host.systemTick % period) % period;
    }
};

// The aura columns step every 160 ms of system time with the game clock standing still; the core
// (2, 2) is 0.85 at the start of its 2 s pulse and 0.95 halfway, turning 100 degrees a second.
TEST_F(PrismaticAuraRenderObjectTest, FirstAuraRunsOnTheSystemClock)
{
    auto* aura = WearAura<PrismaticAuraRenderObject>(kPrismatic);
    ASSERT_NE(aura, nullptr);
    SurfaceAnim* sheet = ItemSheet(kPrismatic);
    aura->Update();
    AdvanceSystemTo(0, 144000);
    m_host.systemTick += 480;
    LogDraws();
    aura->RenderBehind(0.0f, 0.0f, 0);
    aura->RenderFront(0.0f, 0.0f, 0);
    std::vector<ItemSpriteRow> rows = SpritesOf(sheet);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ((CL_Vec2<int32_t>{rows[0].cellX, rows[0].cellY}), (CL_Vec2<int32_t>{3, 1}));
    EXPECT_EQ((CL_Vec2<int32_t>{rows[2].cellX, rows[2].cellY}), (CL_Vec2<int32_t>{3, 0}));
    EXPECT_NEAR(rows[0].size.x, 1.1f, 1e-5f);
    EXPECT_EQ((CL_Vec2<int32_t>{rows[1].cellX, rows[1].cellY}), (CL_Vec2<int32_t>{2, 2}));
    EXPECT_NEAR(rows[1].size.x, 0.85f + 0.0009999997f * 48.0f, 1e-5f);
    EXPECT_NEAR(rows[1].rotation, 48.0f, 1e-4f);
    const CL_Vec2<float> anchor{aura->m_transform[6], aura->m_transform[7]};
    EXPECT_EQ(rows[1].at, anchor + CL_Vec2<float>(2.0f, 8.0f));

    m_host.systemTick += 520;
    LogDraws();
    aura->RenderBehind(0.0f, 0.0f, 0);
    rows = SpritesOf(sheet);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cellX, 2) << "1000 ms: column (1000 / 160) mod 4";
    EXPECT_NEAR(rows[1].size.x, 0.95f, 1e-4f);
    EXPECT_NEAR(rows[1].rotation, 100.0f, 1e-4f);

    LogDraws();
    aura->RenderBehind(0.0f, 0.0f, 0x3366CCFF);
    aura->RenderFront(0.0f, 0.0f, 0x3366CCFF);
    rows = SpritesOf(sheet);
    ASSERT_EQ(rows.size(), 2u) << "no core in a tinted pass";
    EXPECT_EQ(rows[0].color, 0x3366CCFFu);
    EXPECT_EQ(rows[1].color, 0x3366CCFFu);
}

// The second aura's rows sway between 40 and 50 degrees over 4999 ms, each avatar by its own
// animation phase; the glows cross-fade (alphas a and 255 - a) and a tinted pass leaves them out.
TEST_F(PrismaticAuraRenderObjectTest, SecondAuraSwaysAndGlows)
{
    auto* aura = WearAura<PrismaticAuraRenderObject2>(kPrismatic2);
    ASSERT_NE(aura, nullptr);
    AvatarRenderData& d = Record();
    SurfaceAnim* sheet = ItemSheet(kPrismatic2);
    SurfaceAnim* glow = LoadItemSheet("game/bk_wglow.hxtex");
    struct Case {
        int32_t seed;
        uint32_t phase;
        float rotation;
    };
    // sin 0 = 0: 50 - 5; a quarter wave on (1250 ms) sin is 1: 50 - 10.
    const Case cases[] = {{0, 0, 45.0f}, {0, 1250, 40.0f}, {1250, 0, 40.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        d.m_animPhaseSeed = c.seed;
        m_host.systemTick = 4999 * 2000 + c.phase;
        LogDraws();
        aura->RenderFront(0.0f, 0.0f, 0);
        const std::vector<ItemSpriteRow> rows = SpritesOf(sheet);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].cellY, 0);
        EXPECT_NEAR(rows[0].rotation, c.rotation, 1e-4f);
        EXPECT_NEAR(rows[0].size.x, 1.8f * d.m_scale.x, 1e-5f);
    }
    LogDraws();
    aura->RenderBehind(0.0f, 0.0f, 0);
    const std::vector<ItemSpriteRow> glows = SpritesOf(glow);
    ASSERT_EQ(glows.size(), 2u);
    EXPECT_EQ((glows[0].color & 0xFF) + (glows[1].color & 0xFF), 255u);
    EXPECT_NEAR(glows[0].rotation + glows[1].rotation, 360.0f, 1e-4f);
    EXPECT_EQ(SpritesOf(sheet).at(0).cellY, 1);
    LogDraws();
    aura->RenderBehind(0.0f, 0.0f, 0x3366CCFF);
    EXPECT_TRUE(SpritesOf(glow).empty());
    ASSERT_EQ(SpritesOf(sheet).size(), 1u);
    EXPECT_EQ(SpritesOf(sheet)[0].color, 0xFFFFFFFFu);
}

// Hiding the avatar stops each aura's back emitter (16, 302) at once and the first visible frame
// starts it again; 302 left running after item 9210 left the back slot is stopped.
TEST_F(PrismaticAuraRenderObjectTest, HidingStopsTheBackEmitter)
{
    struct Case {
        uint16_t id;
        int32_t effect;
    };
    for (const Case c : {Case{kPrismatic, 16}, Case{kPrismatic2, 302}}) {
        SCOPED_TRACE(c.id);
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, c.id, 0, 0});
        AvatarRenderObject* aura = GetAvatarRenderObjectRegistry()->Get(c.id);
        ASSERT_NE(aura, nullptr);
        aura->UpdateEffects(&d, false, false, false, false);
        EXPECT_TRUE(IsRunningEffect(SlotEmitter(kSlotBack), c.effect));
        d.m_ownerStateFlags |= 0x10000;
        aura->UpdateEffects(&d, false, false, false, false);
        EXPECT_FALSE(SlotEmitter(kSlotBack).m_bActive);
        d.m_ownerStateFlags = 0;
        aura->UpdateEffects(&d, false, false, false, false);
        EXPECT_TRUE(IsRunningEffect(SlotEmitter(kSlotBack), c.effect));
    }
    AvatarRenderData& d = Record();
    AvatarRenderObject* aura = GetAvatarRenderObjectRegistry()->Get(kPrismatic2);
    ChangeClothes({});
    SlotEmitter(kSlotBack).Setup(302, d.m_pos, 0.0f, false);
    aura->UpdateEffects(&d, false, false, false, false);
    EXPECT_FALSE(SlotEmitter(kSlotBack).m_bActive);
}

}  // namespace
