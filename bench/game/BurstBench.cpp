// The burst catalogue: one burst of 512 particles (the whole pool) of a type, reported per particle
// beside its bound, four times a fresh particle's set-up (the pool's hand-out, the record's reset and
// the frame's common fields). Before the cases run, every type is timed once over and the slowest ten
// are listed and measured on their own; "BurstEveryType" bursts each type of the catalogue in turn,
// beside as many bounds.
// The pool is cleared between bursts outside the timing, so each starts from the same free pool.
// The bench world loads no sheet files: a row's sheet is asked of the manager's cache and found
// missing, as a sheet the pack lacks would be.
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleV2.h"
#include "source/particles/bursts/BurstTable.h"
#include "tests/support/game/particles/ParticleTestWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kBurstSize = ParticleManager::kParticleCount;

class BurstBenchWorld {
public:
    BurstBenchWorld() : m_world(7, 20, testsupport::WorldBursts::kGameCatalogue) {}

    // Every emitter stopped and every record free.
    void Clear()
    {
        ParticleManager& m = m_world.m_manager;
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            if (m.GetEmitter(slot)->m_bActive)
                m.GetEmitter(slot)->Stop();
        }
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i)
            m.GetParticleV2(i)->Reset();
    }

    ParticleEmitter& Prepare(int32_t type)
    {
        Clear();
        ParticleManager& m = m_world.m_manager;
        // The paintball bursts name a paintball item in the direction (209) or the x scale (210).
        constexpr float kPaintball = 3478.0f;
        const int32_t slot = m.StartEmitter(type, {200.0f, 150.0f}, type == 209 ? kPaintball : 1.0f, false);
        ParticleEmitter& e = *m.GetEmitter(slot < 0 ? 0 : slot);
        e.m_vars.m_targetPos = {260.0f, 110.0f};
        if (type == 210)
            e.m_vars.m_scale.x = kPaintball;
        e.m_vars.m_particlesPerBurst = kBurstSize;
        return e;
    }

    ParticleManager& Manager() { return m_world.m_manager; }

private:
    testsupport::ParticleTestWorld m_world;
};

void ReportPerParticle(benchmark::State& state, int64_t particlesPerIteration)
{
    state.counters["per_particle"] = benchmark::Counter(static_cast<double>(state.iterations() * particlesPerIteration),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BurstOfType(benchmark::State& state, int32_t type)
{
    BurstBenchWorld world;
    for (auto _ : state) {
        state.PauseTiming();
        ParticleEmitter& e = world.Prepare(type);
        state.ResumeTiming();
        e.EmitBurst();
        benchmark::ClobberMemory();
    }
    ReportPerParticle(state, kBurstSize);
}

void BurstEveryType(benchmark::State& state)
{
    BurstBenchWorld world;
    for (auto _ : state) {
        for (int32_t type = 1; type <= burst::kBurstTypeCount; ++type) {
            state.PauseTiming();
            ParticleEmitter& e = world.Prepare(type);
            state.ResumeTiming();
            e.EmitBurst();
            benchmark::ClobberMemory();
        }
    }
    ReportPerParticle(state, static_cast<int64_t>(kBurstSize) * burst::kBurstTypeCount);
}

// The bound of `bursts` bursts: four times what the frame does for every particle before the
// type's row, on the same pool (hand-out of a record as the burst asks for it, its reset, type,
// position, colour and age), the pool cleared before each burst outside the timing.
void FourFreshParticles(benchmark::State& state, int32_t bursts)
{
    BurstBenchWorld world;
    ParticleManager& m = world.Manager();
    for (auto _ : state) {
        for (int32_t burst = 0; burst < bursts; ++burst) {
            state.PauseTiming();
            world.Clear();
            state.ResumeTiming();
            int32_t firstMaybeFree = 0;
            for (int32_t i = 0; i < kBurstSize; ++i) {
                for (int32_t k = 0; k < 4; ++k) {
                    firstMaybeFree = m.CreateParticleV2From(firstMaybeFree, 9, 200.0f, 150.0f, 0.0f, 0.0f);
                    ParticleV2* p = m.GetParticleV2(firstMaybeFree);
                    p->Reset();
                    p->m_effectType = 9;
                    p->m_pos = {200.0f, 150.0f};
                    p->m_startColor = {1.0f, 1.0f, 1.0f};
                    p->m_life = 0.0f;
                    if (k < 3)
                        p->m_effectType = 0;
                }
            }
            benchmark::ClobberMemory();
        }
    }
    ReportPerParticle(state, static_cast<int64_t>(kBurstSize) * bursts);
}

// Nanoseconds per particle of one 512-particle burst of each type, the best of three.
std::vector<std::pair<double, int32_t>> RankTypes()
{
    BurstBenchWorld world;
    std::vector<std::pair<double, int32_t>> ranked;
    for (int32_t type = 1; type <= burst::kBurstTypeCount; ++type) {
        double best = 1e30;
        for (int32_t run = 0; run < 3; ++run) {
            ParticleEmitter& e = world.Prepare(type);
            const auto start = std::chrono::steady_clock::now();
            e.EmitBurst();
            const auto end = std::chrono::steady_clock::now();
            best = std::min(best, std::chrono::duration<double, std::nano>(end - start).count() / kBurstSize);
        }
        ranked.emplace_back(best, type);
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    return ranked;
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const std::vector<std::pair<double, int32_t>> ranked = RankTypes();
    std::fprintf(stderr, "The slowest ten bursts, first pass (ns per particle):\n");
    for (size_t k = 0; k < 10 && k < ranked.size(); ++k) {
        const int32_t type = ranked[k].second;
        std::fprintf(stderr, "  type %4d  %8.1f\n", type, ranked[k].first);
        benchmark::RegisterBenchmark(("BurstOfType/ours/" + std::to_string(type)).c_str(),
                                     [type](benchmark::State& state) { BurstOfType(state, type); });
    }
    benchmark::RegisterBenchmark("BurstOfType/peer=four-fresh-particles",
                                 [](benchmark::State& state) { FourFreshParticles(state, 1); });
    benchmark::RegisterBenchmark("BurstEveryType/ours", BurstEveryType);
    // As many bursts as the case beside it makes, one for each type, so that the two times compare.
    benchmark::RegisterBenchmark("BurstEveryType/peer=four-fresh-particles",
                                 [](benchmark::State& state) { FourFreshParticles(state, burst::kBurstTypeCount); });
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
