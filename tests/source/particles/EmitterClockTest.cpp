// The emitter clock at a fixed 20 ms frame, the presets of the 1,027 types and the paintball colours.
#include "source/particles/EmitterPresetTable.h"
#include "source/particles/ParticleEmitter.h"
#include "tests/support/game/particles/ParticleTestWorld.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// What one emitter did, counted in frames from 1, so a case can be checked against its preset's
// times: at 20 ms a frame, 0.1 s is five frames.
struct ClockRun {
    int32_t bursts = 0;
    int32_t stopFrame = -1;  // the frame whose update stopped the emitter; -1 = still running
    // Stays -1 when no burst was seen.
    int32_t firstBurstFrame = -1;
};

// Starts one emitter of `type` in a fresh world and runs frames until it stops.
ClockRun RunEmitter(int32_t type, int32_t maxFrames)
{
    // The catalogue counts the bursts of its whole world, so a new world with a single emitter
    // makes the total this emitter's own.
    testsupport::ParticleTestWorld world;
    ClockRun run;
    const int32_t slot = world.m_manager.StartEmitter(type, {0.0f, 0.0f}, 0.0f, false);
    const ParticleEmitter& emitter = *world.m_manager.GetEmitter(slot);
    for (int32_t frame = 1; frame <= maxFrames && run.stopFrame < 0; ++frame) {
        // Comparing the count across one frame tells whether that frame burst. The burst is looked
        // at apart from the stop because both can fall in the same frame, as with type 265, which
        // bursts and stops in frame 1.
        const int32_t before = world.m_catalogue.m_finishedBursts;
        world.RunFrame();
        if (world.m_catalogue.m_finishedBursts > before && run.firstBurstFrame < 0)
            run.firstBurstFrame = frame;
        if (!emitter.m_bActive)
            run.stopFrame = frame;
    }
    run.bursts = world.m_catalogue.m_finishedBursts;
    return run;
}

class EmitterClockTest : public ::testing::Test {
protected:
    // Google Test builds the fixture anew for each test, so no emitter or burst count carries
    // over. Tests that go through RunEmitter need no fixture, as it makes its own world.
    testsupport::ParticleTestWorld m_world;
};

TEST(EmitterPresetClockTest, PresetShapesRunAsTheirClockSays)
{
    const struct {
        int32_t type;
        int32_t bursts;
        int32_t stopFrame;
    } cases[] = {
        {90, 11, 86},  // 48 bursts asked for, but the 1.7 s lifetime ends the run first
        {265, 1, 1},   // bursts left, lifetime 0: stopped right after the first burst
        {21, 2, 6},    // endless series: two bursts 0.1 s apart, then stops
        {63, 4, 19},
        {132, 11, 51},
        {1, 1, 1},     // one burst of ten and stop
        {1028, 1, 1},  // outside the table: the reset values, one burst
    };
    for (const auto& c : cases) {
        const ClockRun run = RunEmitter(c.type, 400);
        EXPECT_EQ(run.bursts, c.bursts) << "type " << c.type;
        // One frame of slack is allowed for the stop, while the burst count must match exactly.
        // For type 90, 1.7 s is 85 frames and the table lists 86. An emitter that never stops
        // reports -1, which is two away from the smallest expected frame and therefore still
        // fails.
        EXPECT_NEAR(run.stopFrame, c.stopFrame, 1) << "type " << c.type;
    }
}

TEST_F(EmitterClockTest, StartDelayHoldsTheClockAndTheElapsedTime)
{
    const int32_t slot = m_world.m_manager.StartEmitter(417, {0.0f, 0.0f}, 0.0f, false);  // delay 0.6 s
    const ParticleEmitter& emitter = *m_world.m_manager.GetEmitter(slot);
    // The delay of 0.6 s is 30 frames. The checks sit at 29 frames (0.58 s) and 31 frames (0.62 s)
    // and leave out frame 30, where float rounding could decide either way. Elapsed time must
    // still be zero during the delay, so that waiting uses up none of the lifetime.
    m_world.RunFrames(29);
    EXPECT_EQ(m_world.m_catalogue.m_finishedBursts, 0);
    EXPECT_EQ(emitter.m_vars.m_elapsed, 0.0f);
    m_world.RunFrames(2);
    EXPECT_EQ(m_world.m_catalogue.m_finishedBursts, 1);
}

TEST(EmitterPresetClockTest, TimedEmitterKeepsItsSlotAfterItsOnlyBurst)
{
    // The interval outlasts the lifetime, so a second burst can never come. The first one comes in
    // frame 1 rather than after a full interval, and 200 frames are only 4 s, so the emitter must
    // still be running at the end.
    const ClockRun run = RunEmitter(7, 200);  // timed, interval 631 s, lifetime 601 s
    EXPECT_EQ(run.bursts, 1);
    EXPECT_EQ(run.firstBurstFrame, 1);
    EXPECT_EQ(run.stopFrame, -1);
}

TEST_F(EmitterClockTest, CountedTimedEmitterWithNoBurstsLeftWaitsOutItsLifetime)
{
    const int32_t slot = m_world.m_manager.StartEmitter(9, {0.0f, 0.0f}, 0.0f, false);  // timed, 1 s
    ParticleEmitter& emitter = *m_world.m_manager.GetEmitter(slot);
    // Set after the start and before the first frame, so even the burst due at once is held back.
    // Having none left does not stop a timed emitter: it is still active after 49 frames (0.98 s)
    // and ends with its 1 s lifetime, checked at 51 frames.
    emitter.m_vars.m_bCountBursts = true;
    emitter.m_vars.m_burstsLeft = 0;
    m_world.RunFrames(49);
    EXPECT_EQ(m_world.m_catalogue.m_finishedBursts, 0);
    EXPECT_TRUE(emitter.m_bActive);
    m_world.RunFrames(2);
    EXPECT_FALSE(emitter.m_bActive);
}

TEST(EmitterPresetClockTest, EndlessEmitterBurstsEveryFrameWhenItsIntervalIsShorter)
{
    const ClockRun run = RunEmitter(10, 100);  // endless, 0.05 s
    EXPECT_EQ(run.stopFrame, -1);
    // Time past the interval is not carried over: each wait of 2.5 frames rounds up to 3, which
    // gives 34 bursts in 100 frames. Carrying the rest over would give about 40.
    EXPECT_EQ(run.bursts, 34);  // frames 1, 4, 7, ...: 0.05 s is 2.5 frames
    testsupport::ParticleTestWorld world;
    ParticleEmitter& e = *world.m_manager.GetEmitter(world.m_manager.StartEmitter(10, {}, 0.0f, false));
    // An interval of 0.001 s would fit 20 times into one frame, but an update makes one burst at
    // most, so ten frames give ten bursts and not 200.
    e.m_vars.m_interval = 0.001f;
    world.RunFrames(10);
    EXPECT_EQ(world.m_catalogue.m_finishedBursts, 10);
}

TEST_F(EmitterClockTest, SetupReplacesTheRunAndKeepsTheKeptFields)
{
    ParticleEmitter& emitter = *m_world.m_manager.GetEmitter(m_world.m_manager.StartEmitter(90, {}, 0.0f, false));
    // These fields are changed by hand so that the second Setup shows which it keeps and which it
    // clears. Target, item, blend mode and burst count survive; the fixed position and the
    // velocity override do not.
    emitter.m_vars.m_targetPos = {3.0f, 4.0f};
    emitter.m_vars.m_itemID = 12;
    emitter.m_vars.m_blendMode = 1;
    emitter.m_vars.m_bFixedPosition = true;
    emitter.m_burstCount = 2;
    emitter.m_bVelocityOverride = true;
    emitter.Setup(5, {1.0f, 1.0f}, 45.0f, true);
    EXPECT_EQ(emitter.m_vars.m_burstsLeft, 1);
    EXPECT_EQ(emitter.m_vars.m_particlesPerBurst, 10);
    EXPECT_EQ(emitter.m_vars.m_value, 45.0f);
    EXPECT_FALSE(emitter.m_bVelocityOverride);
    EXPECT_FALSE(emitter.m_vars.m_bFixedPosition);
    EXPECT_EQ(emitter.m_vars.m_targetPos, CL_Vec2<float>(3.0f, 4.0f));
    EXPECT_EQ(emitter.m_vars.m_itemID, 12);
    EXPECT_EQ(emitter.m_vars.m_blendMode, 1);
    // Setup keeps the burst count, whereas switching an emitter off through the manager sets it to
    // zero.
    EXPECT_EQ(emitter.m_burstCount, 2);
}

TEST(EmitterOutsideAWorldTest, SetupOnlyClearsTheVelocityOverride)
{
    // This emitter belongs to no manager. Setup then clears the override and goes no further, so
    // type 10 is not taken on and the emitter stays inactive.
    ParticleEmitter emitter;
    emitter.m_bVelocityOverride = true;
    emitter.Setup(10, {1.0f, 2.0f}, 0.0f, true);
    EXPECT_FALSE(emitter.m_bVelocityOverride);
    EXPECT_FALSE(emitter.m_bActive);
    EXPECT_EQ(emitter.m_vars.m_effectType, 0);
}

TEST(EmitterPresetTableTest, EveryTypeHasOnePresetAndTheShapesAddUp)
{
    int32_t oneShot = 0, series = 0, timed = 0, endless = 0, endlessSeries = 0, randomInterval = 0, firstDrawn = 0,
            firstFixed = 0, delays = 0, firstTimers = 0, offsets = 0, untouched = 0;
    std::set<int32_t> endlessTypes, endlessSeriesTypes, coloured;
    for (int32_t type = 1; type <= kEmitterPresetTypeCount; ++type) {
        // The lookup gives null for 0 and 1028, so the loop has to stay within the table before it
        // dereferences the result.
        const EmitterPreset& p = *FindEmitterPreset(type);
        const bool isTimed = (p.flags & kPresetTimed) != 0;
        const bool isEndless = (p.flags & kPresetEndless) != 0;
        // Each type lands in exactly one of five shapes, so their totals add up to the table: 542
        // + 51 + 204 + 206 + 24 = 1027.
        if (isTimed && isEndless) {
            ++endless;
            endlessTypes.insert(type);
        } else if (isTimed) {
            ++timed;
        } else if (isEndless) {
            ++endlessSeries;
            endlessSeriesTypes.insert(type);
        } else if (p.burstsMax > 1) {
            ++series;
        } else {
            // A maximum of 0 bursts also counts here, so the 127 untouched presets are part of the
            // 542 one-shots.
            ++oneShot;
        }
        // Counts every kind of random interval, so the 105 include the 20 first-drawn and the 7
        // first-fixed ones.
        randomInterval += p.intervalKind != PresetInterval::kFixed;
        firstDrawn += p.intervalKind == PresetInterval::kRandomFirstDrawn;
        firstFixed += p.intervalKind == PresetInterval::kRandomFirstFixed;
        delays += p.startDelay != 0.0f;
        firstTimers += p.firstBurstTimer != 0.0f;
        offsets += p.offset[0] != 0.0f || p.offset[1] != 0.0f;
        // A negative first component marks a preset without a colour of its own.
        if (p.color[0] >= 0.0f)
            coloured.insert(type);
        untouched += p.burstsMax == 0 && p.perBurstMax == 1 && p.interval == 0.0f && p.lifetime == 0.0f &&
                     p.flags == 0 && p.intervalKind == PresetInterval::kFixed && p.startDelay == 0.0f &&
                     p.firstBurstTimer == 0.0f && p.offset[0] == 0.0f && p.offset[1] == 0.0f && p.color[0] < 0.0f;
    }
    EXPECT_EQ(oneShot, 542);
    EXPECT_EQ(series, 51);
    EXPECT_EQ(timed, 204);
    EXPECT_EQ(endless, 206);
    EXPECT_EQ(endlessSeries, 24);
    EXPECT_EQ(randomInterval, 105);
    EXPECT_EQ(firstDrawn, 20);
    EXPECT_EQ(firstFixed, 7);
    EXPECT_EQ(delays, 22);
    EXPECT_EQ(firstTimers, 12);
    EXPECT_EQ(offsets, 40);
    EXPECT_EQ(untouched, 127);
    // Comparing the types themselves catches a swap that a total would miss, such as one type
    // gaining a colour while another loses it.
    EXPECT_EQ(coloured, (std::set<int32_t>{1, 2, 3, 4, 72, 73, 261, 262, 263, 264}));
    EXPECT_EQ(endlessSeriesTypes, (std::set<int32_t>{11, 21, 22, 23, 24, 53, 54, 78, 79, 101, 103, 111, 112, 187, 276,
                                                     286, 390, 440, 450, 581, 738, 750, 834, 892}));
    EXPECT_TRUE(endlessTypes.count(435) && endlessTypes.count(1027) && endlessTypes.count(6));
    EXPECT_EQ(FindEmitterPreset(0), nullptr);
    EXPECT_EQ(FindEmitterPreset(1028), nullptr);
}

TEST(EmitterPresetTableTest, RandomCountsAndFirstIntervalsAreDrawnInSetup)
{
    testsupport::ParticleTestWorld world(7);
    ParticleManager& manager = world.m_manager;
    // No frame runs in this loop, so the values read are those drawn at the start. Its 60 starts
    // are more than the pool has slots, so slots get taken over: read each reference before the
    // next start.
    for (int i = 0; i < 20; ++i) {
        const ParticleEmitterVars& perBurst = *manager.GetEmitter(manager.StartEmitter(95, {}, 0.0f, false))->GetVars();
        EXPECT_GE(perBurst.m_particlesPerBurst, 4);
        EXPECT_LE(perBurst.m_particlesPerBurst, 11);
        const ParticleEmitterVars& bursts = *manager.GetEmitter(manager.StartEmitter(834, {}, 0.0f, false))->GetVars();
        EXPECT_GE(bursts.m_burstsLeft, 1);
        EXPECT_LE(bursts.m_burstsLeft, 3);
        const ParticleEmitterVars& drawn = *manager.GetEmitter(manager.StartEmitter(16, {}, 0.0f, false))->GetVars();
        EXPECT_GE(drawn.m_interval, 0.015f);
        EXPECT_LE(drawn.m_interval, 0.05f);
        EXPECT_TRUE(drawn.m_bRandomInterval);
    }
    // Here the first interval is one set value, so it is compared exactly instead of against a
    // range.
    const ParticleEmitterVars& fixedFirst = *manager.GetEmitter(manager.StartEmitter(499, {}, 0.0f, false))->GetVars();
    EXPECT_FLOAT_EQ(fixedFirst.m_interval, 0.15f);
    const ParticleEmitterVars& colour = *manager.GetEmitter(manager.StartEmitter(72, {}, 0.0f, false))->GetVars();
    EXPECT_FLOAT_EQ(colour.m_color.g, 0.845401f);
}

TEST(PaintballColorTest, TableAndUnknownIds)
{
    EXPECT_EQ(ParticleEmitter::GetPaintballColor(3480, false), 0x27E8FFFFu);
    // For 3480 the flag changes only the lowest byte, from FF to 00. Id 3492 has a colour only
    // with the flag set, and 0 is the answer when there is none, as for 3479 just below.
    EXPECT_EQ(ParticleEmitter::GetPaintballColor(3480, true), 0x27E8FF00u);
    EXPECT_EQ(ParticleEmitter::GetPaintballColor(3492, false), 0u);
    EXPECT_EQ(ParticleEmitter::GetPaintballColor(3492, true), 0xE6FFC100u);
    EXPECT_EQ(ParticleEmitter::GetPaintballColor(3479, false), 0u);
}

}  // namespace
