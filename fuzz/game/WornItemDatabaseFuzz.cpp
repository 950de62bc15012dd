// Fuzzes what a running client computes from the item database's numbers. The input is an item
// database as the server sends it; once the client has read it, a small world whose tiles, dropped
// objects and robot name the database's first ids is entered, the local player holds every item of
// it, and wears them in turn, nine at a time, as the server's clothing calls put them on; a whole
// frame is updated and drawn after each (the software renderer on a small screen). However the
// records' numbers lie, nothing overflows and the sight stays within what the screen shows. Half
// its mutations put records' numbers at the ends of their types (TypeEndMutation.h).
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"

#include "fuzz/game/FuzzApp.h"
#include "fuzz/game/FuzzScreen.h"
#include "fuzz/game/FuzzWorldClient.h"
#include "fuzz/game/ItemDatabaseFields.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/TileExtra.h"
#include "source/world/WorldRenderer.h"
#include "tests/support/game/RecordBytes.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t kWorldWidth = 12;
constexpr int32_t kWorldHeight = 8;
constexpr int32_t kGroundRow = 6;
// The ids the world's tiles and objects name: the first of a database, which a short input holds.
constexpr int32_t kFirstTileId = 1;
constexpr int32_t kTileIds = 10;
constexpr int32_t kRobotId = 3;
constexpr int32_t kSlots = 9;
// The inventory record's 8-bit count.
constexpr int32_t kMostHeld = 255;
constexpr int32_t kLocalNetID = 1;

std::vector<uint8_t> World()
{
    testsupport::WorldBlobBuilder world(kWorldWidth, kWorldHeight);
    world.Name("FUZZ");
    // The small screen shows the four columns and three rows around the player: the ground under it
    // and the row above its head name other ids than the ground.
    for (int32_t x = 0; x < kWorldWidth; ++x) {
        world.Tile(x, kGroundRow).foreground = static_cast<uint16_t>(kFirstTileId + x % kTileIds);
        world.Tile(x, kGroundRow - 2).foreground = static_cast<uint16_t>(kFirstTileId + (x + 4) % kTileIds);
        for (int32_t y = 0; y < kGroundRow; ++y)
            world.Tile(x, y).background = static_cast<uint16_t>(kFirstTileId + (x + y) % kTileIds);
        world.AddObject({static_cast<uint16_t>(kFirstTileId + x % kTileIds), 32.0f * static_cast<float>(x),
                         32.0f * (kGroundRow - 1), 1, 0, static_cast<uint32_t>(x + 1)});
    }
    testsupport::RecordBytes commands;
    commands.U8(kExtraRobot).U32(2);
    for (const uint32_t command : {4u, 5u})
        commands.U32(command).U8(0).U32(0).U32(0).Str("");
    commands.U32(0).I32(1);
    world.TileWithExtra(2, 2, static_cast<uint16_t>(kRobotId), commands);
    return world.Build();
}

void EnterWorld()
{
    DeliverFuzzRecord(MakeZezuPacket(ZEZU_WORLD_DATA), World());
    SpawnFuzzLocalPlayer();
    if (!GetGameLogic()->GetLocalPlayer())
        std::abort();
}

// Every item of the database but the empty one, one of each.
void HoldEveryItem(int32_t count)
{
    const int32_t held = std::min(count - 1, kMostHeld);
    std::vector<uint8_t> record = {1, kMostHeld, 0, 0, 0, static_cast<uint8_t>(std::max(held, 0))};
    for (int32_t id = 1; id <= held; ++id) {
        record.push_back(static_cast<uint8_t>(id & 0xFF));
        record.push_back(static_cast<uint8_t>(id >> 8));
        record.push_back(1);
        record.push_back(0);
    }
    DeliverFuzzRecord(MakeZezuPacket(ZEZU_INVENTORY), record);
}

// The server's clothing call with the items from `first` on in the nine slots.
void Wear(int32_t first)
{
    VariantList call;
    call.Get(0).SetString("OnSetClothing");
    for (int32_t vector = 0; vector < 3; ++vector) {
        const auto id = [&](int32_t i) { return static_cast<float>(first + vector * 3 + i); };
        call.Get(1 + vector).SetVector3({id(0), id(1), id(2)});
    }
    call.Get(4).SetUint32(0xFFCC99FF);
    call.Get(5).SetVector3({0.0f, 0.0f, 0.0f});
    ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_CALL_FUNCTION);
    packet.netID = kLocalNetID;
    // No delay: the frame that follows wears them.
    packet.value = 0;
    std::vector<uint8_t> image;
    call.AppendImage(image);
    DeliverFuzzRecord(packet, image);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzScreen();
    StartFuzzApp();
    WriteFuzzItemSheet();
    GetEntityRoot()->GetEntityByName("GUI")->RemoveEntitiesByNameNow("MainMenu");
    RecreateConsoleLog();
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    return MutateTypeEnd(data, size, maxSize, seed, &ListItemDatabaseFields);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ItemInfoManager& items = *GetItemInfoManager();
    const uint64_t before = items.GetGeneration();
    ZezuUpdatePacket database = MakeZezuPacket(ZEZU_ITEM_DATABASE);
    database.value = 0;
    DeliverFuzzRecord(database, std::vector<uint8_t>(data, data + size));
    if (items.GetGeneration() == before)
        return 0;

    EnterWorld();
    const int32_t count = items.GetItemCount();
    HoldEveryItem(count);
    for (int32_t first = 1; first == 1 || first < count; first += kSlots) {
        Wear(first);
        RunFuzzFrame(*GetExistingApp());
        const float sight = GetSightRadius();
        if (!(sight >= 0.0f && sight <= 320.0f))
            std::abort();
    }
    GetMessageManager()->RemoveAllMessages();
    ClearFuzzConsole();
    return 0;
}
