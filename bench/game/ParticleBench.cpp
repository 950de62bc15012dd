// The particle pools at full load: 512 legacy particles, 512 ParticleV2 particles and 32 endless
// emitters, updated and drawn into a recording draw target once per iteration (one game frame).
// Reported per live particle beside its peer: a plain loop over the same records that only moves
// each particle and records one sprite, the least any frame must do.
#include "source/particles/Particle.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleV2.h"
#include "tests/support/game/particles/ParticleTestWorld.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int32_t kEndlessType = 10;

void FillPools(testsupport::ParticleTestWorld& world)
{
    world.m_catalogue.SetType(kEndlessType, [](ParticleManager&, ParticleEmitter& e, ParticleV2& p) {
        p.m_lifetime = 1.0e6f;
        p.m_startVelocity = {30.0f, -20.0f};
        p.m_bGravity = true;
        p.m_gravity = {0.0f, 10.0f};
        p.m_bFadeAlpha = true;
        p.SetAlphaPhases(0.5f, 1.0e5f);
        p.m_bLerpScale = true;
        p.m_endScale = {2.0f, 2.0f};
        p.m_startSpin = 45.0f;
        p.LinkEmitter(&e);
    });
    ParticleManager& manager = world.m_manager;
    for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot)
        manager.StartEmitter(kEndlessType, {static_cast<float>(slot) * 20.0f, 300.0f}, 0.0f, false);
    for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
        const int32_t index = manager.SpawnEffect(1, static_cast<float>(i), 100.0f, 0.0f, 1.0f, 0.0f, 0);
        Particle& legacy = *manager.GetParticle(index);
        legacy.m_life = 1.0e9f;
        legacy.m_vx = 5.0f;
    }
    // Enough frames for the emitters to fill the ParticleV2 pool.
    world.RunFrames(60);
    world.m_drawer.m_frames.reserve(2 * ParticleManager::kParticleCount);
}

int64_t LiveParticles(ParticleManager& manager)
{
    int64_t live = 0;
    for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
        live += manager.GetParticle(i)->m_type != 0 ? 1 : 0;
        live += manager.GetParticleV2(i)->m_effectType != 0 ? 1 : 0;
    }
    return live;
}

void ReportPerParticle(benchmark::State& state, int64_t live)
{
    state.counters["live"] = static_cast<double>(live);
    state.counters["per_particle"] =
        benchmark::Counter(static_cast<double>(state.iterations() * live), benchmark::Counter::kIsRate |
                                                                             benchmark::Counter::kInvert);
}

void BM_ParticleFrameFullPools(benchmark::State& state)
{
    testsupport::ParticleTestWorld world(5);
    FillPools(world);
    for (auto _ : state) {
        world.RunFrame();
        benchmark::DoNotOptimize(world.m_drawer.m_frames.data());
    }
    ReportPerParticle(state, LiveParticles(world.m_manager));
}
BENCHMARK(BM_ParticleFrameFullPools)->Name("ParticleFrame/ours");

// The peer: the same records, each moved by its velocity and drawn as one recorded sprite.
void BM_PlainLoopOverTheSameRecords(benchmark::State& state)
{
    testsupport::ParticleTestWorld world(5);
    FillPools(world);
    ParticleManager& manager = world.m_manager;
    constexpr float kDt = 0.02f;
    for (auto _ : state) {
        world.m_drawer.m_frames.clear();
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
            Particle& legacy = *manager.GetParticle(i);
            legacy.m_x += legacy.m_vx * kDt;
            SurfaceFrame legacyFrame;
            legacyFrame.worldPos = {legacy.m_x, legacy.m_y};
            world.m_drawer.DrawSurfaceFrame(legacyFrame);
            ParticleV2& particle = *manager.GetParticleV2(i);
            particle.m_pos += particle.m_startVelocity * kDt;
            SurfaceFrame frame;
            frame.worldPos = particle.m_pos;
            frame.scale = particle.m_drawScale;
            frame.color = PackParticleColor(particle.m_drawColor, particle.m_drawAlpha);
            world.m_drawer.DrawSurfaceFrame(frame);
        }
        benchmark::DoNotOptimize(world.m_drawer.m_frames.data());
    }
    ReportPerParticle(state, LiveParticles(manager));
}
BENCHMARK(BM_PlainLoopOverTheSameRecords)->Name("ParticleFrame/peer=plain-loop");

}  // namespace

BENCHMARK_MAIN();
