// Loading full worlds of 50, 100 and 255 tiles a side whose tiles carry foregrounds, backgrounds and, on every eighth
// tile, an extra (locks, doors, signs, trees, providers), with a few hundred dropped objects,
// beside a plain copy of the same bytes in the same run, so one run shows how far the bounded
// reader (with registry, connection frames and the transactional swap) is from merely touching
// the data.
#include "world/World.h"

#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"

#include "bench/game/MemcpyBaseline.h"
#include "fuzz/engine/QuietLog.h"
#include "tests/support/game/ItemsDatImage.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <vector>

namespace {


void LoadItems()
{
    std::vector<ItemInfo> records(200);
    for (size_t id = 0; id < records.size(); ++id) {
        records[id].id = static_cast<int32_t>(id);
        records[id].type = 17;
    }
    records[0].type = 0;
    records[0].collisionType = 0;
    records[3].type = 3;    // lock
    records[12].type = 2;   // door
    records[20].type = 10;  // sign
    records[41].type = 19;  // tree
    records[50].type = 38;  // provider
    records[14].type = 18;  // background
    records[14].collisionType = 0;
    const std::vector<uint8_t> blob = testsupport::ItemsDatImage(records, kLatestItemsDatVersion);
    if (!GetItemInfoManager()->LoadFromMem(blob.data(), blob.size()))
        std::abort();
}

std::vector<uint8_t> MakeWorldBlob(int32_t side)
{
    using testsupport::RecordBytes;
    testsupport::WorldBlobBuilder builder(side, side);
    builder.Name("BENCH").SetWeather({5, 0, 0, 0, 0});
    for (int32_t y = 0; y < side; ++y) {
        for (int32_t x = 0; x < side; ++x) {
            testsupport::WorldBlobBuilder::TileRecord& tile = builder.Tile(x, y);
            tile.background = 14;
            tile.foreground = static_cast<uint16_t>((x + y) % 3 == 0 ? 2 : 0);
            const int32_t index = x + y * side;
            if (index % 8 != 0)
                continue;
            switch (index / 8 % 5) {
            case 0:
                builder.TileWithExtra(x, y, 3, RecordBytes().U8(3).U8(0).I32(index).List({1, 2, 3}).U32(1).U32(0));
                break;
            case 1: builder.TileWithExtra(x, y, 12, RecordBytes().U8(1).Str("WORLD").U8(0)); break;
            case 2: builder.TileWithExtra(x, y, 20, RecordBytes().U8(2).Str("A sign of the world").I32(-1)); break;
            case 3: builder.TileWithExtra(x, y, 41, RecordBytes().U8(4).U32(600).U8(3)); break;
            default: builder.TileWithExtra(x, y, 50, RecordBytes().U8(9).U32(300)); break;
            }
        }
    }
    for (uint32_t i = 0; i < 300; ++i)
        builder.AddObject({2, static_cast<float>(i * 7 % 8000), static_cast<float>(i * 13 % 8000), 1, 0, i + 1});
    return builder.Build();
}

// The world of the benchmark's side, made once per side.
const std::vector<uint8_t>& WorldBlob(const benchmark::State& state)
{
    static std::map<int64_t, std::vector<uint8_t>> blobs;
    auto made = blobs.find(state.range(0));
    if (made == blobs.end())
        made = blobs.emplace(state.range(0), MakeWorldBlob(static_cast<int32_t>(state.range(0)))).first;
    return made->second;
}

void BM_WorldLoadFromMem(benchmark::State& state)
{
    const auto side = static_cast<int32_t>(state.range(0));
    InstallQuietLog();
    LoadItems();
    const std::vector<uint8_t>& blob = WorldBlob(state);
    World world;
    for (auto _ : state) {
        if (!world.LoadFromMem(blob.data(), blob.size(), kFormClient))
            std::abort();
        benchmark::DoNotOptimize(world.GetTileMap()->GetTileByIndex(side * side - 1));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(blob.size()));
}
BENCHMARK(BM_WorldLoadFromMem)->Name("WorldLoad/ours")->Arg(50)->Arg(100)->Arg(255)->Unit(benchmark::kMillisecond);

void BM_WorldBlobMemcpy(benchmark::State& state) { MemcpyBaseline(state, WorldBlob(state)); }
BENCHMARK(BM_WorldBlobMemcpy)->Name("WorldLoad/peer=memcpy")->Arg(50)->Arg(100)->Arg(255)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
