// The logon's list of item files to fetch (ItemFileUpdates::Build) for databases of 10,000 to 40,000
// items, each naming a sheet of its own that is not on disk: the list grows with the item count, so
// a case twice the size of another should take about twice its time.
#include "items/ItemInfoManager.h"
#include "session/ItemFileUpdates.h"

#include "tests/support/game/ItemsDatImage.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

void BM_ItemFileList(benchmark::State& state)
{
    const auto itemCount = static_cast<int32_t>(state.range(0));
    std::vector<ItemInfo> records(static_cast<size_t>(itemCount));
    for (int32_t id = 0; id < itemCount; ++id) {
        ItemInfo& item = records[static_cast<size_t>(id)];
        item.id = id;
        item.textureFile = "item_sheet_" + std::to_string(id) + ".hxtex";
        item.textureHash = id + 1;
    }
    const std::vector<uint8_t> blob = testsupport::ItemsDatImage(records, kLatestItemsDatVersion);
    ItemInfoManager items;
    if (!items.LoadFromMem(blob.data(), blob.size()))
        std::abort();
    const auto resolve = [](const std::string& name) { return "/nonexistent-bramblia-folder/" + name; };
    for (auto _ : state) {
        ItemFileUpdates updates;
        updates.Build(items, resolve);
        if (updates.GetTotal() != itemCount)
            std::abort();
        benchmark::DoNotOptimize(updates.GetEntries().data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * itemCount);
}
BENCHMARK(BM_ItemFileList)
    ->Name("ItemFileList/ours")
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
