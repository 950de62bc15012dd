// The item render kit's own rules, as tables: the keyframe curve, the zero-safe frame cycle, the
// hide terms, the rest glow and the checked raw-slot emitters that must never touch an emitter
// another effect took.
#include "itemrender/kit/ItemRenderKit.h"
#include "tests/support/avatar/ClothingEffectLab.h"
#include "tests/support/game/particles/RecordingFrameDrawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(KeyframeCurveTest, EvaluatesBetweenItsKeysWithWrapAndStep)
{
    const KeyframeCurve rest({{0.8f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.2f, 0.0f}, {0.4f, 1.0f}}, false);
    const KeyframeCurve stepped({{0.0f, 0.0f}, {0.2f, 0.0f}, {0.4f, 1.0f}, {0.8f, 1.0f}, {1.0f, 0.0f}}, true);
    struct Case {
        const KeyframeCurve* curve;
        float t;
        bool wrap;
        float value;
    };
    const Case cases[] = {
        {&rest, 0.3f, false, 0.5f},     {&rest, 0.9f, false, 0.5f},  {&rest, 0.2f, false, 0.0f},
        {&rest, 0.4f, false, 1.0f},     {&rest, 1.3f, true, 0.5f},   {&rest, -0.1f, true, 0.0f},
        {&rest, -5.0f, false, 0.0f},    {&rest, 7.0f, false, 0.0f},  {&stepped, 0.3f, false, 0.0f},
        {&stepped, 0.5f, false, 1.0f},  {&stepped, 0.9f, false, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EvaluateKeyframeCurve(*c.curve, c.t, c.wrap), c.value, 1e-5f) << c.t << (c.wrap ? " wrapped" : "");
    EXPECT_FLOAT_EQ(EvaluateKeyframeCurve(KeyframeCurve(), 0.5f, false), 0.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FLOAT_EQ(EvaluateKeyframeCurve(rest, nan, true), 0.0f);
}

// Cell tracks hold each cell for its share of the cycle; whole-number tracks keep the earlier key
// until the next key's time; float tracks interpolate; keys given out of order read as sorted.
TEST(KeyframeTrackTest, HoldsCellsTruncatesWholeNumbersAndInterpolatesFloats)
{
    const ItemCell cells[] = {{0, 6}, {0, 7}, {1, 7}, {2, 7}};
    const KeyframeTrack<ItemCell> frames = [&cells] {
        KeyframeTrack<ItemCell> track = KeyframeTrack<ItemCell>::FromValues(cells, false);
        track.m_hold = true;
        return track;
    }();
    const auto hood = KeyframeTrack<ItemCell>::FromKeys({{0.33f, {16, 7}}, {0.0f, {15, 7}}, {0.66f, {17, 7}}});
    const auto line = KeyframeTrack<float>::FromKeys({{1.0f, 10.0f}, {0.0f, 0.0f}});
    struct CellCase {
        const KeyframeTrack<ItemCell>* track;
        float t;
        bool wrap;
        ItemCell cell;
    };
    const CellCase cellCases[] = {
        {&frames, 0.0f, true, {0, 6}},   {&frames, 0.2f, true, {0, 6}},  {&frames, 0.25f, true, {0, 6}},
        {&frames, 0.26f, true, {0, 7}},  {&frames, 0.74f, true, {1, 7}}, {&frames, 0.99f, true, {2, 7}},
        {&frames, 1.0f, true, {0, 6}},   {&frames, 1.3f, true, {0, 7}},  {&hood, 0.2f, false, {15, 7}},
        {&hood, 0.32f, false, {15, 7}},  {&hood, 0.33f, false, {16, 7}}, {&hood, 0.5f, false, {16, 7}},
        {&hood, 0.9f, false, {17, 7}},   {&hood, -1.0f, false, {15, 7}},
    };
    for (const CellCase& c : cellCases) {
        const ItemCell cell = c.track->Evaluate(c.t, c.wrap);
        EXPECT_EQ(cell, c.cell) << c.t << (c.track == &frames ? " frames" : " hood");
    }
    EXPECT_FLOAT_EQ(line.Evaluate(0.25f, false), 2.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(2.0f, false), 10.0f);
    EXPECT_EQ(KeyframeTrack<ItemCell>().Evaluate(0.5f, true), (ItemCell{0, 0}));
    // The last of n values sits at time 1 when the end is included, at (n - 1)/n otherwise.
    const float values[] = {0.0f, 4.0f, 8.0f};
    EXPECT_FLOAT_EQ(KeyframeTrack<float>::FromValues(values, true).m_keys.back().time, 1.0f);
    EXPECT_NEAR(KeyframeTrack<float>::FromValues(values, false).m_keys.back().time, 2.0f / 3.0f, 1e-6f);
    EXPECT_EQ(KeyframeTrack<float>::FromValues(std::span<const float>(values, 1), true).m_keys.size(), 1u);
}

// A period of 0 counts as 1 and an empty list has no cell: item data from the server never divides
// by zero or reads past a list.
TEST(FrameCycleTest, PeriodsAndListsFromItemDataAreZeroSafe)
{
    const ItemCell cells[] = {{1, 0}, {2, 0}, {3, 0}};
    struct Case {
        uint32_t tick;
        uint32_t period;
        size_t count;
        size_t index;
    };
    const Case cases[] = {{450, 200, 3, 2}, {450, 0, 3, 0}, {451, 0, 3, 1}, {450, 200, 0, 0}, {0xFFFFFFFF, 1, 3, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CycleIndex(c.tick, c.period, c.count), c.index) << c.tick << " / " << c.period;
    EXPECT_EQ(CycledCell({}, 100, 0), nullptr);
    EXPECT_EQ(CellAt(cells, 3), nullptr);
    EXPECT_EQ(*CellOrFirst(cells, 7), (ItemCell{1, 0}));
}

TEST(IntervalTimerTest, FiresOnceTheIntervalIsReachedAndStartsAgain)
{
    float timer = 0.25f;
    std::vector<bool> fired;
    for (int frame = 0; frame < 6; ++frame)
        fired.push_back(StepInterval(timer, 0.25f, 0.1f));
    EXPECT_EQ(fired, (std::vector<bool>{true, false, false, false, true, false}));
}

class ItemKitAvatarTest : public testsupport::ClothingEffectLab {};

// The rest glow over its 5 s cycle: dark to 1 s, rising to full at 2 s, full to 4 s, dark again at
// 5 s, where the cycle starts over; holding it restarts the cycle; a zero cycle length is safe.
TEST(RestGlowTest, PulsesOverItsCycleAndRestartsWhenHeld)
{
    struct Step {
        uint32_t at;
        bool held;
        float alpha;
    };
    const Step steps[] = {
        {500, false, 0.0f},  {1000, false, 0.0f}, {1500, false, 0.5f}, {2000, false, 1.0f}, {3999, false, 1.0f},
        {4500, false, 0.5f}, {5000, false, 0.0f}, {6500, false, 0.5f}, {7000, true, 0.0f},  {8500, false, 0.5f},
    };
    RestGlow glow(0);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        EXPECT_NEAR(glow.Advance(step.at, step.held), step.alpha, 1e-4f);
    }
    RestGlow zero(100);
    zero.m_cycleMs = 0;
    EXPECT_TRUE(std::isfinite(zero.Advance(250, false)));
    EXPECT_EQ(zero.m_cycleStart, 250u);
}

TEST_F(ItemKitAvatarTest, EachHideTermHidesOnlyWhenItHolds)
{
    struct Case {
        const char* name;
        HideTerms term;
        void (*set)(AvatarRenderData& d);
    };
    const Case cases[] = {
        {"disguised", kHideDisguised, [](AvatarRenderData& d) { d.m_isDisguised = 1; }},
        {"plain form", kHidePlainForm, [](AvatarRenderData& d) { d.m_ownerStateFlags = 0x10000; }},
        {"dying", kHideDying, [](AvatarRenderData& d) { d.m_animState = kAnimDying; }},
        {"sleeping", kHideSleeping, [](AvatarRenderData& d) { d.m_animState = kAnimSleep; }},
        {"body hidden by feet", kHideBodyHiddenByFeet, [](AvatarRenderData& d) { d.m_clothes[kSlotFeet] = 9136; }},
        {"device shirt", kHideDeviceShirt, [](AvatarRenderData& d) { d.m_clothes[kSlotShirt] = 10048; }},
        {"robe shirt", kHideRobeShirt, [](AvatarRenderData& d) { d.m_clothes[kSlotShirt] = 5088; }},
        {"seated", kHideSeated, [](AvatarRenderData& d) { d.m_isSeated = 1; }},
        {"in water", kHideInWater, [](AvatarRenderData& d) { d.m_inWater = 1; }},
        {"transformed", kHideOverrideState, [](AvatarRenderData& d) { d.m_stateFlags2 = 0x800; }},
        {"effects paused", kHideEffectsPaused,
         [](AvatarRenderData& d) { d.m_faceFlashUntilTick = GetAvatarHost().GetSystemTick() + 900; }},
    };
    m_host.systemTick = 50000;
    m_record.m_pNetAvatar = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData d;
        EXPECT_FALSE(IsItemHidden(d, ~HideTerms{0}));
        c.set(d);
        EXPECT_TRUE(IsItemHidden(d, c.term));
        EXPECT_FALSE(IsItemHidden(d, ~c.term & ~kHideBodyHiddenByFeet));
    }
    AvatarRenderData paused;
    paused.m_faceFlashUntilTick = 50000 - 101;
    EXPECT_FALSE(IsItemHidden(paused, kHideEffectsPaused));
}

// A handle whose slot the pool gave to another owner, even for the same effect, neither moves nor
// stops that emitter; its holder starts a new one when it wants one again, and a stopped handle is
// forgotten.
TEST_F(ItemKitAvatarTest, HandlesOnlyTouchTheEmitterTheyStarted)
{
    const EmitterOwner owner = m_record.m_itemEmitters.OwnerFor(10688);
    EmitterHandle handle;
    m_record.m_facingLeft = 1;
    ParticleEmitter* mine = UpdateAvatarEmitter(m_record, owner, 682, handle, true, {5.0f, -2.0f});
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->m_vars.m_pos, m_record.m_pos);
    EXPECT_EQ(mine->m_vars.m_offset, (CL_Vec2<float>{5.0f, -2.0f}));
    EXPECT_FLOAT_EQ(mine->m_vars.m_value, -1.0f);
    EXPECT_EQ(m_particles.GetEmitterOwner(handle.m_slot), owner);
    EmitterHandle follow;
    EXPECT_FLOAT_EQ(UpdateFollowEmitter(m_record, owner, 726, follow, true, {})->m_vars.m_value, 1.0f);

    // The emitter ends, and the pool gives its slot to another wearer's emitter of the same effect.
    const EmitterHandle taken = handle;
    EmitterHandle ended = handle;
    m_particles.StopEmitter(ended);
    const EmitterHandle theirs = m_particles.StartOwnedEmitter(682, {7.0f, 7.0f}, 0.0f, false, {owner.m_wearer + 1, 10688});
    ASSERT_EQ(theirs.m_slot, taken.m_slot);
    m_record.m_pos = {300.0f, 300.0f};
    ParticleEmitter* again = UpdateAvatarEmitter(m_record, owner, 682, handle, true, {});
    ASSERT_NE(again, nullptr);
    EXPECT_NE(handle.m_slot, taken.m_slot);
    EXPECT_EQ(m_particles.GetEmitter(theirs)->m_vars.m_pos, (CL_Vec2<float>{7.0f, 7.0f}));
    EmitterHandle stale = taken;
    StopTrackedEmitter(stale);
    EXPECT_EQ(stale.m_slot, -1);
    EXPECT_TRUE(m_particles.GetEmitter(theirs.m_slot)->m_bActive);
    UpdateAvatarEmitter(m_record, owner, 682, handle, false, {});
    EXPECT_EQ(handle.m_slot, -1);
    EXPECT_EQ(ManagedEmitters(682).size(), 1u);
}


// A handle draws the avatar-layer particles of its effect that its emitter gave off, also once that
// one-shot emitter has ended; once the pool has given the slot to another owner's emitter of the same
// effect, the old handle draws none of that emitter's particles, nor the new handle the old one's.
TEST_F(ItemKitAvatarTest, AStaleHandleDrawsNoneOfTheParticlesOfTheSlotsNewOwner)
{
    constexpr int32_t kLandingEffect = 854;
    testsupport::RecordingFrameDrawer drawn;
    m_particles.SetFrameDrawer(&drawn);
    const auto drawnBy = [&drawn](const EmitterHandle& handle, int32_t effect) {
        drawn.m_frames.clear();
        DrawTrackedParticles(handle, effect);
        return drawn.m_frames.size();
    };
    EmitterHandle mine = m_particles.StartOwnedEmitter(kLandingEffect, {50.0f, 50.0f}, 0.0f, false, {1, 7696});
    // The first step gives the particle off, the second starts its life.
    for (int step = 0; step < 2; ++step) {
        m_clock.Step();
        m_particles.Update();
    }
    ASSERT_EQ(m_particles.GetEmitter(mine), nullptr) << "a one-shot emitter ends";
    EXPECT_GT(drawnBy(mine, kLandingEffect), 0u);
    EXPECT_EQ(drawnBy(mine, kLandingEffect + 1), 0u) << "another effect's particles";

    const EmitterHandle stale = mine;
    m_particles.StopEmitter(mine);
    const EmitterHandle theirs =
        m_particles.StartOwnedEmitter(kLandingEffect, {60.0f, 60.0f}, 0.0f, false, {2, 7696});
    ASSERT_EQ(theirs.m_slot, stale.m_slot);
    m_clock.Step();
    m_particles.Update();
    EXPECT_EQ(drawnBy(stale, kLandingEffect), 0u);
    EXPECT_EQ(drawnBy(theirs, kLandingEffect), 0u) << "the former owner's particle, its own not yet begun";
    m_clock.Step();
    m_particles.Update();
    EXPECT_EQ(drawnBy(stale, kLandingEffect), 0u);
    EXPECT_GT(drawnBy(theirs, kLandingEffect), 0u);
    m_particles.SetFrameDrawer(nullptr);
}

}  // namespace
