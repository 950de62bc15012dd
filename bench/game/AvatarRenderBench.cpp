// The avatar renderer drawing 100 dressed avatars into the draw log, one frame per iteration,
// reported as time per avatar. Without an application the textures do not load, so every sprite
// reaches the log without a sheet: the measured work is the draw sequence itself.
#include "avatar/AvatarData.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObjectRegistry.h"
#include "avatar/AvatarRenderer.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "tests/support/avatar/RegistryAvatarLabHost.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/particles/RecordingFrameDrawer.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

constexpr int kDrawnAvatarCount = 100;

// Hat, shirt, pants, feet, face, hand, back, hair and chest; the back item of the last outfit has a
// generic render object.
constexpr std::array<std::array<uint16_t, 9>, 3> kDrawnOutfits = {{
    {120, 130, 140, 150, 0, 160, 0, 170, 0},
    {0, 130, 140, 150, 0, 0, 180, 170, 190},
    {120, 130, 0, 150, 0, 160, 200, 170, 0},
}};

void LoadOutfitItems()
{
    testsupport::ItemsDatBuilder items;
    for (int32_t id : {120, 130, 140, 150, 160, 170, 180, 190, 200}) {
        ItemInfo& item = items.Item(id);
        item.textureFile = "player_clothes.hxtex";
        item.textureX = static_cast<uint8_t>(id / 10 % 8);
        item.bodyPart = id == 200 ? 6 : 0;
    }
    items.Item(200).renderFlags = 0x2;
    items.LoadInto(*GetItemInfoManager());
}

void BM_AvatarRenderDraw(benchmark::State& state)
{
    testsupport::RegistryAvatarLabHost host;
    host.Advance(10000);
    LoadOutfitItems();
    AvatarRenderer* renderer = GetAvatarRenderer();
    testsupport::RecordingFrameDrawer log;
    renderer->SetFrameDrawer(&log);
    std::vector<AvatarRenderData> avatars(kDrawnAvatarCount);
    for (int i = 0; i < kDrawnAvatarCount; ++i) {
        AvatarRenderData& avatar = avatars[static_cast<size_t>(i)];
        AvatarData look;
        look.m_clothing = kDrawnOutfits[static_cast<size_t>(i) % kDrawnOutfits.size()];
        avatar.m_pos = {static_cast<float>(i * 20), 320.0f};
        avatar.m_facingLeft = static_cast<uint8_t>(i % 2);
        avatar.SetFromAvatarData(look);
    }
    for (auto _ : state) {
        log.m_frames.clear();
        host.Advance(16);
        for (AvatarRenderData& avatar : avatars)
            renderer->Render(&avatar, 0.0f, 0.0f, 0, nullptr, true);
        benchmark::DoNotOptimize(log.m_frames.data());
    }
    state.counters["per_avatar"] = benchmark::Counter(static_cast<double>(state.iterations() * kDrawnAvatarCount),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    renderer->SetFrameDrawer(nullptr);
    DestroyAvatarRenderer();
}
BENCHMARK(BM_AvatarRenderDraw)->Name("AvatarRenderDraw/ours")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
