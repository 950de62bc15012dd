// 200 other players' avatars in a world, each given a fresh state packet and then moved one game
// frame (16 ms) by the registry's update pass: receiving, interpolating, replaying the motion flags
// and stepping through the tiles for the half of them in view. The pass includes each avatar's
// render-state update, which AvatarUpdateBench measures alone. Reported as time per avatar.
#include "avatar/AvatarPacketReceiver.h"
#include "avatar/NetAvatar.h"
#include "avatar/NetObjectManager.h"
#include "session/ZezuUpdatePacket.h"
#include "source/particles/ParticleManager.h"
#include "tests/support/avatar/AvatarLabHost.h"
#include "tests/support/avatar/NetAvatarWorld.h"
#include "world/World.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kAvatarCount = 200;
constexpr int kColumns = 100;
constexpr float kGroundTop = 9 * 32.0f;

std::vector<std::string> BenchRows()
{
    std::vector<std::string> rows(9, std::string(kColumns, '.'));
    rows.push_back(std::string(kColumns, '#'));
    rows.push_back(std::string(kColumns, '#'));
    return rows;
}

void BM_RemoteAvatarFrame(benchmark::State& state)
{
    testsupport::AvatarLabHost host;
    host.Advance(10000);
    ParticleManager particles;
    testsupport::LoadNetAvatarItems();
    std::unique_ptr<World> world = testsupport::BuildNetAvatarWorld(BenchRows());
    host.tileMap = world->GetTileMap();
    // The left half of the world is in view.
    host.viewRect = CL_Rect<float>(0, 0, kColumns * 16.0f, 11 * 32.0f);
    NetObjectManager objects;
    host.netObjects = &objects;
    std::vector<NetAvatar*> avatars;
    for (int i = 0; i < kAvatarCount; ++i) {
        auto avatar = std::make_unique<NetAvatar>();
        avatar->SetNetID(i + 2);
        avatar->SetSize(20.0f, 30.0f);
        avatar->m_pos = {static_cast<float>(i % kColumns) * 32.0f, kGroundTop - 30.0f - static_cast<float>(i / kColumns)};
        avatar->AttachReceiver(std::make_unique<AvatarPacketReceiver>());
        avatars.push_back(objects.AddObject(std::move(avatar)));
    }
    float step = 0.0f;
    for (auto _ : state) {
        host.Advance(16);
        step = step >= 30.0f ? 0.0f : step + 3.0f;
        for (NetAvatar* avatar : avatars) {
            ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_AVATAR_STATE);
            packet.netID = avatar->m_netID;
            packet.posX = static_cast<float>((avatar->m_netID - 2) % kColumns) * 32.0f + step;
            packet.posY = kGroundTop - 30.0f;
            packet.speedX = 180.0f;
            packet.flags = AvatarStateFlags::kOnGround | (step == 0.0f ? AvatarStateFlags::kJumped : 0u);
            packet.tileX = -1;
            packet.tileY = -1;
            avatar->ApplyStatePacket(packet);
        }
        objects.UpdatePass();
        benchmark::ClobberMemory();
    }
    objects.Clear();
    state.counters["per_avatar"] = benchmark::Counter(static_cast<double>(state.iterations() * kAvatarCount),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RemoteAvatarFrame)->Name("RemoteAvatarFrame/ours")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
