// Fuzzes the functions the server calls on avatars: the input is the argument image of a function-call
// record (its item 0 names the function, items 1-6 are the arguments), delivered to one of two
// avatars in a small world, the local player and another player, followed by a frame of the update
// pass. Whatever the names and arguments, the avatars' positions and speeds stay finite.
#include "avatar/NetAvatar.h"
#include "avatar/AvatarPacketReceiver.h"
#include "avatar/AvatarPacketSender.h"
#include "avatar/NetControllerLocal.h"
#include "avatar/NetObjectManager.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/VariantDB.h"
#include "engine/core/VariantList.h"
#include "fuzz/engine/QuietLog.h"
#include "fuzz/game/AvatarFuzzHost.h"
#include "fuzz/game/WorldFuzzSupport.h"

#include <memory>
#include <string>

namespace {

NetAvatar* AddFuzzAvatar(NetObjectManager& objects, int32_t netID, bool local)
{
    auto avatar = std::make_unique<NetAvatar>();
    avatar->SetNetID(netID);
    avatar->m_userID = netID;
    avatar->m_pos = {40.0f * static_cast<float>(netID), 150.0f};
    avatar->SetSize(20.0f, 30.0f);
    avatar->RegisterServerFunctions();
    if (local) {
        avatar->AttachController(std::make_unique<NetControllerLocal>());
        avatar->AttachSender(std::make_unique<AvatarPacketSender>());
    } else {
        avatar->AttachReceiver(std::make_unique<AvatarPacketReceiver>());
    }
    return objects.AddObject(std::move(avatar));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    VariantList received;
    if (!received.SetFromMemory(data + 1, size - 1, nullptr))
        return 0;
    FuzzAvatarHost host;
    host.map = AvatarFuzzWorld()->GetTileMap();
    SetAvatarHost(&host);
    {
        NetObjectManager objects;
        host.objects = &objects;
        NetAvatar* local = AddFuzzAvatar(objects, 1, true);
        NetAvatar* other = AddFuzzAvatar(objects, 2, false);
        // The first byte picks the addressed avatar.
        NetAvatar* target = (data[0] & 1) != 0 ? other : local;
        VariantList arguments;
        received.CopyTail(&arguments, 1);
        target->GetFunctionComponent()->GetShared()->CallFunctionIfExists(received.Get(0).GetString(), &arguments);
        host.tick += 16;
        objects.UpdatePass();
        Check(IsFiniteAvatar(*local) && IsFiniteAvatar(*other));
        objects.Clear();
        host.objects = nullptr;
    }
    SetAvatarHost(nullptr);
    return 0;
}
