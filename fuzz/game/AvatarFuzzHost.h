// The avatar fuzzers' stand-in for the world around an avatar: clocks that move only when the fuzzer
// moves them, the tile map and registry it hands in, no application, nothing sent or played; and a
// small world of blocks, made once.
#pragma once

#include "avatar/AvatarHost.h"
#include "avatar/NetAvatar.h"
#include "fuzz/game/WorldFuzzSupport.h"
#include "tests/support/game/WorldBlobBuilder.h"
#include "world/World.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

class FuzzAvatarHost : public AvatarHost {
public:
    uint32_t GetNowTick() const override { return tick; }
    uint32_t GetSystemTick() const override { return tick; }
    uint32_t GetGameTick() const override { return tick; }
    int32_t GetDeltaTickMs() const override { return 16; }
    WorldTileMap* GetTileMap() const override { return map; }
    bool ReadAppSetting(const std::string&, float*) const override { return false; }
    void SendAction(const std::string&) override {}
    void PlayPositionedSound(CL_Vec2<float>, const std::string&) override {}
    NetAvatar* GetLocalPlayer() const override { return nullptr; }
    NetObjectManager* GetNetObjects() const override { return objects; }
    bool IsModalMenuOpen() const override { return false; }
    bool HasInventoryItem(int32_t) const override { return true; }
    bool IsInDetailedView(const CL_Rect<float>&) const override { return true; }
    void SendStatePacket(const ZezuUpdatePacket&, bool) override {}
    void SendRecord(const ZezuUpdatePacket&) override {}
    void SendTileChangeRequest(const Tile*, int32_t) override {}
    void SendTileActivateRequest(const Tile*) override {}

    uint32_t tick = 100000;
    WorldTileMap* map = nullptr;
    NetObjectManager* objects = nullptr;
};

// A 12 x 8 world with a ground row and scattered blocks of the fuzz items.
inline World* AvatarFuzzWorld()
{
    static std::unique_ptr<World> world = [] {
        LoadFuzzItems();
        testsupport::WorldBlobBuilder blob(12, 8);
        for (int32_t x = 0; x < 12; ++x) {
            blob.Tile(x, 7).foreground = static_cast<uint16_t>(2 + x);
            blob.Tile(x, x % 6).foreground = static_cast<uint16_t>(6 + 2 * x);
        }
        auto made = std::make_unique<World>();
        const std::vector<uint8_t> bytes = blob.Build();
        // The builder's blob is a world: a fixture that is none would make every input meaningless.
        if (!made->LoadFromMem(bytes.data(), bytes.size(), kFormClient))
            std::abort();
        return made;
    }();
    return world.get();
}

inline bool IsFiniteAvatar(const NetAvatar& avatar)
{
    return std::isfinite(avatar.m_pos.x) && std::isfinite(avatar.m_pos.y) && std::isfinite(avatar.m_speedX) &&
           std::isfinite(avatar.m_speedY);
}
