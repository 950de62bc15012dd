// The jade spear and the sonic buster katana on the lab's avatar: the spear's thrust beam fading
// after the thrust, its flash, what a translucent pass leaves out, and the katana's aura and glow.
#include "itemrender/PrimordialJadeSpearRenderObject.h"
#include "itemrender/SonicBusterKatanaRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemSheets.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kJadeSpear = 11120;
constexpr uint16_t kJadeKatana = 11118;

class PrimordialJadeSpearRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    PrimordialJadeSpearRenderObjectTest()
    {
        AddItem(kJadeSpear, kSlotHand, 1, 0, "particles9.hxtex").animInterval = 1000;
        AddItem(kJadeKatana, kSlotHand);
    }
    template <typename T>
    T* WearHand(uint16_t id)
    {
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, id, 0, 0, 0});
        Frame();
        T* object = RegistryObject<T>(id);
        EXPECT_NE(object, nullptr);
        if (object) {
            object->m_pAvatarRenderData = &d;
            object->m_scale = {1.0f, 1.0f};
        }
        return object;
    }
    std::vector<ItemSpriteRow> Beams() const { return SpritesOf(LoadItemSheet("game/particles8.hxtex")); }
    std::vector<ItemSpriteRow> Flashes() const { return SpritesOf(LoadItemSheet("game/particles_large3.hxtex")); }
};

// While thrusting (punch effect 219) the beam (12 or 13, 3) runs from the tip at full alpha beside
// the tip flash (3, 1); after the thrust the flash is gone at once and the beam fades over 500 ms of
// frame time. The seated pose draws the same.
TEST_F(PrimordialJadeSpearRenderObjectTest, ThrustBeamFadesAfterTheThrust)
{
    auto* spear = WearHand<PrimordialJadeSpearRenderObject>(kJadeSpear);
    ASSERT_NE(spear, nullptr);
    AvatarRenderData& d = Record();
    d.m_animState = 4;
    d.m_lastPunchEffect = 219;
    d.m_targetPos = d.m_pos + CL_Vec2<float>{96.0f, -20.0f};
    m_host.Advance(100 - ItemClock::Now() % 100 + 100);
    spear->Update();
    LogDraws();
    spear->RenderSeatedPose(0.0f, 0.0f, 255, 1604);
    std::vector<ItemSpriteRow> beams = Beams();
    ASSERT_EQ(beams.size(), 1u);
    const int32_t phase = static_cast<int32_t>(ItemClock::Now() / 100 % 2);
    EXPECT_EQ((ItemCell{beams[0].cellX, beams[0].cellY}), (ItemCell{12 + phase, 3}));
    EXPECT_EQ(beams[0].alignment, 6u);
    EXPECT_EQ(beams[0].color, 0xFFFFFFFFu);
    EXPECT_TRUE(beams[0].flipY);
    EXPECT_NEAR(beams[0].size.x * 32.0f, d.m_targetPos.Distance(beams[0].at), 1e-3f);
    ASSERT_EQ(Flashes().size(), 1u);
    EXPECT_EQ((ItemCell{Flashes()[0].cellX, Flashes()[0].cellY}), (ItemCell{3, 1}));

    d.m_animState = 0;
    const uint32_t fading[] = {204, 153, 102, 51};
    for (const uint32_t alpha : fading) {
        m_host.Advance(100);
        spear->Update();
        LogDraws();
        spear->RenderSeatedPose(0.0f, 0.0f, 255, 1604);
        beams = Beams();
        ASSERT_EQ(beams.size(), 1u);
        EXPECT_EQ(beams[0].color & 0xFF, alpha);
        EXPECT_TRUE(Flashes().empty());
    }
    m_host.Advance(100);
    spear->Update();
    LogDraws();
    spear->RenderSeatedPose(0.0f, 0.0f, 255, 1604);
    EXPECT_TRUE(Beams().empty());
}

// The spear is drawn twice in its hand layer, the second time as the pulsing glow frame (2, 0);
// a translucent sleeve (unless drawn as a miniature) or item colour leaves out the glow frame and
// the thrust effects, never the spear itself.
TEST_F(PrimordialJadeSpearRenderObjectTest, TranslucentPassesKeepOnlyTheSpear)
{
    auto* spear = WearHand<PrimordialJadeSpearRenderObject>(kJadeSpear);
    ASSERT_NE(spear, nullptr);
    AvatarRenderData& d = Record();
    d.m_animState = 4;
    d.m_lastPunchEffect = 219;
    spear->Update();
    SurfaceAnim* sheet = ItemSheet(kJadeSpear);
    struct Case {
        const char* what;
        uint32_t sleeve;
        uint32_t item;
        uint8_t miniature;
        size_t spears;
        size_t beams;
    };
    const Case cases[] = {
        {"opaque", 0xFFFFFFFF, 0, 0, 2, 1},
        {"translucent sleeve", 0xFFFFFF80, 0, 0, 1, 0},
        {"translucent sleeve on a miniature", 0xFFFFFF80, 0, 1, 2, 1},
        {"translucent item", 0xFFFFFFFF, 0xFFFFFF80, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d.m_drawnAsPet = c.miniature;
        LogDraws();
        spear->RenderHandItem(60.0f, 150.0f, 0.0f, kJadeSpear, d.m_skinColor, c.sleeve, false, c.item);
        const std::vector<ItemSpriteRow> spears = SpritesOf(sheet);
        EXPECT_EQ(spears.size(), c.spears);
        if (spears.size() == 2) {
            EXPECT_EQ((ItemCell{spears[0].cellX, spears[0].cellY}), (ItemCell{1, 0}));
            EXPECT_EQ((ItemCell{spears[1].cellX, spears[1].cellY}), (ItemCell{2, 0}));
        }
        EXPECT_EQ(Beams().size(), c.beams);
    }
}

// The katana's aura is (0, 1) at rest with the glow (1, 1) over it, (2, 1) while punching without a
// glow; an active render mode leaves the glow out.
TEST_F(PrimordialJadeSpearRenderObjectTest, KatanaAuraGlowsAtRest)
{
    auto* katana = WearHand<SonicBusterKatanaRenderObject>(kJadeKatana);
    ASSERT_NE(katana, nullptr);
    AvatarRenderData& d = Record();
    m_host.Advance(2500 - ItemClock::Now() % 2500 + 1250);
    LogDraws();
    katana->RenderBehind(40.0f, 100.0f, 0);
    std::vector<ItemSpriteRow> aura = Flashes();
    ASSERT_EQ(aura.size(), 2u);
    EXPECT_EQ((ItemCell{aura[0].cellX, aura[0].cellY}), (ItemCell{0, 1}));
    EXPECT_EQ(aura[0].at, (CL_Vec2<float>{40.0f, 92.0f}));
    EXPECT_EQ((ItemCell{aura[1].cellX, aura[1].cellY}), (ItemCell{1, 1}));
    EXPECT_EQ(aura[1].color, 0xFFFFFFFFu) << "the middle of the cycle is held";

    d.m_animState = 4;
    LogDraws();
    katana->RenderBehind(40.0f, 100.0f, 0);
    aura = Flashes();
    ASSERT_EQ(aura.size(), 1u);
    EXPECT_EQ((ItemCell{aura[0].cellX, aura[0].cellY}), (ItemCell{2, 1}));

    d.m_animState = 0;
    m_renderer->AddRenderMode(7);
    LogDraws();
    katana->RenderBehind(40.0f, 100.0f, 0);
    EXPECT_EQ(Flashes().size(), 1u);
    m_renderer->RemoveRenderMode(7);
}

}  // namespace
