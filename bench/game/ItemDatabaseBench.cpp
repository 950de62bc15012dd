// Loading item databases of 1,000 and 12,000 items (the size of the server's catalogue) from memory, beside a plain
// copy of the same bytes in the same run, so one run shows how far the bounded record reader is
// from the cost of merely touching the data.
#include "items/ItemInfoManager.h"

#include "bench/game/MemcpyBaseline.h"
#include "tests/support/game/ItemsDatImage.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Records with names, sheets and option texts of typical lengths; a few carry extra files and pet
// texts.
std::vector<uint8_t> MakeDatabase(int32_t itemCount)
{
    std::vector<ItemInfo> records(static_cast<size_t>(itemCount));
    for (int32_t id = 0; id < itemCount; ++id) {
        ItemInfo& item = records[static_cast<size_t>(id)];
        item.id = id;
        item.type = id % 2 != 0 ? 19 : id % 130;
        item.name = (id % 2 != 0 ? "Seed of Item " : "Block Item ") + std::to_string(id);
        item.textureFile = "tiles_page" + std::to_string(id / 256 + 1) + ".hxtex";
        item.textureHash = id * 7919;
        item.textureX = static_cast<uint8_t>(id % 16);
        item.textureY = static_cast<uint8_t>(id / 16 % 16);
        item.rarity = static_cast<uint16_t>(id % 400);
        if (id % 10 == 0)
            item.extraFile = "audio/item_" + std::to_string(id) + ".wav";
        if (id % 50 == 0) {
            item.petName = "Pet " + std::to_string(id);
            item.petAbilityName = "Ability";
        }
        if (id % 20 == 0) {
            item.frameList = "0,1|1,1|2,1|3,1";
            item.visualOptions = "ONPUNCHSTART;op_particle1:12;op_audio:audio/zap.wav";
        }
    }
    return testsupport::ItemsDatImage(records, kLatestItemsDatVersion);
}

// The database of the benchmark's item count, made once per count.
const std::vector<uint8_t>& Database(const benchmark::State& state)
{
    static std::map<int64_t, std::vector<uint8_t>> databases;
    auto made = databases.find(state.range(0));
    if (made == databases.end())
        made = databases.emplace(state.range(0), MakeDatabase(static_cast<int32_t>(state.range(0)))).first;
    return made->second;
}

void BM_ItemDatabaseLoadFromMem(benchmark::State& state)
{
    const std::vector<uint8_t>& blob = Database(state);
    ItemInfoManager items;
    for (auto _ : state) {
        if (!items.LoadFromMem(blob.data(), blob.size()))
            std::abort();
        benchmark::DoNotOptimize(items.GetItem(static_cast<int32_t>(state.range(0)) - 1));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(blob.size()));
}
BENCHMARK(BM_ItemDatabaseLoadFromMem)->Name("ItemDatabaseLoad/ours")->Arg(1000)->Arg(12000)->Unit(benchmark::kMillisecond);

void BM_ItemDatabaseMemcpy(benchmark::State& state) { MemcpyBaseline(state, Database(state)); }
BENCHMARK(BM_ItemDatabaseMemcpy)->Name("ItemDatabaseLoad/peer=memcpy")->Arg(1000)->Arg(12000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
