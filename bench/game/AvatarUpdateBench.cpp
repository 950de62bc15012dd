// The per-frame update of 200 avatars' render states in typical clothing, one game frame (16 ms)
// per iteration, reported as time per avatar. Each avatar has its networked owner in a loaded world
// with a local player, so the clothing effects run in full.
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "source/particles/ParticleManager.h"
#include "tests/support/avatar/AvatarLabHost.h"
#include "tests/support/avatar/NetAvatarWorld.h"
#include "world/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kAvatarCount = 200;

// Hat, shirt, pants, feet, face, hand, back, hair and chest of plain clothing, varied per avatar.
constexpr std::array<std::array<uint16_t, 9>, 5> kOutfits = {{
    {0, 48, 52, 250, 0, 0, 0, 0, 0},
    {110, 48, 52, 250, 0, 32, 1674, 0, 0},
    {0, 1780, 4946, 1740, 0, 0, 0, 0, 0},
    {5406, 48, 52, 10248, 9250, 3300, 9422, 0, 0},
    {2486, 5264, 52, 8356, 0, 7350, 8914, 6008, 0},
}};

void BM_AvatarRenderUpdate(benchmark::State& state)
{
    testsupport::AvatarLabHost host;
    host.Advance(10000);
    ParticleManager particles;
    std::unique_ptr<World> world = testsupport::BuildNetAvatarWorld(std::vector<std::string>(12, std::string(220, '.')));
    host.tileMap = world->GetTileMap();
    std::vector<std::unique_ptr<NetAvatar>> owners;
    std::vector<AvatarRenderData> avatars(kAvatarCount);
    for (int i = 0; i < kAvatarCount; ++i) {
        AvatarRenderData& avatar = avatars[static_cast<size_t>(i)];
        avatar.m_clothes = kOutfits[static_cast<size_t>(i) % kOutfits.size()];
        owners.push_back(std::make_unique<NetAvatar>());
        NetAvatar& owner = *owners.back();
        std::copy(avatar.m_clothes.begin(), avatar.m_clothes.end(), owner.m_clothes.begin());
        owner.m_pos = {static_cast<float>(i * 20) - 10, 290.0f};
        owner.SetSize(20.0f, 30.0f);
        avatar.m_pNetAvatar = &owner;
        avatar.m_pos = {static_cast<float>(i * 20), 320.0f};
        avatar.m_rect = {avatar.m_pos.x - 10, 290, avatar.m_pos.x + 10, 320};
        avatar.m_velocity = {i % 3 == 0 ? 0.0f : 120.0f, 0.0f};
        avatar.m_animState = i % 2 == 0 ? kAnimStand : kAnimWalk;
    }
    host.localAvatar = owners.front().get();
    for (auto _ : state) {
        host.Advance(16);
        for (AvatarRenderData& avatar : avatars)
            avatar.Update();
        benchmark::ClobberMemory();
    }
    state.counters["per_avatar"] = benchmark::Counter(static_cast<double>(state.iterations() * kAvatarCount),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AvatarRenderUpdate)->Name("AvatarRenderUpdate/ours")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
