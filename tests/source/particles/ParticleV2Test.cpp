// ParticleV2 life, motion, fades, frames and links, driven through real bursts of the test catalogue,
// and the burst set-up operations.
#include "engine/core/EngineColor.h"
#include "engine/renderer/SurfaceAnim.h"
#include "source/particles/BurstOperations.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleV2.h"
#include "tests/support/game/particles/ParticleTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each fixture test registers a settings function for one effect type, starts an emitter of it and
// runs a frame, which creates a single particle in pool record 0. It then steps the world in
// frames of 20 ms and reads the particle's fields, the recorded draws or the emitter slots. The
// creating frame leaves the age at 0, so after n more frames the age is n x 0.02 seconds, and the
// expected values follow from that. The remaining tests need no world: they call the record's
// reset, the curves, the angle and clock helpers and the colour packing directly.
constexpr int32_t kTestType = 5;  // one burst (of ten, cut to one here)

class ParticleV2Test : public ::testing::Test {
protected:
    // One particle of kTestType with `settings`, burst at (100, 100); its pool index.
    ParticleV2& Burst(testsupport::TestBurstCatalogue::Settings settings, float value = 0.0f)
    {
        // The settings are captured by value, because the catalogue calls the function after this
        // statement is over. The burst is cut to one particle before they run, so they could still
        // raise the number.
        m_world.m_catalogue.SetType(kTestType, [settings](ParticleManager& m, ParticleEmitter& e, ParticleV2& p) {
            e.m_vars.m_particlesPerBurst = 1;
            settings(m, e, p);
        });
        m_slot = m_world.m_manager.StartEmitter(kTestType, {100.0f, 100.0f}, value, false);
        m_world.RunFrame();
        return *m_world.m_manager.GetParticleV2(0);
    }

    testsupport::ParticleTestWorld m_world;
    int32_t m_slot = -1;
};

TEST_F(ParticleV2Test, CreatedThisFrameIsFirstDrawnNextFrame)
{
    ParticleV2& p = Burst([](ParticleManager&, ParticleEmitter&, ParticleV2& particle) { particle.m_lifetime = 0.1f; });
    EXPECT_EQ(p.m_effectType, kTestType);
    EXPECT_TRUE(m_world.m_drawer.m_frames.empty());
    m_world.RunFrame();
    ASSERT_EQ(m_world.m_drawer.m_frames.size(), 1u);
    EXPECT_EQ(m_world.m_drawer.m_frames[0].frame.worldPos, CL_Vec2<float>(100.0f, 100.0f));
    // The lifetime is five frames, yet six are run: at exactly 0.10 the outcome would hang on how
    // the float sum of the frame times rounds.
    m_world.RunFrames(5);  // age 0.12: past its life
    EXPECT_EQ(p.m_effectType, 0);
}

TEST_F(ParticleV2Test, AlphaDelayKeepsAFadingParticleInvisible)
{
    ParticleV2& p = Burst([](ParticleManager&, ParticleEmitter&, ParticleV2& particle) {
        particle.m_lifetime = 2.0f;
        particle.m_bFadeAlpha = true;
        particle.m_alphaDelay = 0.5f;
        particle.m_endAlpha = 0.0f;
    });
    // The delay of 0.5 s lasts 25 frames. These 23 reach age 0.46 and the three after them 0.52,
    // so the frames next to the limit go unchecked. The particle is still drawn, with 0 in the
    // colour's low byte, its alpha.
    for (int frame = 0; frame < 23; ++frame) {
        m_world.RunFrame();
        ASSERT_EQ(m_world.m_drawer.m_frames.size(), 1u);
        EXPECT_EQ(m_world.m_drawer.m_frames[0].frame.color & 0xFF, 0u) << "age " << p.m_life;
    }
    m_world.RunFrames(3);
    EXPECT_GT(m_world.m_drawer.m_frames[0].frame.color & 0xFF, 0u);
}

TEST_F(ParticleV2Test, VelocityGravityAndSpinComeFromTheAge)
{
    ParticleV2& p = Burst([](ParticleManager&, ParticleEmitter&, ParticleV2& particle) {
        particle.m_lifetime = 5.0f;
        particle.m_startVelocity = {50.0f, 0.0f};
        particle.m_bGravity = true;
        particle.m_gravity = {0.0f, 100.0f};
        particle.m_startSpin = 90.0f;
    });
    // From x = 100, a speed of 50 for 1 s gives 150, gravity of 100 makes the fall speed 100, and
    // a spin of 90 degrees per second turns the angle to 90.
    m_world.RunFrames(50);  // age 1.0 s after 50 updates
    EXPECT_NEAR(p.m_life, 1.0f, 1e-4f);
    EXPECT_NEAR(p.m_velocity.y, 100.0f, 1e-2f);
    EXPECT_NEAR(p.m_pos.x, 150.0f, 1e-2f);
    EXPECT_NEAR(p.m_angle, 90.0f, 1e-2f);
}

TEST_F(ParticleV2Test, OrbitDrawsTheFarHalfInTheBehindPass)
{
    ParticleV2& p = Burst([](ParticleManager&, ParticleEmitter& e, ParticleV2& particle) {
        particle.m_lifetime = 10.0f;
        particle.LinkEmitter(&e);
        particle.m_bFollowEmitter = true;
        particle.m_bOrbit = true;
        particle.m_orbitRadius = {20.0f, 5.0f};
        particle.m_orbitPeriod = 1.0f;
    });
    // The one-shot type stops at once: keep its emitter running for the orbit.
    ParticleEmitter& emitter = *m_world.m_manager.GetEmitter(m_slot);
    emitter.Setup(10, {100.0f, 100.0f}, 0.0f, false);
    // The particle's type has to change along with its emitter's, so that the two still agree
    // after the slot was set up anew.
    p.m_effectType = 10;
    for (int frame = 0; frame < 50; ++frame) {
        m_world.RunFrame();
        // Uses the particle's own age and the period in force. At age 0.25 of a 1 s period the
        // sine is 1 and the particle is in front; at 0.6, w is about 3.77, the sine negative, and
        // it belongs behind.
        const float w = (p.m_life / p.m_orbitPeriodNow) * 2.0f * 3.14159265f;
        EXPECT_EQ(p.m_bBehind, std::sin(w) < 0.0f);
    }
    // The age is only about 1 s of 10 here, so the death that follows can't come from the
    // lifetime.
    emitter.Stop();
    m_world.RunFrame();
    EXPECT_EQ(p.m_effectType, 0);  // a follower dies with its emitter
}

TEST_F(ParticleV2Test, HalfCircleDirectionFramesMirrorTheFarHalf)
{
    ParticleV2& p = Burst([](ParticleManager&, ParticleEmitter& e, ParticleV2& particle) {
        particle.m_lifetime = 5.0f;
        particle.LinkEmitter(&e);
        particle.m_bFrameFromDirection = true;
        particle.m_bHalfCircleFrames = true;
        particle.m_directionFrames = 4;
        // Starts on the last frame, so that the 0 expected below must have been computed. The
        // value 200 lies 20 degrees past the half circle, hence the flip.
        particle.m_frameIndex = 3;
    }, 200.0f);
    // The emitter has stopped (one-shot) but still exists: the frame is read from its value.
    m_world.m_manager.GetEmitter(m_slot)->m_vars.m_value = 200.0f;
    m_world.RunFrame();
    EXPECT_EQ(p.m_frameIndex, 0);
    EXPECT_TRUE(p.m_bFlipX);
}

TEST_F(ParticleV2Test, HomingTurnsTowardsItsTargetAndDiesThere)
{
    ParticleV2& p = Burst([](ParticleManager&, ParticleEmitter&, ParticleV2& particle) {
        particle.m_lifetime = 10.0f;
        particle.m_bHoming = true;
        particle.m_startVelocity = {200.0f, 0.0f};
        particle.m_target = {100.0f, 300.0f};
        particle.m_startRotation = 0.0f;
    });
    int frames = 0;
    // 200 frames are 4 s, well under the 10 s lifetime, so leaving the loop early means that the
    // particle died at its target and not of age.
    while (p.m_effectType != 0 && frames < 200) {
        m_world.RunFrame();
        ++frames;
        if (p.m_effectType != 0) {
            // While it turns, a homing particle keeps at least a fifth of its start speed, here
            // 40; the 0.01 allows for rounding.
            EXPECT_GE(p.m_velocity.Length(), 0.2f * 200.0f - 0.01f);
        }
    }
    EXPECT_LT(frames, 200);
}

TEST_F(ParticleV2Test, ZeroPeriodsAndAgesNeitherTrapNorMakeNaN)
{
    ParticleV2& p = Burst([](ParticleManager&, ParticleEmitter&, ParticleV2& particle) {
        particle.m_lifetime = 0.5f;
        particle.m_bLerpScale = true;
        particle.SetScalePhases(0.0f, 0.5f);
        particle.m_bFadeAlpha = true;
        particle.SetAlphaPhasesMid(0.0f, 0.5f, 0.5f);
        particle.m_bBlink = true;
        // A whole-number period of 0 is the case that can trap, since integer division or
        // remainder by zero may stop the program; the float zeros around it would rather yield NaN
        // or infinity.
        particle.m_pulsePeriodMs = 0;
        particle.AddSineMovement(1, particle.m_pos, 0.0f, 10.0f);
        particle.m_target = {200.0f, 100.0f};
    });
    // 30 frames make 0.6 s, longer than the 0.5 s life, so both ends of the phases and the death
    // itself are passed.
    for (int frame = 0; frame < 30 && p.m_effectType != 0; ++frame) {
        m_world.RunFrame();
        EXPECT_TRUE(std::isfinite(p.m_drawScale.x) && std::isfinite(p.m_drawAlpha) && std::isfinite(p.m_pos.y));
    }
}

TEST_F(ParticleV2Test, CurvesAnimateTheirFieldAndFramesStepByTime)
{
    ParticleV2& p = Burst([](ParticleManager&, ParticleEmitter&, ParticleV2& particle) {
        particle.m_lifetime = 1.0f;
        // The curve writes through this pointer, so it has to address the field of the pooled
        // record itself. Two keys at 0.5 make a jump: 1.0 just before it, 0.25 after. With a
        // lifetime of 1 s, age and share of life are the same number.
        particle.AddFloatCurve(&particle.m_startAlpha, {{0.0f, 0.0f}, {0.5f, 1.0f}, {0.5f, 0.25f}});
        particle.m_frameCount = 3;
        particle.m_frameTime = 0.1f;
        particle.m_bLoopFrames = false;
        particle.m_frames[2] = {4, 5};
    });
    m_world.RunFrames(12);  // age 0.24
    // Between the first two keys, 0.24 / 0.5 = 0.48.
    EXPECT_NEAR(p.m_drawAlpha, 0.48f, 1e-3f);
    m_world.RunFrames(20);  // age 0.64: past the jump at 0.5, and the frames held on the last
    EXPECT_NEAR(p.m_drawAlpha, 0.25f, 1e-3f);
    // At age 0.64 six steps of 0.1 s have passed. Looping over three frames would be back at 0;
    // without the loop the last frame, 2, stays.
    EXPECT_EQ(p.m_frameIndex, 2);
    EXPECT_EQ(m_world.m_drawer.m_frames[0].frame.cellX, 4);
}

TEST_F(ParticleV2Test, ChildEmitterStartsAtDeathWithTheDirectionOfFlight)
{
    Burst([](ParticleManager&, ParticleEmitter&, ParticleV2& particle) {
        particle.m_lifetime = 0.05f;
        particle.m_startVelocity = {0.0f, 10.0f};
        particle.m_bChildEmitter = true;
        particle.m_bChildOnDeath = true;
        particle.m_childEffectType = 10;
        particle.m_bChildHasTarget = true;
        particle.m_childTarget = {7.0f, 8.0f};
    });
    // Ages 0.02, 0.04 and 0.06: the third frame passes the lifetime of 0.05 and starts the child.
    // It is found in slot 0 because the one-shot emitter that made the particle has already given
    // that slot up.
    m_world.RunFrames(3);
    const ParticleEmitter& child = *m_world.m_manager.GetEmitter(0);
    EXPECT_TRUE(child.m_bActive);
    EXPECT_EQ(child.m_vars.m_effectType, 10);
    // Flight along +y is 90 degrees, measured from the x axis.
    EXPECT_NEAR(child.m_vars.m_value, 90.0f, 1e-3f);
    EXPECT_EQ(child.m_vars.m_targetPos, CL_Vec2<float>(7.0f, 8.0f));
}

TEST_F(ParticleV2Test, DrawSetsTheBlendModeForItsDrawAndPutsMode2Back)
{
    // The particle holds only a pointer to the sheet, so the sheet has to outlive every frame run
    // below.
    SurfaceAnim sheet;
    Burst([&sheet](ParticleManager&, ParticleEmitter&, ParticleV2& particle) {
        particle.m_lifetime = 1.0f;
        particle.m_startColor = {1.0f, 0.5f, 0.0f};
        particle.m_startAlpha = 0.5f;
        particle.m_pSurface = &sheet;
        particle.m_particleBlend = 1;
        particle.m_bSmooth = true;
    });
    m_world.RunFrame();
    ASSERT_EQ(m_world.m_drawer.m_frames.size(), 1u);
    const testsupport::RecordedFrame& drawn = m_world.m_drawer.m_frames[0];
    // 0.5 x 255 = 127.5, cut down to 127 in both the green channel and the alpha.
    EXPECT_EQ(drawn.frame.color, MakeColor(255, 127, 0, 127));
    EXPECT_EQ(drawn.blendMode, 1);
    EXPECT_TRUE(drawn.smoothing);
    EXPECT_EQ(sheet.GetBlendingMode(), 2);
}

TEST(ParticleV2RecordTest, ResetKeepsCellsPositionAndTargetsAndGivesEverythingElseItsDefault)
{
    // A record as a rich burst and some frames leave it: the settings, the particle's own state and
    // what a burst attaches beside the settings all changed.
    SurfaceAnim sheet;
    // Every field checked against its default below, apart from m_startAlpha, is first moved away
    // from it; otherwise its check would pass even if Reset left it alone. A new field needs a
    // line here as well as one below.
    ParticleV2 p;
    p.m_frames[0] = {3, 4};
    p.m_pos = {1.0f, 2.0f};
    p.m_target = {7.0f, 8.0f};
    p.m_childTarget = {5.0f, 6.0f};
    p.m_lifetime = 9.0f;
    p.m_bOrbit = true;
    p.m_startColor = {0.5f, 0.25f, 0.125f};
    p.m_childEffectType = 44;
    p.m_type = 3;
    p.m_life = 2.0f;
    p.m_pivotX = 4.0f;
    p.m_pivotY = 5.0f;
    p.m_effectType = 12;
    p.m_bBehind = true;
    p.m_bAvatarLayer = true;
    p.m_bFollowEmitter = true;
    p.m_bRotationFromEmitter = true;
    p.m_emitter = {3, 4};
    p.m_emitterOffset = {2.0f, 3.0f};
    p.m_blinkPhaseMs = 40;
    p.m_alignment = 6;
    p.m_frameIndex = 2;
    p.SetOwnSurface(&sheet, ParticleSheetGrid::BySize(8, 8));
    p.m_sheetId = ParticleSheetId::kDeath;
    p.AddSineMovement(1, {0.0f, 0.0f}, 1.0f, 1.0f);
    p.AddFloatCurve(&p.m_startAlpha, {{0.0f, 0.5f}, {1.0f, 1.0f}});
    p.m_childScale = {3.0f, 4.0f};
    p.m_extra = {1.0f, 1.0f};
    p.m_tag = 9;
    p.Reset();

    EXPECT_EQ(p.m_frames[0], CL_Vec2<int>(3, 4));
    EXPECT_EQ(p.m_pos, CL_Vec2<float>(1.0f, 2.0f));
    EXPECT_EQ(p.m_target, CL_Vec2<float>(7.0f, 8.0f));
    EXPECT_EQ(p.m_childTarget, CL_Vec2<float>(5.0f, 6.0f));

    // Comparing with a new record instead of literals keeps the test valid when a default changes.
    const ParticleV2 fresh;
    EXPECT_EQ(p.m_lifetime, fresh.m_lifetime);
    EXPECT_EQ(p.m_bOrbit, fresh.m_bOrbit);
    EXPECT_EQ(p.m_startColor, fresh.m_startColor);
    EXPECT_EQ(p.m_childEffectType, fresh.m_childEffectType);
    EXPECT_EQ(p.m_startAlpha, fresh.m_startAlpha);
    EXPECT_EQ(p.m_type, 0);
    EXPECT_EQ(p.m_life, 0.0f);
    EXPECT_EQ(p.m_pivotX, 0.0f);
    EXPECT_EQ(p.m_pivotY, 0.0f);
    EXPECT_EQ(p.m_effectType, 0);
    EXPECT_FALSE(p.m_bBehind);
    EXPECT_FALSE(p.m_bAvatarLayer);
    EXPECT_FALSE(p.m_bFollowEmitter);
    EXPECT_FALSE(p.m_bRotationFromEmitter);
    EXPECT_FALSE(p.m_emitter.IsSet());
    EXPECT_EQ(p.m_emitterOffset, fresh.m_emitterOffset);
    EXPECT_EQ(p.m_blinkPhaseMs, 0);
    EXPECT_EQ(p.m_alignment, fresh.m_alignment);
    EXPECT_EQ(p.m_frameIndex, 0);
    EXPECT_EQ(p.m_pSurface, nullptr);
    EXPECT_EQ(p.m_sheetId, ParticleSheetId::kCount);
    EXPECT_FALSE(p.m_sheetGrid.IsSet());
    EXPECT_EQ(p.m_sineMovementCount, 0);
    // A curve that survived would go on writing to its field during the record's next life.
    EXPECT_TRUE(p.m_curves.IsEmpty());
    EXPECT_EQ(p.m_childScale, fresh.m_childScale);
    EXPECT_EQ(p.m_extra, fresh.m_extra);
    EXPECT_EQ(p.m_tag, fresh.m_tag);
}

TEST(AnimationCurveTest, StableKeysClampedEndsAndWrappedTime)
{
    float target = -1.0f;
    // Given out of order on purpose: sorted, the keys are 0.25 to 0, 0.5 to 2, 0.5 to 4 and 1.0 to
    // 8. The sort must be stable, or the two at 0.5 could swap and turn the jump around.
    AnimationCurve<float> curve(&target, {{1.0f, 8.0f}, {0.5f, 2.0f}, {0.5f, 4.0f}, {0.25f, 0.0f}});
    EXPECT_EQ(curve.ValueAt(0.0f), 0.0f);
    // Halfway from 0.25 to 0.5, so halfway from 0 to 2. Likewise 0.75 lies halfway between 4 and
    // 8.
    EXPECT_EQ(curve.ValueAt(0.375f), 1.0f);
    EXPECT_EQ(curve.ValueAt(0.5f), 2.0f);  // the first of the equal keys
    EXPECT_EQ(curve.ValueAt(0.75f), 6.0f);  // from the second
    EXPECT_EQ(curve.ValueAt(1.25f), 0.0f);  // wraps to 0.25
    // The target starts at -1, so reading 0 proves that a NaN time still writes a value, here that
    // of the first key.
    curve.Evaluate(std::nanf(""));
    EXPECT_EQ(target, 0.0f);
    AnimationCurve<float> empty(&target, {});
    empty.Evaluate(0.5f);
    EXPECT_EQ(target, 0.0f);
}

TEST(BurstOperationsTest, AnglesAndWraps)
{
    float degrees = -30.7f;
    // The fraction is cut towards zero before the wrap: -30.7 becomes -30 and then 330, where
    // rounding down would give 329. In the same way 725.9 becomes 725, less two turns, 5.
    WrapDegreesInt(degrees);
    EXPECT_EQ(degrees, 330.0f);
    degrees = 725.9f;
    WrapDegreesInt(degrees);
    EXPECT_EQ(degrees, 5.0f);
    float scale = 0.0f;
    float angle = 0.0f;
    ArcPointAngle(0.0f, 0, scale, angle);
    EXPECT_NEAR(scale, 0.9707f, 1e-3f);
    EXPECT_NEAR(angle, -15.95f, 1e-2f);
    ArcPointAngle(0.0f, 1, scale, angle);
    EXPECT_NEAR(angle, 165.96f, 1e-2f);

    testsupport::FixedParticleClock clock(20);
    EXPECT_FLOAT_EQ(GetFrameSecondsUnlessPaused(clock), 0.02f);
    clock.SetPaused(true);
    EXPECT_EQ(GetFrameSecondsUnlessPaused(clock), 0.0f);
    const float sign = RandomSign();
    EXPECT_TRUE(sign == 1.0f || sign == -1.0f);
}

}  // namespace

// A channel packs as floor(c x 255), saturated at both ends; a channel that is no number gives 0.
TEST(ParticleColorPackingTest, FloorOfTheScaledChannelSaturated)
{
    struct Case {
        float value;
        uint32_t expected;
    };
    const float nan = std::nanf("");
    // The largest float below 1: times 255 it stays just under 255 even after float rounding, so
    // it must give 254. Only 1 and above reach 255.
    const float justBelowOne = std::nextafter(1.0f, 0.0f);
    const Case cases[] = {
        {0.0f, 0},     {-0.0f, 0},    {-0.001f, 0},          {-5.0f, 0},           {nan, 0},
        {1.0f, 255},   {1.5f, 255},   {INFINITY, 255},       {-INFINITY, 0},       {justBelowOne, 254},
        {0.5f, 127},   {0.2f, 51},    {1.0f / 255.0f, 1},    {0.999f / 255.0f, 0}, {0.6f, 153},
    };
    for (const Case& c : cases) {
        // The value goes through red and alpha at once, while green at 0 and blue at 1 stay fixed,
        // so a channel spilling into its neighbour would show.
        const uint32_t packed = PackParticleColor(ParticleColor{c.value, 0.0f, 1.0f}, c.value);
        EXPECT_EQ(packed, MakeColor(c.expected, 0, 255, c.expected)) << "channel " << c.value;
    }
}
