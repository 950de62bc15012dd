// A PvE frame (16 ms) of eight chasing characters in a world of 100 x 60 tiles, four that fly and four that walk,
// all after one target that walks to and fro inside a hut, a tile every quarter of a second: with the hut's door
// shut the target is out of their reach ("ours", the case a player on a ledge makes), with it open they reach it
// (the peer, the same frames with a target they can reach). The frames run on from one case's run to the next, the
// characters where the last frame left them, so the ratio shows what a target out of reach costs a frame over one
// in reach once the chase is under way.
#include "world/IWorldSession.h"
#include "world/PveNpcManager.h"
#include "world/World.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"

#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "session/ServerProtocolVersion.h"

#include "fuzz/engine/QuietLog.h"
#include "bench/game/BenchWallItems.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t kWidth = 100;
constexpr int32_t kHeight = 60;
constexpr int32_t kGroundTop = 50;
constexpr uint16_t kWall = 2;
constexpr int32_t kHutLeft = 70;
constexpr int32_t kHutRight = 78;
constexpr int32_t kHutTop = 40;
constexpr uint32_t kFrameMs = 16;
constexpr uint32_t kTargetStepMs = 250;
constexpr int kCharactersOfEachKind = 4;

uint32_t g_tick = 1000;

class BenchSession : public IWorldSession {
public:
    explicit BenchSession(World* world) : m_world(world) {}
    World* GetWorld() override { return m_world; }

private:
    World* m_world;
};


// Ground under the whole world, and a hut of wall whose door (the two lowest tiles of its left side) is open or shut.
std::vector<uint8_t> WorldBlob(bool doorOpen)
{
    testsupport::WorldBlobBuilder builder(kWidth, kHeight);
    for (int32_t y = kGroundTop; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x)
            builder.Tile(x, y).foreground = kWall;
    }
    for (int32_t x = kHutLeft; x <= kHutRight; ++x)
        builder.Tile(x, kHutTop).foreground = kWall;
    for (int32_t y = kHutTop; y < kGroundTop; ++y) {
        const bool door = y >= kGroundTop - 2;
        if (!door || !doorOpen)
            builder.Tile(kHutLeft, y).foreground = kWall;
        builder.Tile(kHutRight, y).foreground = kWall;
    }
    return builder.Build();
}

CL_Vec2<float> TileCentre(int32_t x, int32_t y) { return {static_cast<float>(x * 32 + 16), static_cast<float>(y * 32 + 16)}; }

// The target's tile column at `tick`: to and fro over the hut's floor.
int32_t TargetColumn(uint32_t tick)
{
    constexpr int32_t kFloor = kHutRight - kHutLeft - 1;
    const int32_t step = static_cast<int32_t>(tick / kTargetStepMs % (2 * kFloor - 2));
    return kHutLeft + 1 + (step < kFloor ? step : 2 * kFloor - 2 - step);
}

// The characters at their starting places, aggressive, in room and alive.
std::vector<PveNpc> StartingCharacters(World* world, PveNpcManager* manager)
{
    std::vector<PveNpc> characters;
    for (int i = 0; i < 2 * kCharactersOfEachKind; ++i) {
        const bool walks = i >= kCharactersOfEachKind;
        PveNpc npc;
        npc.m_world = world;
        npc.m_manager = manager;
        npc.m_npcID = i;
        npc.m_alive = 1;
        npc.m_inRoom = 1;
        npc.m_aggressive = 1;
        PveNpcParams& chasing = npc.params[2];
        chasing.m_chaseMode = 1;
        chasing.m_solid = true;
        chasing.m_gravity = walks;
        chasing.m_maxSpeed = 96.0f;
        const int32_t x = 50 + 2 * (i % kCharactersOfEachKind);
        npc.m_pos = walks ? TileCentre(x, kGroundTop - 1) : TileCentre(x, 30 + i);
        characters.push_back(npc);
    }
    return characters;
}

void RunChase(benchmark::State& state, bool doorOpen)
{
    InstallQuietLog();
    LoadAirAndWallItems(kWall);
    SetServerProtocolVersion(kExtendedServerProtocolVersion);
    SetWorldClockSource({[](uint32_t) { return g_tick; }, [] { return int64_t{1700000000}; }});
    const std::vector<uint8_t> blob = WorldBlob(doorOpen);
    World world;
    if (!world.LoadFromMem(blob.data(), blob.size(), kFormClient))
        std::abort();
    BenchSession session(&world);
    SetWorldSession(&session);
    PveNpcManager manager;
    manager.Activate(0);
    manager.GetNpcs() = StartingCharacters(&world, &manager);
    const uint32_t searchesBefore = world.GetTileMap()->GetPathSearchCount();
    for (auto _ : state) {
        g_tick += kFrameMs;
        const CL_Vec2<float> target = TileCentre(TargetColumn(g_tick), kGroundTop - 1);
        for (PveNpc& npc : manager.GetNpcs())
            npc.m_target = target;
        manager.Update();
        benchmark::DoNotOptimize(manager.GetNpcs().data());
    }
    state.counters["searches_per_frame"] = benchmark::Counter(
        static_cast<double>(world.GetTileMap()->GetPathSearchCount() - searchesBefore), benchmark::Counter::kAvgIterations);
    manager.Deactivate();
    SetWorldSession(nullptr);
    SetWorldClockSource({});
}

void BM_PveChaseOutOfReach(benchmark::State& state) { RunChase(state, false); }
void BM_PveChaseInReach(benchmark::State& state) { RunChase(state, true); }
BENCHMARK(BM_PveChaseOutOfReach)->Name("PveChaseFrame/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PveChaseInReach)->Name("PveChaseFrame/peer=target-in-reach")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
