// Fuzzes what the server hands an avatar: the spawn text (up to the input's first 0 byte) and then
// the rest of the input as avatar state packets of 56 bytes, each followed by a frame of the update
// pass in a small world. Whatever arrives, the avatar's position and speeds stay finite.
#include "fuzz/game/AvatarFuzzHost.h"
#include "avatar/NetAvatar.h"
#include "avatar/NetAvatarSpawn.h"
#include "avatar/NetObjectManager.h"
#include "fuzz/engine/QuietLog.h"
#include "fuzz/game/WorldFuzzSupport.h"
#include "session/ZezuUpdatePacket.h"
#include "world/World.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzAvatarHost host;
    host.map = AvatarFuzzWorld()->GetTileMap();
    SetAvatarHost(&host);
    {
        const uint8_t* end = static_cast<const uint8_t*>(std::memchr(data, 0, size));
        const size_t textSize = end ? static_cast<size_t>(end - data) : size;
        NetObjectManager objects;
        NetAvatar* avatar = SpawnNetAvatar(std::string(reinterpret_cast<const char*>(data), textSize), objects);
        if (avatar) {
            Check(IsFiniteAvatar(*avatar));
            for (size_t offset = textSize + 1; offset + kZezuPacketSize <= size; offset += kZezuPacketSize) {
                ZezuUpdatePacket packet;
                std::memcpy(&packet, data + offset, kZezuPacketSize);
                avatar->ApplyStatePacket(packet);
                host.tick += 16;
                objects.UpdatePass();
                Check(IsFiniteAvatar(*avatar));
            }
        }
        objects.Clear();
    }
    SetAvatarHost(nullptr);
    return 0;
}
