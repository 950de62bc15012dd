// The ghost capes, ghoulish wings and rocket wings on the lab's avatar: their emitters by pose, the
// ghosts of a death, the wing sprites, and that hiding or unequipping stops what they started.
#include "itemrender/GhostCapeRenderObject.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemEmitters.h"
#include "tests/support/avatar/ItemRenderLab.h"
#include "tests/support/avatar/LabCounts.h"

#include "source/particles/ParticleEmitter.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kGhostCapeFirst = 9008;
constexpr uint16_t kGhoulish = 10188;
constexpr uint16_t kRocketWings = 10718;
constexpr uint16_t kGhostDeviceShirt = 10048;
constexpr uint32_t kGhostPlainForm = 0x10000;

class GhostCapeRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    GhostCapeRenderObjectTest()
    {
        for (uint16_t id = kGhostCapeFirst; id <= 9014; id += 2)
            AddItem(id, kSlotChest, 1, 1, "particles8.hxtex");
        AddItem(kGhoulish, kSlotBack, 1, 1, "particles8.hxtex");
        AddItem(kRocketWings, kSlotBack, 1, 1, "particles8.hxtex").animInterval = 100;
        AddItem(kGhostDeviceShirt, kSlotShirt);
    }
    AvatarRenderObject& Ready(const std::array<uint16_t, 9>& clothes, uint16_t id)
    {
        AvatarRenderData& d = Wear(clothes);
        Frame();
        AvatarRenderObject& object = *GetAvatarRenderObjectRegistry()->Get(id);
        object.m_pAvatarRenderData = &d;
        object.m_pAvatarRenderer = m_renderer;
        object.m_scale = {1.0f, 1.0f};
        return object;
    }
    void Effects(AvatarRenderObject& object) { object.UpdateEffects(&Record(), false, false, false, false); }
    int LiveLegacyParticles()
    {
        int count = 0;
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i)
            count += m_particles.GetParticle(i)->m_type != 0 ? 1 : 0;
        return count;
    }
    size_t Running(int32_t type) { return RunningEmitters(type).size(); }
};

// Each cape keeps its own aura on the chest emitter at the avatar's point (32 higher with generic
// flag 0x8); plain form stops it.
TEST_F(GhostCapeRenderObjectTest, CapeAuraByItem)
{
    struct Case {
        uint16_t id;
        uint32_t flags;
        int32_t aura;
        float lift;
    };
    const Case cases[] = {{9008, 0, 271, 0}, {9010, 0, 272, 0}, {9012, 0, 273, 0}, {9014, 0, 274, 0}, {9010, 0x8, 272, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_items.Item(c.id).renderFlags = c.flags;
        AvatarRenderObject& cape = Ready({0, 0, 0, 0, 0, 0, 0, 0, c.id}, c.id);
        AvatarRenderData& d = Record();
        StopEmitter(SlotEmitter(kSlotChest));
        Effects(cape);
        ParticleEmitter& chest = SlotEmitter(kSlotChest);
        EXPECT_TRUE(chest.m_bActive);
        EXPECT_EQ(chest.m_vars.m_effectType, c.aura);
        EXPECT_NEAR(chest.m_vars.m_pos.y, d.m_pos.y + d.m_renderOffset.y - c.lift, 1e-3f);
        d.m_ownerStateFlags |= kGhostPlainForm;
        Effects(cape);
        EXPECT_FALSE(SlotEmitter(kSlotChest).m_bActive);
        m_items.Item(c.id).renderFlags = 0;
    }
}

// While dying, ghosts leave every 0.05 s of backlog (capped at 0.5 s, so ten at most) during the
// first second only, and none from a disguised avatar, whose backlog still drains.
TEST_F(GhostCapeRenderObjectTest, GhostsLeaveInTheFirstSecondOfDeath)
{
    struct Case {
        const char* name;
        float sinceDeath;
        float backlog;
        bool disguised;
        bool ghosts;
        float backlogAfter;
    };
    const Case cases[] = {
        {"early, large backlog", 0.2f, 3.0f, false, true, 0.0f},
        {"early, small backlog", 0.2f, 0.07f, false, true, 0.02f},
        {"after a second", 1.2f, 3.0f, false, false, 3.0f},
        {"disguised", 0.2f, 3.0f, true, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderObject& cape = Ready({0, 0, 0, 0, 0, 0, 0, 0, kGhostCapeFirst}, kGhostCapeFirst);
        AvatarRenderData& d = Record();
        d.m_animState = kAnimDying;
        d.m_animTime = c.sinceDeath;
        d.m_particleAccum = c.backlog;
        d.m_isDisguised = c.disguised;
        testsupport::ClearLegacyParticles(m_particles);
        Effects(cape);
        EXPECT_EQ(LiveLegacyParticles() > 0, c.ghosts);
        EXPECT_NEAR(d.m_particleAccum, c.backlogAfter, 1e-3f);
    }
}

// The ghoulish wings flap one cell of eight every 150 ms, drawn 40 to each side and 14 up, the right
// one mirrored.
TEST_F(GhostCapeRenderObjectTest, GhoulishWingSprites)
{
    AvatarRenderObject& wings = Ready({0, 0, 0, 0, 0, 0, kGhoulish, 0, 0}, kGhoulish);
    m_host.gameTick += 1200 - m_host.gameTick % 1200 + 5 * 150 + 10;  // cell 5: (1, 1)
    LogDraws();
    wings.RenderBackBehind(100, 100, kGhoulish, 0xFFFFFFFF, false);
    testsupport::ExpectSprites(SpritesOf(ItemSheet(kGhoulish)),
                               {{1, 1, {60, 86}, {1, 1}, 1, 0xFFFFFFFF, 0, {0, 0}, false},
                                {1, 1, {140, 86}, {1, 1}, 1, 0xFFFFFFFF, 0, {0, 0}, true}});
}

// The ghoulish wings keep 503 and 504 in the pool and 505 on the back emitter, paused while the
// avatar stands still; a double jump adds one 506 burst; hiding and detaching stop them all.
TEST_F(GhostCapeRenderObjectTest, GhoulishEmitters)
{
    AvatarRenderObject& wings = Ready({0, 0, 0, 0, 0, 0, kGhoulish, 0, 0}, kGhoulish);
    AvatarRenderData& d = Record();
    d.m_velocity = {2, 0};
    Effects(wings);
    Effects(wings);
    EXPECT_EQ(Running(503), 1u);
    EXPECT_EQ(Running(504), 1u);
    EXPECT_TRUE(SlotEmitter(kSlotBack).m_bActive);
    EXPECT_EQ(SlotEmitter(kSlotBack).m_vars.m_effectType, 505);
    d.m_velocity = {0, 0};
    Effects(wings);
    EXPECT_FALSE(SlotEmitter(kSlotBack).m_bActive);
    d.m_velocity = {0, -1};
    Effects(wings);
    EXPECT_TRUE(SlotEmitter(kSlotBack).m_bActive);

    Owner().m_airJumps = 2;
    Effects(wings);
    Effects(wings);
    EXPECT_EQ(Running(506), 1u);

    wings.OnEquipped(&d);
    EXPECT_EQ(Running(503), 0u);
    EXPECT_EQ(Running(504), 0u);
    EXPECT_EQ(SlotEmitter(kSlotBack).m_vars.m_effectType, 0);
    Effects(wings);
    EXPECT_EQ(Running(503), 1u);
    d.m_isDisguised = 1;
    Effects(wings);
    EXPECT_EQ(Running(503), 0u);
    EXPECT_EQ(Running(504), 0u);
}

// The rocket wings burn the low and mid pairs while falling or standing and the thrust pair while
// rising faster than 0.1; the device shirt hides them all.
TEST_F(GhostCapeRenderObjectTest, RocketBoostersByMotion)
{
    struct Case {
        const char* name;
        float vy;
        bool deviceShirt;
        size_t low;
        size_t thrust;
    };
    const Case cases[] = {
        {"standing", 0.0f, false, 2, 0},
        {"falling", 3.0f, false, 2, 0},
        {"barely rising", -0.05f, false, 2, 0},
        {"rising", -2.0f, false, 0, 2},
        {"device shirt", -2.0f, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderObject& wings =
            Ready({0, c.deviceShirt ? kGhostDeviceShirt : uint16_t{0}, 0, 0, 0, 0, kRocketWings, 0, 0}, kRocketWings);
        Record().m_velocity = {0, c.vy};
        Effects(wings);
        Effects(wings);
        EXPECT_EQ(Running(704), c.low);
        EXPECT_EQ(Running(705), c.low);
        EXPECT_EQ(Running(706), c.thrust);
        wings.OnUnequip(&Record());
        EXPECT_EQ(Running(704) + Running(705) + Running(706), 0u);
    }
}

// The rocket wings draw the glide cell (or the flap cell while in the air) 31 right, mirrored, and
// 33 left, 16 up.
TEST_F(GhostCapeRenderObjectTest, RocketWingSprites)
{
    AvatarRenderObject& wings = Ready({0, 0, 0, 0, 0, 0, kRocketWings, 0, 0}, kRocketWings);
    AvatarRenderData& d = Record();
    d.m_animState = kAnimStand;
    m_host.gameTick += 1400 - m_host.gameTick % 1400 + 2 * 100 + 10;  // glide cell 2: (3, 2)
    LogDraws();
    wings.RenderBackBehind(100, 100, kRocketWings, 0xFFFFFFFF, false);
    testsupport::ExpectSprites(SpritesOf(ItemSheet(kRocketWings)),
                               {{3, 2, {131, 84}, {1, 1}, 1, 0xFFFFFFFF, 0, {0, 0}, true},
                                {3, 2, {67, 84}, {1, 1}, 1, 0xFFFFFFFF, 0, {0, 0}, false}});
    d.m_animState = kAnimAir;
    d.m_wingFrame = 2.5f;
    LogDraws();
    wings.RenderBackBehind(100, 100, kRocketWings, 0xFFFFFFFF, false);
    const std::vector<ItemSpriteRow> flap = SpritesOf(ItemSheet(kRocketWings));
    ASSERT_EQ(flap.size(), 2u);
    EXPECT_EQ((ItemCell{flap[0].cellX, flap[0].cellY}), (ItemCell{2, 3}));
}

}  // namespace
