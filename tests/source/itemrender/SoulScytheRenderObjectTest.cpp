// The soul scythe worn by the lab's avatar: its three emitters by sideways motion and when hidden,
// the blade and the pulsing glow with their lift and the render modes, and the front arm held at a
// fixed turn.
#include "itemrender/SoulScytheRenderObject.h"
#include "itemrender/kit/ItemSheets.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kSoulScythe = 11006;

class SoulScytheRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    SoulScytheRenderObjectTest() { AddItem(kSoulScythe, kSlotHand); }
    AvatarRenderData& WearScythe()
    {
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kSoulScythe, 0, 0, 0});
        Frame();
        return d;
    }
    std::vector<ItemSpriteRow> Scythe() { return SpritesOf(LoadItemSheet("game/wn_zod.hxtex")); }
    // Draws at a tick `ms` into a glow cycle.
    void DrawAtCycleMs(uint32_t ms)
    {
        m_host.nowTick = 2500u * 100u + ms;
        Draw();
    }
};

// Effect 784 runs whenever the scythe is worn; 782 and 783 join while the avatar moves sideways
// faster than 0.1 pixels a second; a hidden avatar runs none.
TEST_F(SoulScytheRenderObjectTest, EmittersFollowSidewaysMotion)
{
    struct Case {
        const char* name;
        float vx;
        bool plainForm;
        size_t always;
        size_t moving;
    };
    const Case cases[] = {
        {"standing", 0.0f, false, 1, 0},
        {"moving right", 5.0f, false, 1, 1},
        {"moving left", -5.0f, false, 1, 1},
        {"at the threshold", 0.1f, false, 1, 0},
        {"hidden", 5.0f, true, 0, 0},
    };
    AvatarRenderData& d = WearScythe();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Walk(c.vx);
        if (c.plainForm)
            d.m_ownerStateFlags |= 0x10000;
        else
            d.m_ownerStateFlags &= ~0x10000u;
        Frame();
        EXPECT_EQ(RunningEmitters(784).size(), c.always);
        EXPECT_EQ(RunningEmitters(782).size(), c.moving);
        EXPECT_EQ(RunningEmitters(783).size(), c.moving);
    }
    // The emitters sit on the avatar, bobbing up to 4 pixels about its render offset.
    d.m_ownerStateFlags &= ~0x10000u;
    Walk(5.0f);
    Frame();
    const std::vector<ParticleEmitter*> moving = RunningEmitters(783);
    ASSERT_EQ(moving.size(), 1u);
    EXPECT_GE(moving[0]->m_vars.m_interval, 0.05f);
    EXPECT_LE(moving[0]->m_vars.m_interval, 0.1f);
    EXPECT_LE(std::abs(moving[0]->m_vars.m_offset.y - d.m_renderOffset.y * d.m_scale.y), 4.0f);
}

// The blade (0, 3) and the glow (1, 3) are centred 22.5 pixels above the avatar (27.5 in render
// mode 5); the glow fades in over the first quarter of its 2.5 s cycle and is not drawn while a
// shadow or fading copy is drawn.
TEST_F(SoulScytheRenderObjectTest, BladeAndPulsingGlow)
{
    AvatarRenderData& d = WearScythe();
    const CL_Vec2<float> at{d.m_pos.x + d.m_renderOffset.x, d.m_pos.y - 22.5f + d.m_renderOffset.y};
    struct Case {
        uint32_t ms;
        uint32_t glow;
    };
    const Case cases[] = {{0, 0xFFFFFF00}, {125, 0xFFFFFF33}, {1250, 0xFFFFFFFF}, {1875, 0xFFFFFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        DrawAtCycleMs(c.ms);
        testsupport::ExpectSprites(Scythe(), {{0, 3, at, {1, 1}, 1, 0xFFFFFFFF, 0.0f, {}, false},
                                              {1, 3, at, {1, 1}, 1, c.glow, 0.0f, {}, false}});
    }
    // Fading out: 0.4 of full at 2.25 s.
    DrawAtCycleMs(2250);
    ASSERT_EQ(Scythe().size(), 2u);
    EXPECT_NEAR(static_cast<int>(Scythe()[1].color & 0xFF), 102, 1);
    d.m_facingLeft = 1;
    DrawAtCycleMs(1250);
    testsupport::ExpectSprites(Scythe(), {{0, 3, at, {1, 1}, 1, 0xFFFFFFFF, 0.0f, {}, true},
                                          {1, 3, at, {1, 1}, 1, 0xFFFFFFFF, 0.0f, {}, true}});
    d.m_facingLeft = 0;

    m_renderer->AddRenderMode(5);
    DrawAtCycleMs(1250);
    const CL_Vec2<float> raised{at.x, at.y - 5.0f};
    testsupport::ExpectSprites(Scythe(), {{0, 3, raised, {1, 1}, 1, 0xFFFFFFFF, 0.0f, {}, false},
                                          {1, 3, raised, {1, 1}, 1, 0xFFFFFFFF, 0.0f, {}, false}});
    m_renderer->RemoveRenderMode(5);

    auto* scythe = RegistryObject<SoulScytheRenderObject>(kSoulScythe);
    ASSERT_NE(scythe, nullptr);
    m_renderer->AddRenderMode(2);
    LogDraws();
    scythe->m_pAvatarRenderData = &d;
    scythe->m_pAvatarRenderer = m_renderer;
    scythe->m_scale = {1.0f, 1.0f};
    scythe->RenderHandItem(d.m_pos.x, d.m_pos.y, 0.0f, kSoulScythe, d.m_skinColor, 0x808080E0, false, 0);
    testsupport::ExpectSprites(Scythe(), {{0, 3, at, {1, 1}, 1, 0x808080E0, 0.0f, {}, false}});
    m_renderer->RemoveRenderMode(2);
}

// The front arm is drawn turned by 90 degrees (mirrored: -90) whatever the avatar's arm angle.
TEST_F(SoulScytheRenderObjectTest, FrontArmHeldRaised)
{
    AvatarRenderData& d = WearScythe();
    for (const bool facingLeft : {false, true}) {
        SCOPED_TRACE(facingLeft);
        d.m_facingLeft = facingLeft;
        d.m_frontArmAngle = 20.0f;
        Draw();
        const std::vector<ItemSpriteRow> arms = SpritesOf(m_renderer->m_pPlayerArm);
        ASSERT_FALSE(arms.empty());
        EXPECT_FLOAT_EQ(arms.back().rotation, facingLeft ? -90.0f : 90.0f);
        EXPECT_EQ(arms.back().mirror, facingLeft);
    }
}

}  // namespace
