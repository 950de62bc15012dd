// The pan flute, paper wasp pet, peacock wings and pink bear suit worn by the lab's avatar.
#include "itemrender/PanFluteRenderObject.h"
#include "itemrender/PaperWaspPetRenderObject.h"
#include "itemrender/PeacockWingsRenderObject.h"
#include "itemrender/PinkBearSuitRenderObject.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/ItemClock.h"
#include "source/particles/EmitterRef.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testsupport::ItemDrawRow;
using testsupport::ItemSpriteRow;

constexpr uint16_t kPanFlute = 10816;
constexpr uint16_t kPaperWasp = 11284;
constexpr uint16_t kPeacockWings = 10180;
constexpr uint16_t kPinkBearSuit = 10648;
constexpr uint16_t kPinkBearHat = 10650;
constexpr uint16_t kPanFluteTwinHat = 7390;

class PanFluteRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    PanFluteRenderObjectTest()
    {
        AddItem(kPanFlute, kSlotHand, 4, 4, "particles8.hxtex");
        AddItem(kPaperWasp, kSlotHand, 2, 2, "particles8.hxtex").visualEffect = 6;
        AddItem(kPeacockWings, kSlotBack, 1, 1, "particles8.hxtex");
        AddItem(kPinkBearSuit, kSlotShirt, 22, 29, "particles8.hxtex");
        AddItem(kPinkBearHat, kSlotHat, 1, 1);
        AddItem(kPanFluteTwinHat, kSlotHat, 1, 1);
    }
};

// Standing still on the ground for 5000 ms does not start the dance; the first frame after does,
// marked as automatic. Seated or airborne avatars refresh the idle clock instead, and the mark goes
// once the avatar neither stands nor dances.
TEST_F(PanFluteRenderObjectTest, FluteStartsTheDanceAfterFiveIdleSeconds)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kPanFlute, 0, 0, 0});
    auto* flute = RegistryObject<PanFluteRenderObject>(kPanFlute);
    ASSERT_NE(flute, nullptr);
    EXPECT_EQ(flute->m_handLayerAlways, 1);
    EXPECT_EQ(flute->m_backArmLayerAlways, 1);
    Walk(0.0f);
    Frame();
    const uint32_t idleSince = d.m_instrumentLastTick;
    flute->m_pAvatarRenderData = &d;
    m_host.Advance(idleSince + 5000 - ItemClock::Now());
    flute->Update();
    EXPECT_EQ(d.m_animState, kAnimStand);
    EXPECT_EQ(d.m_instrumentAnimActive, 0);
    m_host.Advance(1);
    flute->Update();
    EXPECT_EQ(d.m_animState, kAnimDance);
    EXPECT_EQ(d.m_instrumentAnimActive, 1);
    // Dancing refreshes the clock but keeps the mark.
    m_host.Advance(100);
    flute->Update();
    EXPECT_EQ(d.m_instrumentLastTick, ItemClock::Now());
    EXPECT_EQ(d.m_instrumentAnimActive, 1);
    struct Case {
        const char* name;
        uint8_t seated;
        uint8_t onGround;
    };
    const Case refreshed[] = {{"seated", 1, 1}, {"airborne", 0, 0}};
    for (const Case& c : refreshed) {
        SCOPED_TRACE(c.name);
        d.m_animState = kAnimStand;
        d.m_isSeated = c.seated;
        d.m_onGround = c.onGround;
        d.m_instrumentAnimActive = 1;
        m_host.Advance(6000);
        flute->Update();
        EXPECT_EQ(d.m_animState, kAnimStand);
        EXPECT_EQ(d.m_instrumentLastTick, ItemClock::Now());
        EXPECT_EQ(d.m_instrumentStartTick, ItemClock::Now());
        EXPECT_EQ(d.m_instrumentCounter, 0u);
        EXPECT_EQ(d.m_instrumentAnimActive, 0);
    }
}

// Dancing, the flute is held level 12 pixels (8 at a scale above 1) ahead of the hand and 5 up, the
// arm pointing up; otherwise half a pixel ahead and 1 down along the arm's own angle. The back arm
// hangs at 0 degrees while dancing.
TEST_F(PanFluteRenderObjectTest, FluteIsHeldToTheMouthWhileDancing)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kPanFlute, 0, 0, 0});
    auto* flute = RegistryObject<PanFluteRenderObject>(kPanFlute);
    ASSERT_NE(flute, nullptr);
    Frame();
    flute->m_scale = {1.0f, 1.0f};
    auto heldAt = [&](uint8_t state, CL_Vec2<float> scale) {
        d.m_animState = state;
        d.m_scale = scale;
        flute->m_pAvatarRenderData = &d;
        LogDraws();
        flute->RenderHandItem(kAvatarPos.x, kAvatarPos.y, 0.0f, kPanFlute, d.m_skinColor, 0xFFFFFFFF, false, 0);
        const std::vector<ItemDrawRow> rows = DrawsOf(flute->m_pSurface);
        EXPECT_EQ(rows.size(), 1u);
        return rows.empty() ? CL_Vec2<float>{} : rows[0].at;
    };
    const CL_Vec2<float> idle = heldAt(kAnimStand, {1.0f, 1.0f});
    const CL_Vec2<float> dancing = heldAt(kAnimDance, {1.0f, 1.0f});
    // Idle: (0.5 + cos 0, 1 + sin 0); dancing: (12 + cos 270, -5 + sin 270).
    EXPECT_NEAR(dancing.x - idle.x, 12.0f - 1.5f, 0.01f);
    EXPECT_NEAR(dancing.y - idle.y, -6.0f - 1.0f, 0.01f);
    const CL_Vec2<float> bigIdle = heldAt(kAnimStand, {2.0f, 2.0f});
    const CL_Vec2<float> bigDancing = heldAt(kAnimDance, {2.0f, 2.0f});
    EXPECT_NEAR(bigDancing.x - bigIdle.x, 16.0f - 3.0f, 0.01f);
    EXPECT_NEAR(bigDancing.y - bigIdle.y, -12.0f - 2.0f, 0.01f);
    d.m_scale = {1.0f, 1.0f};
    flute->m_flags |= kGenericOnBackArm;
    for (const uint8_t state : {kAnimStand, kAnimDance}) {
        d.m_animState = state;
        LogDraws();
        flute->RenderHandItemBack(kAvatarPos.x, kAvatarPos.y, d.m_skinColor, 0, kPanFlute, 40.0f, false);
        const std::vector<ItemSpriteRow> rows = SpritesOf(flute->m_pSurface);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_FLOAT_EQ(rows[0].rotation, state == kAnimDance ? 0.0f : 40.0f);
    }
    flute->m_flags &= ~kGenericOnBackArm;
}

// The wasp idles through (0..2, 0) at 50 ms with the pet's facing; punching with effect 229 it
// attacks through (3, 0), (4, 0) at 100 ms facing its target, but not under render mode 1. Hat 7390
// in the avatar's own clothes adds a second wasp at the follow point.
TEST_F(PanFluteRenderObjectTest, WaspAttacksThePunchTarget)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kPaperWasp, 0, 0, 0});
    auto* wasp = RegistryObject<PaperWaspPetRenderObject>(kPaperWasp);
    ASSERT_NE(wasp, nullptr);
    ASSERT_NE(wasp->m_petSurface, nullptr);
    Frame();
    PetRenderData& pet = Owner().m_pet;
    struct Case {
        const char* name;
        uint8_t animState;
        uint32_t punchEffect;
        float targetDx;
        int32_t renderMode;
        bool attack;
        bool left;
    };
    const Case cases[] = {
        {"idle", kAnimStand, 0, 0.0f, 0, false, false},
        {"other punch", kAnimPunch, 12, 50.0f, 0, false, false},
        {"attack right", kAnimPunch, 229, 50.0f, 0, true, false},
        {"attack left", kAnimPunch, 229, -50.0f, 0, true, true},
        {"shadow pass", kAnimPunch, 229, -50.0f, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int step = 0; step < 3; ++step) {
            m_host.Advance(c.attack ? 100 : 50);
            pet.m_facingLeft = 0;
            d.m_animState = c.animState;
            d.m_punchEffectId = c.punchEffect;
            d.m_targetPos = pet.m_pos + CL_Vec2<float>{c.targetDx, -10.0f};
            if (c.renderMode != 0)
                m_renderer->AddRenderMode(c.renderMode);
            wasp->m_pAvatarRenderData = &d;
            LogDraws();
            wasp->RenderPet();
            if (c.renderMode != 0)
                m_renderer->RemoveRenderMode(c.renderMode);
            const std::vector<ItemDrawRow> rows = DrawsOf(wasp->m_petSurface);
            ASSERT_EQ(rows.size(), 1u);
            const uint32_t now = ItemClock::Now();
            const int32_t column = c.attack ? 3 + static_cast<int32_t>((now / 100) % 2)
                                            : static_cast<int32_t>((now / 50) % 3);
            EXPECT_EQ(rows[0].cellX, column);
            EXPECT_EQ(rows[0].cellY, 0);
            EXPECT_EQ(rows[0].mirror, c.left);
            EXPECT_EQ(rows[0].at, pet.m_pos);
        }
    }
    d.m_animState = kAnimStand;
    d.m_clothes[kSlotHat] = kPanFluteTwinHat;
    LogDraws();
    wasp->RenderPet();
    const std::vector<ItemDrawRow> rows = DrawsOf(wasp->m_petSurface);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].at, d.m_followerPos);
    EXPECT_EQ(rows[1].cellX, rows[0].cellX);
}

// The feathers (511) come only while the avatar moves, at most once per 100 to 200 ms, 16 pixels
// higher and offset 16 on level ground, offset 32 while moving up or down; hidden wings (state bit
// 19, plain form, hand item 6028) shed none.
TEST_F(PanFluteRenderObjectTest, PeacockFeathersFlyWhileMoving)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kPeacockWings, 0, 0});
    auto* peacock = RegistryObject<PeacockWingsRenderObject>(kPeacockWings);
    ASSERT_NE(peacock, nullptr);
    Frame();
    peacock->m_pAvatarRenderData = &d;
    peacock->m_scale = {1.0f, 1.0f};
    auto burstsAfter = [&](uint32_t ms) {
        const std::vector<ParticleEmitter*> before = RunningEmitters(511);
        m_host.Advance(ms);
        peacock->Update();
        std::vector<ParticleEmitter*> now = RunningEmitters(511);
        std::erase_if(now, [&](ParticleEmitter* e) { return std::find(before.begin(), before.end(), e) != before.end(); });
        return now;
    };
    d.m_velocity = {0.0f, 0.0f};
    EXPECT_TRUE(burstsAfter(300).empty());
    struct Case {
        CL_Vec2<float> velocity;
        float lift;
        float offset;
    };
    const Case moving[] = {{{60.0f, 0.0f}, 16.0f, 16.0f}, {{0.0f, -80.0f}, 0.0f, 32.0f}};
    for (const Case& c : moving) {
        SCOPED_TRACE(c.offset);
        d.m_velocity = c.velocity;
        const std::vector<ParticleEmitter*> burst = burstsAfter(201);
        ASSERT_EQ(burst.size(), 1u);
        EXPECT_EQ(burst[0]->m_vars.m_pos, d.m_pos + d.m_renderOffset - CL_Vec2<float>(0.0f, c.lift));
        EXPECT_EQ(burst[0]->m_vars.m_offset, (CL_Vec2<float>{c.offset, 0.0f}));
        EXPECT_EQ(static_cast<uint32_t>(d.m_friedWingsValue2), ItemClock::Now());
        EXPECT_TRUE(burstsAfter(100).empty());
    }
    struct Hidden {
        const char* name;
        uint32_t stateFlags;
        uint32_t ownerFlags;
        uint16_t hand;
    };
    const Hidden hidden[] = {{"state bit 19", 1u << 19, 0, 0}, {"plain form", 0, 0x10000, 0}, {"hand 6028", 0, 0, 6028}};
    for (const Hidden& h : hidden) {
        SCOPED_TRACE(h.name);
        d.m_stateFlags = h.stateFlags;
        d.m_ownerStateFlags = h.ownerFlags;
        Owner().m_clothes[kSlotHand] = h.hand;
        Owner().m_wornClothes[kSlotHand] = h.hand;
        EXPECT_FALSE(peacock->IsCustomAnimationVisible());
        EXPECT_TRUE(burstsAfter(300).empty());
    }
}

// On the ground the folded cell (3, 3), in the air the flap cell of the flap position, each drawn
// 32 pixels to both sides of the avatar and 18 up.
TEST_F(PanFluteRenderObjectTest, PeacockWingsFoldOnTheGroundAndFlapInTheAir)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kPeacockWings, 0, 0});
    auto* peacock = RegistryObject<PeacockWingsRenderObject>(kPeacockWings);
    ASSERT_NE(peacock, nullptr);
    ASSERT_NE(peacock->m_pSurface, nullptr);
    Walk(0.0f);
    Frame();
    struct Case {
        uint8_t animState;
        float flap;
        int32_t column;
    };
    const Case cases[] = {{kAnimStand, 0.0f, 3}, {kAnimAir, 0.5f, 0}, {kAnimAir, 2.9f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        d.m_animState = c.animState;
        d.m_wingFrame = c.flap;
        d.m_renderOffset = {};
        peacock->m_pAvatarRenderData = &d;
        peacock->m_scale = {1.0f, 1.0f};
        peacock->Update();
        LogDraws();
        peacock->RenderBackBehind(0.0f, 0.0f, kPeacockWings, 0xFFFFFFFF, false);
        const std::vector<ItemDrawRow> rows = DrawsOf(peacock->m_pSurface);
        ASSERT_EQ(rows.size(), 2u);
        for (const ItemDrawRow& row : rows) {
            EXPECT_EQ(row.cellX, c.column);
            EXPECT_EQ(row.cellY, 3);
            EXPECT_FLOAT_EQ(row.at.y, d.m_pos.y - 18.0f);
        }
        EXPECT_FLOAT_EQ(rows[0].at.x, d.m_pos.x - 32.0f);
        EXPECT_FLOAT_EQ(rows[1].at.x, d.m_pos.x + 32.0f);
    }
}

// The suit's shirt steps through (22..25, 29) and back at 200 ms a cell.
TEST_F(PanFluteRenderObjectTest, BearSuitShirtAnimates)
{
    AvatarRenderData& d = Wear({0, kPinkBearSuit, 0, 0, 0, 0, 0, 0, 0});
    auto* bear = RegistryObject<PinkBearSuitRenderObject>(kPinkBearSuit);
    ASSERT_NE(bear, nullptr);
    Frame();
    const int32_t columns[] = {22, 23, 24, 25, 24, 23};
    for (int step = 0; step < 7; ++step) {
        m_host.Advance(200);
        bear->m_pAvatarRenderData = &d;
        LogDraws();
        bear->RenderShirt(kAvatarPos.x, kAvatarPos.y, kPinkBearSuit, d.m_skinColor, 0xFFFFFFFF, step % 2 == 1);
        const std::vector<ItemDrawRow> rows = DrawsOf(bear->m_pSurface);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].cellX, columns[(ItemClock::Now() / 200) % 6]);
        EXPECT_EQ(rows[0].cellY, 29);
        EXPECT_EQ(rows[0].mirror, step % 2 == 1);
    }
}

// With hat 10650 both emitters (632, 633) run at the avatar, their lifetime refreshed to 2 s while it
// stands and 0.5 s while it moves; one the pool gave to another effect is left to it and replaced;
// taking the hat off stops ours in the next update.
TEST_F(PanFluteRenderObjectTest, BearSuitEmittersRunOnlyWithTheHat)
{
    AvatarRenderData& d = Wear({kPinkBearHat, kPinkBearSuit, 0, 0, 0, 0, 0, 0, 0});
    auto* bear = RegistryObject<PinkBearSuitRenderObject>(kPinkBearSuit);
    ASSERT_NE(bear, nullptr);
    Walk(0.0f);
    Frame();
    for (const int32_t effect : {632, 633}) {
        const std::vector<ParticleEmitter*> running = RunningEmitters(effect);
        ASSERT_EQ(running.size(), 1u) << effect;
        EXPECT_EQ(running[0]->m_vars.m_pos, d.m_pos);
    }
    bear->UpdateEffects(&d, false, false, false, false);
    EXPECT_FLOAT_EQ(RunningEmitters(632).at(0)->m_vars.m_lifetime, 2.0f);
    d.m_velocity = {60.0f, 0.0f};
    bear->UpdateEffects(&d, false, false, false, false);
    EXPECT_FLOAT_EQ(RunningEmitters(633).at(0)->m_vars.m_lifetime, 0.5f);
    ParticleEmitter* taken = m_particles.GetEmitter(d.m_pinkBearSuitData1);
    ASSERT_NE(taken, nullptr);
    taken->Setup(99, {5.0f, 5.0f}, 0.0f, false);
    bear->UpdateEffects(&d, false, false, false, false);
    EXPECT_EQ(taken->m_vars.m_effectType, 99);
    EXPECT_EQ(taken->m_vars.m_pos, (CL_Vec2<float>{5.0f, 5.0f}));
    EXPECT_EQ(RunningEmitters(632).size(), 1u);
    EXPECT_NE(m_particles.GetEmitter(d.m_pinkBearSuitData1), taken);
    Owner().m_clothes[kSlotHat] = 0;
    Owner().m_wornClothes[kSlotHat] = 0;
    bear->UpdateEffects(&d, false, false, false, false);
    EXPECT_TRUE(RunningEmitters(632).empty());
    EXPECT_TRUE(RunningEmitters(633).empty());
    EXPECT_TRUE(taken->m_bActive);
    EXPECT_EQ(d.m_pinkBearSuitData1.m_slot, -1);
    EXPECT_EQ(d.m_pinkBearSuitData2.m_slot, -1);
}

}  // namespace
