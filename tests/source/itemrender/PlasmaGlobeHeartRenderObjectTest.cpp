// The plasma globe heart shirt on the lab's avatar: the 5 s cross-fade between two styles, the aura's
// rerolled turns, the spark's flash, and the four emitters by what the avatar does.
#include "itemrender/PlasmaGlobeHeartRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemSheets.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kPlasmaHeart = 10810;

class PlasmaGlobeHeartRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    PlasmaGlobeHeartRenderObjectTest() { AddItem(kPlasmaHeart, kSlotShirt); }
    AvatarRenderData& WearHeart()
    {
        AvatarRenderData& d = Wear({0, kPlasmaHeart, 0, 0, 0, 0, 0, 0, 0});
        Frame();
        heart = RegistryObject<PlasmaGlobeHeartRenderObject>(kPlasmaHeart);
        EXPECT_NE(heart, nullptr);
        heart->m_pAvatarRenderData = &d;
        return d;
    }
    std::vector<ItemSpriteRow> Globe() const { return SpritesOf(LoadItemSheet("game/sf_goct.hxtex")); }
    std::vector<uint32_t> GlobeColors() const
    {
        std::vector<uint32_t> colors;
        for (const ItemSpriteRow& row : Globe())
            colors.push_back(row.color);
        return colors;
    }
    PlasmaGlobeHeartRenderObject* heart = nullptr;
};

// Style 0 fading to style 2: a second in, the blue heart's two aura layers at 0.8 and 0.3 of 0.8 and
// the bright one's at 0.8 and 0.3 of 0.2; a millisecond short of 5 s it still fades, at 5 s only style 2
// at 0.8 and 0.3.
TEST_F(PlasmaGlobeHeartRenderObjectTest, StylesCrossFadeOverFiveSeconds)
{
    AvatarRenderData& d = WearHeart();
    Owner().OnPlasmaGlobeHeartStyle(0, 0);
    Owner().OnPlasmaGlobeHeartStyle(2, 1);
    heart->RenderShirt(0.0f, 0.0f, kPlasmaHeart, 0, 0xFFFFFFFF, false);
    m_host.Advance(1000);
    LogDraws();
    heart->RenderBehind(0.0f, 0.0f, 0);
    const uint32_t blue = 0xD2370F00;
    const uint32_t bright = 0xFFF59100;
    EXPECT_EQ(GlobeColors(), (std::vector<uint32_t>{blue | 163, blue | 61, bright | 40, bright | 15}));
    LogDraws();
    heart->RenderFront(0.0f, 0.0f, 0);
    const std::vector<ItemSpriteRow> sparks = Globe();
    ASSERT_EQ(sparks.size(), 2u);
    EXPECT_EQ((CL_Vec2<int32_t>{sparks[0].cellX, sparks[0].cellY}), (CL_Vec2<int32_t>{1, 2}));
    EXPECT_EQ((CL_Vec2<int32_t>{sparks[1].cellX, sparks[1].cellY}), (CL_Vec2<int32_t>{3, 2}));

    m_host.Advance(3999);
    heart->RenderShirt(0.0f, 0.0f, kPlasmaHeart, 0, 0xFFFFFFFF, false);
    EXPECT_EQ(d.m_plasmaGlobeStyleCurrent, 0) << "a millisecond short of 5 s";
    EXPECT_FALSE(d.m_plasmaGlobeStyleSet);
    m_host.Advance(1);
    heart->RenderShirt(0.0f, 0.0f, kPlasmaHeart, 0, 0xFFFFFFFF, false);
    LogDraws();
    heart->RenderBehind(0.0f, 0.0f, 0);
    EXPECT_EQ(GlobeColors(), (std::vector<uint32_t>{bright | 204, bright | 76}));
    EXPECT_EQ(d.m_plasmaGlobeStyleCurrent, 2);
    EXPECT_TRUE(d.m_plasmaGlobeStyleSet);
}

// Over 2 s in 100 ms frames the aura's two turns change together exactly when its four-cell cycle
// comes back to its first cell (every 800 ms), and the spark flashes once per 1000 ms, at full
// brightness.
TEST_F(PlasmaGlobeHeartRenderObjectTest, AuraRerollsAndSparkFlashes)
{
    AvatarRenderData& d = WearHeart();
    m_host.Advance(800 - ItemClock::Now() % 800 + 100);
    int32_t auraChanges = 0;
    int32_t sparkChanges = 0;
    const std::shared_ptr<PlasmaGlobeHeartData> state = heart->GetState(&d);
    heart->RenderFront(0.0f, 0.0f, 0);
    for (int32_t frame = 0; frame < 20; ++frame) {
        m_host.Advance(100);
        const float a1 = state->m_heartAuraAngle1;
        const float a2 = state->m_heartAuraAngle2;
        const float spark = state->m_heartSparkCountdown;
        LogDraws();
        heart->RenderBehind(0.0f, 0.0f, 0);
        heart->RenderFront(0.0f, 0.0f, 0);
        const bool cycleStart = ItemClock::Now() % 800 < 200;
        const bool turned = a1 != state->m_heartAuraAngle1 || a2 != state->m_heartAuraAngle2;
        if (turned) {
            EXPECT_TRUE(cycleStart) << frame;
            ++auraChanges;
        }
        if (state->m_heartSparkCountdown > spark) {
            ++sparkChanges;
            EXPECT_EQ(Globe().back().color & 0xFF, 255u) << "a new flash is at full brightness";
        }
    }
    EXPECT_EQ(auraChanges, 2);
    EXPECT_EQ(sparkChanges, 2);
}

// Idle, the idle emitter (739) runs at the chest; walking adds 744; punching stops the idle one and
// runs 746 and 745, which follows the punch target; the plain form stops them all every frame and
// draws only the shirt.
TEST_F(PlasmaGlobeHeartRenderObjectTest, EmittersFollowWhatTheAvatarDoes)
{
    AvatarRenderData& d = WearHeart();
    auto effects = [&] { heart->UpdateEffects(&d, false, false, false, false); };
    auto running = [&](int32_t type) { return RunningEmitters(type).size(); };
    effects();
    EXPECT_EQ(running(739), 1u);
    EXPECT_EQ(running(744) + running(745) + running(746), 0u);
    ParticleEmitter* idle = RunningEmitters(739).at(0);
    const CL_Vec2<float> anchor = PlasmaGlobeHeartRenderObject::HeartAnchor(d);
    EXPECT_EQ(idle->m_vars.m_pos, anchor);
    EXPECT_EQ(idle->m_vars.m_offset, (CL_Vec2<float>{2.0f, -16.0f}));
    EXPECT_GE(idle->m_vars.m_interval, 0.2f);
    EXPECT_LE(idle->m_vars.m_interval, 0.5f);

    d.m_velocity = {20.0f, 0.0f};
    effects();
    EXPECT_EQ(running(744), 1u);

    d.m_animState = 4;
    d.m_targetPos = {140.0f, 150.0f};
    effects();
    EXPECT_EQ(running(739), 0u);
    EXPECT_EQ(running(746), 1u);
    ASSERT_EQ(running(745), 1u);
    EXPECT_EQ(RunningEmitters(745)[0]->m_vars.m_targetPos, d.m_targetPos);

    d.m_ownerStateFlags |= 0x10000;
    effects();
    EXPECT_EQ(running(739) + running(744) + running(745) + running(746), 0u);
    LogDraws();
    heart->RenderShirt(0.0f, 0.0f, kPlasmaHeart, 0, 0xFFFFFFFF, false);
    heart->RenderBehind(0.0f, 0.0f, 0);
    heart->RenderFront(0.0f, 0.0f, 0);
    EXPECT_EQ(DrawsOf("game/player_cosmetics2.hxtex").size(), 1u);
    EXPECT_TRUE(Globe().empty());
    EXPECT_TRUE(DrawsOf("game/particles7.hxtex").empty());
}

}  // namespace
