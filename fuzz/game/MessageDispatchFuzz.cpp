// Fuzzes the dispatch of a received game message inside a running client: the message type, the
// zezu record's validation and dispatch by packet type, and the extra data (function-call lists,
// option bytes) reach the game logic with a world, a local player and another avatar. The world
// holds the tiles the world events switch, light and blow up, so their records reach every branch.
// No input may read outside the message or crash a handler. Half its mutations put an update packet
// record's numbers at the ends of their types (TypeEndMutation.h).
#include "engine/core/MessageManager.h"
#include "fuzz/game/FuzzApp.h"
#include "fuzz/game/TypeEndMutation.h"
#include "fuzz/game/WorldFuzzSupport.h"
#include "source/App.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/World.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <cstring>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// Switches, vents, charged blocks, activatable tiles, the lit tile, flags and eggs, one per column of
// the top row, for records naming tiles (0, 0) to (13, 0).
constexpr uint16_t kEventTileItems[] = {3280, 3284, 3286, 3498, 3558, 3724, 3770, 3772, 1694, 4716, 4742, 1622, 5992, 2};

std::unique_ptr<World> MakeEventWorld()
{
    testsupport::WorldBlobBuilder blob(16, 8);
    for (size_t x = 0; x < std::size(kEventTileItems); ++x)
        blob.Tile(static_cast<int32_t>(x), 0).foreground = kEventTileItems[x];
    auto world = std::make_unique<World>();
    const std::vector<uint8_t> bytes = blob.Build();
    // The builder's blob is a world: a fixture that is none would make every input meaningless.
    if (!world->LoadFromMem(bytes.data(), bytes.size(), kFormClient))
        std::abort();
    return world;
}

void AddAvatar(GameLogicComponent* gameLogic, int32_t netID)
{
    auto avatar = std::make_unique<NetAvatar>();
    avatar->m_netID = netID;
    NetAvatar* added = gameLogic->GetNetObjectManager()->AddObject(std::move(avatar));
    if (netID == 1)
        gameLogic->SetLocalPlayer(added);
}

// A message of type 4: its update packet record's fields, after the type word; the input stays as it is.
ListedFields MessageFields(const uint8_t* data, size_t size)
{
    ListedFields listed;
    constexpr size_t kTypeWord = 4;
    uint32_t type = 0;
    if (size < kTypeWord + sizeof(ZezuUpdatePacket))
        return listed;
    std::memcpy(&type, data, sizeof(type));
    if (type != 4)
        return listed;
    listed.bytes.assign(data, data + size);
    AppendZezuRecordFields(listed, kTypeWord);
    return listed;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    App* app = StartFuzzApp();
    GameLogicComponent* gameLogic = app->GetGameLogic();
    LoadFuzzItems();
    gameLogic->CreateWorld(MakeEventWorld());
    AddAvatar(gameLogic, 1);
    AddAvatar(gameLogic, 2);
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    return MutateTypeEnd(data, size, maxSize, seed, &MessageFields);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    App* app = GetExistingApp();
    // The connection reads a zezu record in place, from an aligned copy as ENet and TCP give it.
    std::vector<uint8_t> message(data, data + size);
    app->GetENetClient()->ReceiveMessage(message.data(), message.size());
    // Calls queued for now run; the rest are dropped so runs stay independent.
    GetMessageManager()->Update();
    GetMessageManager()->RemoveAllMessages();
    return 0;
}
