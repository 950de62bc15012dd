// Fuzzes what the server hands an avatar: the spawn text (up to the input's first 0 byte) and then
// the rest of the input as avatar state packets of 56 bytes, each followed by a frame of the update
// pass in a small world. Whatever arrives, the avatar's position and speeds stay finite.
#include "avatar/AvatarHost.h"
#include "avatar/NetAvatar.h"
#include "avatar/NetAvatarSpawn.h"
#include "avatar/NetObjectManager.h"
#include "fuzz/engine/QuietLog.h"
#include "fuzz/game/WorldFuzzSupport.h"
#include "session/ZezuUpdatePacket.h"
#include "tests/support/game/WorldBlobBuilder.h"
#include "world/World.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Clocks that move by the frame, no application, nothing sent or played.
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
    NetObjectManager* GetNetObjects() const override { return nullptr; }
    bool IsModalMenuOpen() const override { return false; }
    bool HasInventoryItem(int32_t) const override { return true; }
    bool IsInDetailedView(const CL_Rect<float>&) const override { return true; }
    void SendStatePacket(const ZezuUpdatePacket&, bool) override {}
    void SendRecord(const ZezuUpdatePacket&) override {}
    void SendTileChangeRequest(const Tile*, int32_t) override {}
    void SendTileActivateRequest(const Tile*) override {}

    uint32_t tick = 100000;
    WorldTileMap* map = nullptr;
};

World* FuzzWorld()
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
        made->LoadFromMem(bytes.data(), bytes.size(), kFormClient);
        return made;
    }();
    return world.get();
}

bool IsFinite(const NetAvatar& avatar)
{
    return std::isfinite(avatar.m_pos.x) && std::isfinite(avatar.m_pos.y) && std::isfinite(avatar.m_speedX) &&
           std::isfinite(avatar.m_speedY);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzAvatarHost host;
    host.map = FuzzWorld()->GetTileMap();
    SetAvatarHost(&host);
    {
        const uint8_t* end = static_cast<const uint8_t*>(std::memchr(data, 0, size));
        const size_t textSize = end ? static_cast<size_t>(end - data) : size;
        NetObjectManager objects;
        NetAvatar* avatar = SpawnNetAvatar(std::string(reinterpret_cast<const char*>(data), textSize), objects);
        if (avatar) {
            Check(IsFinite(*avatar));
            for (size_t offset = textSize + 1; offset + kZezuPacketSize <= size; offset += kZezuPacketSize) {
                ZezuUpdatePacket packet;
                std::memcpy(&packet, data + offset, kZezuPacketSize);
                avatar->ApplyStatePacket(packet);
                host.tick += 16;
                objects.UpdatePass();
                Check(IsFinite(*avatar));
            }
        }
        objects.Clear();
    }
    SetAvatarHost(nullptr);
    return 0;
}
