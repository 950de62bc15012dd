// Writing and reading the image of a full seven-item VariantList, the form in which every function
// call from the game server arrives.
#include "engine/core/VariantList.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Fills slots 0 to 6 with six kinds of value, two of them strings of different lengths, so the
// image mixes variable-length and fixed-size items.
VariantList MakeFullList()
{
    VariantList list;
    list.Get(0).SetString("OnSpawn");
    list.Get(1).SetString("spawn|avatar\nnetID|12\nuserID|4021\nposXY|1600|2240\nname|player\n");
    list.Get(2).SetFloat(0.75f);
    list.Get(3).SetVector2({1600.0f, 2240.0f});
    list.Get(4).SetUint32(0xFFCC00FFu);
    list.Get(5).SetRect({0.0f, 0.0f, 100.0f, 32.0f});
    list.Get(6).SetInt32(-1);
    return list;
}

void BM_VariantListWriteImage(benchmark::State& state)
{
    const VariantList list = MakeFullList();
    std::vector<uint8_t> image;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so later passes reuse the first one's memory. It
        // also leaves a single image in the vector after the loop, whose size the byte count below
        // relies on.
        image.clear();
        list.AppendImage(image);
        benchmark::DoNotOptimize(image.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(image.size()));
}
BENCHMARK(BM_VariantListWriteImage)->Name("VariantListWriteImage/ours");

void BM_VariantListReadImage(benchmark::State& state)
{
    std::vector<uint8_t> image;
    MakeFullList().AppendImage(image);
    // Declared outside the loop, so from the second pass on each read goes into a list that
    // already holds the same seven items, not into an empty one.
    VariantList list;
    for (auto _ : state) {
        size_t read = 0;
        const bool ok = list.SetFromMemory(image.data(), image.size(), &read);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(image.size()));
}
BENCHMARK(BM_VariantListReadImage)->Name("VariantListReadImage/ours");

}  // namespace

BENCHMARK_MAIN();
