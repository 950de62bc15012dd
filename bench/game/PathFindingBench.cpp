// Path finding across a 255 x 255 maze: rows of wall with one gap each, alternating between the
// two ends, so the only path snakes through all 127 corridors (about 32,000 steps) and the search
// visits nearly every open cell.
#include "world/World.h"

#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"

#include "fuzz/engine/QuietLog.h"
#include "bench/game/BenchWallItems.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t kSide = 255;
constexpr uint16_t kWall = 2;


std::vector<uint8_t> MazeBlob()
{
    testsupport::WorldBlobBuilder builder(kSide, kSide);
    for (int32_t y = 1; y < kSide; y += 2) {
        const int32_t gap = (y / 2) % 2 == 0 ? kSide - 1 : 0;
        for (int32_t x = 0; x < kSide; ++x) {
            if (x != gap)
                builder.Tile(x, y).foreground = kWall;
        }
    }
    return builder.Build();
}

void BM_FindPathAcrossMaze(benchmark::State& state)
{
    InstallQuietLog();
    LoadAirAndWallItems(kWall);
    const std::vector<uint8_t> blob = MazeBlob();
    World world;
    if (!world.LoadFromMem(blob.data(), blob.size(), kFormClient))
        std::abort();
    WorldTileMap& map = *world.GetTileMap();
    Tile* start = map.GetTile(0, 0);
    Tile* goal = map.GetTile(kSide - 1, kSide - 1);
    std::vector<Tile*> first;
    std::vector<Tile*> path;
    for (auto _ : state) {
        if (!map.FindPath(start, goal, &first, &path, false, false))
            std::abort();
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["steps"] = static_cast<double>(path.size());
}
BENCHMARK(BM_FindPathAcrossMaze)->Name("FindPathAcrossMaze/ours")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
