// A fixed-seed storm of emitters and legacy effects: invariants after every frame (no free record
// drawn, no NaN or infinity, no allocation while the pools run), and the whole run as a trace hash:
// the same seed twice gives the same trace, another seed another.
#include "engine/util/RandomUtils.h"
#include "source/particles/Particle.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleV2.h"
#include "tests/support/game/particles/AllocationCount.h"
#include "tests/support/game/particles/ParticleTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

// Each frame draws random numbers to start an emitter, now and then a legacy effect and a stop
// through a handle, lets the test world update and draw, and then feeds both particle pools, the
// emitter slots and the drawn frames to a running hash. The draws decide what a frame starts, so
// their number and order are part of the result. The invariant check is a separate call made after
// the frame, because it reads the frame list the frame left and stays outside the allocation
// count. One test runs both; the other compares the hashes of whole runs.
constexpr int32_t kFollowerType = 10;  // endless: followers orbit it
constexpr int32_t kHomingType = 6;
constexpr int32_t kStormTypes[] = {1, 5, 7, 9, 10, 21, 63, 90, 132, 265, 417, 435, 6, 12, 519};
constexpr int32_t kStormFrames = 500;

// FNV-1a over the bytes of plain values.
class TraceHash {
public:
    // T must be a plain value without padding or pointers, because its raw bytes are hashed:
    // padding is indeterminate and addresses differ between runs. Equal floats with different
    // bits, such as 0.0 and -0.0, count as different.
    template <typename T>
    void Add(const T& value)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof(T); ++i) {
            m_hash ^= bytes[i];
            m_hash *= 1099511628211ull;
        }
    }
    uint64_t Get() const { return m_hash; }

private:
    // Must not be zero: from zero, leading zero bytes would leave the hash at zero and go
    // unnoticed.
    uint64_t m_hash = 1469598103934665603ull;
};

void AddFloat(TraceHash& hash, float value)
{
    hash.Add(value);
}

class ParticleStorm {
public:
    explicit ParticleStorm(uint32_t seed) : m_world(seed)
    {
        // The recorders get their room here, before any counting starts; a vector that grew in
        // mid-frame would show up as an allocation of that frame.
        m_world.m_drawer.m_frames.reserve(2048);
        m_world.m_sounds.m_sounds.reserve(8192);
        m_world.m_game.m_notes.reserve(1024);
        m_world.m_game.m_states.reserve(4096);
        m_world.m_game.m_explosions.reserve(1024);
        m_world.m_catalogue.SetType(kFollowerType, [](ParticleManager&, ParticleEmitter& e, ParticleV2& p) {
            p.m_lifetime = RandomRangeFloat(0.5f, 3.0f);
            p.LinkEmitter(&e);
            p.m_bFollowEmitter = true;
            p.m_bOrbit = true;
            p.m_orbitRadius = {30.0f, 8.0f};
            p.m_bFadeAlpha = true;
            p.SetAlphaPhases(0.1f, 0.4f);
        });
        m_world.m_catalogue.SetType(kHomingType, [](ParticleManager&, ParticleEmitter& e, ParticleV2& p) {
            p.m_lifetime = 2.0f;
            p.m_bHoming = true;
            p.m_startVelocity = {150.0f, 0.0f};
            p.m_target = e.m_vars.m_pos + CL_Vec2<float>{RandomRangeFloat(-200.0f, 200.0f), 120.0f};
            p.m_bLerpScale = true;
            p.SetScalePhases(0.2f, 1.5f);
            p.m_bBlink = true;
            p.m_pulsePeriodMs = 300;
        });
    }

    // One frame of the storm; returns false when an invariant broke (the test reports which).
    void Frame(TraceHash& hash)
    {
        const int32_t type = kStormTypes[RandomInt(static_cast<int32_t>(std::size(kStormTypes)))];
        // Drawn into locals one after the other: C++ leaves the evaluation order of function
        // arguments open, so two draws inside one call could swap and change the trace with the
        // compiler.
        const float x = RandomRangeFloat(0.0f, 1000.0f);
        const float y = RandomRangeFloat(0.0f, 600.0f);
        m_world.m_manager.StartEmitter(type, {x, y}, RandomRangeFloat(0.0f, 360.0f), false);
        if (RandomInt(4) == 0)
            m_world.m_manager.SpawnEffect(1 + RandomInt(394), x, y, 0.0f, 1.0f, 0.0f, 0);
        // On about one frame in ten, a random slot is told to stop. The type written into the
        // handle limits this to followers, which would otherwise run on, being endless.
        if (RandomInt(10) == 0) {
            // Valid only while the slot runs the follower.
            EmitterHandle handle = m_world.m_manager.GetEmitterHandle(RandomInt(ParticleManager::kEmitterCount));
            handle.m_effectType = kFollowerType;
            m_world.m_manager.SetEmitterActive(handle, false, {0.0f, 0.0f});
        }
        m_world.RunFrame();
        AddToTrace(hash);
    }

    // The ASSERT macros leave only this method, so the caller has to wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop at the first bad frame.
    void CheckInvariants() const
    {
        ParticleManager& manager = const_cast<ParticleManager&>(m_world.m_manager);
        size_t drawable = 0;
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
            const ParticleV2& p = *manager.GetParticleV2(i);
            if (p.m_effectType == 0)
                continue;
            // A particle created in this frame still has life 0 and is first drawn in the next
            // one, so it must not raise the expected count.
            if (p.m_life > 0.0f && !p.m_bAvatarLayer)
                ++drawable;
            for (float v : {p.m_pos.x, p.m_pos.y, p.m_drawScale.x, p.m_drawScale.y, p.m_drawAlpha, p.m_angle,
                            p.m_life, p.m_velocity.x, p.m_velocity.y, p.m_drawColor.r, p.m_orbitPeriodNow})
                ASSERT_TRUE(std::isfinite(v)) << "particle " << i << " type " << p.m_effectType;
        }
        // Legacy particles draw one cell each, two for a few types, none for some; free ones nothing.
        size_t liveLegacy = 0;
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
            const Particle& p = *manager.GetParticle(i);
            if (p.m_type == 0)
                continue;
            ++liveLegacy;
            // Legacy fields are only held to not being NaN; that what they draw is finite is
            // checked on the recorded frames below.
            for (float v : {p.m_x, p.m_y, p.m_vx, p.m_vy, p.m_angle, p.m_scale, p.m_alpha, p.m_life})
                ASSERT_FALSE(std::isnan(v)) << "legacy particle " << i << " type " << p.m_type;
        }
        // With 40 drawable particles and 10 live legacy ones, between 40 and 60 frames are
        // accepted. With no legacy particle alive the two bounds meet and the count must be exact.
        EXPECT_GE(m_world.m_drawer.m_frames.size(), drawable);
        EXPECT_LE(m_world.m_drawer.m_frames.size(), drawable + 2 * liveLegacy);
        for (const testsupport::RecordedFrame& drawn : m_world.m_drawer.m_frames) {
            ASSERT_TRUE(std::isfinite(drawn.frame.worldPos.x) && std::isfinite(drawn.frame.worldPos.y));
            ASSERT_TRUE(std::isfinite(drawn.frame.rotation));
        }
    }

    testsupport::ParticleTestWorld m_world;

private:
    void AddToTrace(TraceHash& hash)
    {
        ParticleManager& manager = m_world.m_manager;
        // Free records are hashed too, so even the values left in them have to repeat from run to
        // run. Fields go in one by one, since a whole record would bring its pointers and padding
        // along.
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
            const Particle& legacy = *manager.GetParticle(i);
            hash.Add(legacy.m_type);
            AddFloat(hash, legacy.m_life);
            const ParticleV2& p = *manager.GetParticleV2(i);
            hash.Add(p.m_effectType);
            for (float v : {p.m_pos.x, p.m_pos.y, p.m_drawScale.x, p.m_drawScale.y, p.m_drawAlpha, p.m_angle, p.m_life})
                AddFloat(hash, v);
            hash.Add(p.m_frameIndex);
            hash.Add(p.m_bBehind);
        }
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            const ParticleEmitter& e = *manager.GetEmitter(slot);
            hash.Add(e.m_bActive);
            hash.Add(e.m_vars.m_effectType);
            hash.Add(e.m_vars.m_burstsLeft);
            AddFloat(hash, e.m_vars.m_burstTimer);
            AddFloat(hash, e.m_vars.m_lifetime);
        }
        for (const testsupport::RecordedFrame& drawn : m_world.m_drawer.m_frames) {
            hash.Add(drawn.frame.cellX);
            hash.Add(drawn.frame.cellY);
            AddFloat(hash, drawn.frame.worldPos.x);
            AddFloat(hash, drawn.frame.worldPos.y);
            hash.Add(drawn.frame.color);
            AddFloat(hash, drawn.frame.rotation);
        }
    }
};

uint64_t RunStorm(uint32_t seed)
{
    // Each run builds its own world from the seed. The random functions take no generator and so
    // share their state, which means two storms must run one after the other, never frame by frame
    // in turns.
    ParticleStorm storm(seed);
    TraceHash hash;
    for (int32_t frame = 0; frame < kStormFrames; ++frame)
        storm.Frame(hash);
    return hash.Get();
}

TEST(ParticleStormTest, InvariantsHoldEveryFrameAndThePoolsDoNotAllocate)
{
    ParticleStorm storm(12345);
    TraceHash hash;
    int64_t allocations = 0;
    int32_t mostLive = 0;
    for (int32_t frame = 0; frame < kStormFrames; ++frame) {
        {
            // Counts only inside this block, which ends before the checks, as the test framework
            // may allocate for its own messages.
            const testsupport::AllocationCount counted;
            storm.Frame(hash);
            allocations += counted.Get();
        }
        ASSERT_NO_FATAL_FAILURE(storm.CheckInvariants()) << "frame " << frame;
        int32_t live = 0;
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i)
            live += storm.m_world.m_manager.GetParticleV2(i)->m_effectType != 0 ? 1 : 0;
        mostLive = std::max(mostLive, live);
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(mostLive, 100);  // the storm really fills the pool
}

TEST(ParticleStormTest, SameSeedGivesTheSameTraceAndAnotherSeedAnother)
{
    // The unequal seed guards the equal one: a hash that ignored its input would pass the first
    // comparison and fail the second.
    const uint64_t first = RunStorm(99);
    EXPECT_EQ(RunStorm(99), first);
    EXPECT_NE(RunStorm(100), first);
}

}  // namespace
