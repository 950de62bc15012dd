// Fuzzes the inventory record of the server. The first byte chooses the big backpack (bit 0); the
// rest is the record. Nothing is read past it, a refused record leaves the inventory as it was, and
// an accepted one is written back (whole, and split into the overflow buffer) without running off
// either buffer, after the inventory's own operations have run over it. Then the record reaches a
// running client in a world as the server sends it (a received message), and the next frame updates
// and draws the HUD's inventory panel with its grid (the software renderer on a small screen).
#include "items/InventoryHost.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "items/PlayerItems.h"

#include "fuzz/game/FuzzApp.h"
#include "fuzz/game/FuzzScreen.h"
#include "fuzz/game/FuzzWorldClient.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/hud/InventoryComponent.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ZezuUpdatePacket.h"
#include "tests/support/game/ItemsDatImage.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"

#include <cstdlib>
#include <vector>

namespace {

class FuzzHost final : public InventoryHost {
public:
    bool IsBigBackpack() const override { return bigBackpack; }
    bool IsTutorialRestricted() const override { return false; }
    bool WorldHasAltFistFlag() const override { return true; }
    bool HasLocalPlayer() const override { return true; }
    bool LocalPlayerHasWorldLockAccess() const override { return false; }
    void UpdatePunchButtonIcon() override {}
    std::string GetInventoryTabFilter() const override { return "Blocks"; }
    std::string GetInventorySearchFilter() const override { return "a"; }

    bool bigBackpack = false;
};

// A database in which small ids cover the types and slots the inventory treats specially, and which
// reaches the alternative fist.
void LoadDatabase()
{
    const int32_t types[] = {0, 1, 2, 19, 20, 44, 64, 107, 112, 129};
    std::vector<ItemInfo> records(kAlternativeFistItem + 1);
    for (int32_t id = 0; id < static_cast<int32_t>(records.size()); ++id) {
        ItemInfo& item = records[static_cast<size_t>(id)];
        item.id = id;
        item.textureFile = kFuzzItemSheet;
        if (id >= 64)
            continue;
        item.type = types[id % 10];
        item.bodyPart = id % 11;
        item.maxAmount = static_cast<uint8_t>(id * 7);
        item.name = "item" + std::to_string(id);
    }
    const std::vector<uint8_t> blob = testsupport::ItemsDatImage(records, kLatestItemsDatVersion);
    if (!GetItemInfoManager()->LoadFromMem(blob.data(), blob.size()))
        std::abort();
}

void Deliver(ZezuPacketType type, const std::vector<uint8_t>& extra) { DeliverFuzzRecord(MakeZezuPacket(type), extra); }

// The client in a small world with its local player, as the connect flow's interface, the server's
// world and its spawn leave it.
void EnterWorld()
{
    GetEntityRoot()->GetEntityByName("GUI")->RemoveEntitiesByNameNow("MainMenu");
    RecreateConsoleLog();
    testsupport::WorldBlobBuilder world(12, 8);
    world.Name("FUZZ");
    for (int32_t x = 0; x < 12; ++x)
        world.Tile(x, 6).foreground = 2;
    Deliver(ZEZU_WORLD_DATA, world.Build());
    SpawnFuzzLocalPlayer();
    Deliver(ZEZU_INVENTORY, {0, 16, 0, 0, 0, 1, 18, 0, 1, 0});
    for (int frame = 0; frame < 3; ++frame)
        RunFuzzFrame(*GetExistingApp());
    // Without the panel the records would never reach the grid.
    if (!GetGameLogic()->GetLocalPlayer() || !GetInventoryComponent())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzScreen();
    StartFuzzApp();
    WriteFuzzItemSheet();
    LoadDatabase();
    EnterWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    FuzzHost host;
    host.bigBackpack = (data[0] & 1) != 0;
    PlayerItems items;
    items.SetHost(&host);
    items.AddItem(2, 5);

    std::vector<uint8_t> record(data + 1, data + size);
    int offset = 0;
    if (!items.Serialize(record.data(), static_cast<int>(record.size()), nullptr, &offset, nullptr, false, false)) {
        if (offset != 0 || items.GetItems().size() != 1 || items.GetItemCount(2) != 5)
            std::abort();
        return 0;
    }
    if (offset > static_cast<int>(record.size()))
        std::abort();

    items.SortItems();
    items.FillEmptyQuickSlots();
    items.GetFilteredItems();
    items.SetWornClothes({1, 2, 3, 4, 5, 6, 7, 8, 9});
    items.AddItem(3, 300);
    items.RemoveItem(4, 2);
    items.AssignQuickSlotForPickup(5);

    int measured = 0;
    items.Serialize(nullptr, 0, nullptr, &measured, nullptr, true, true);
    std::vector<uint8_t> whole(static_cast<size_t>(measured));
    int written = 0;
    if (!items.Serialize(whole.data(), measured, nullptr, &written, nullptr, true, true)) {
        // Only a count the record cannot express is refused.
        if (items.GetItems().size() <= 255)
            std::abort();
    } else if (written != measured) {
        std::abort();
    }
    std::vector<uint8_t> split(static_cast<size_t>(measured));
    std::vector<uint8_t> overflow(kInventoryOverflowBufferSize);
    int splitOffset = 0;
    int overflowOffset = 0;
    items.Serialize(split.data(), measured, overflow.data(), &splitOffset, &overflowOffset, true, false);

    // The same record from the server, shown in the next frame.
    Deliver(ZEZU_INVENTORY, record);
    RunFuzzFrame(*GetExistingApp());
    GetMessageManager()->RemoveAllMessages();
    ClearFuzzConsole();
    return 0;
}
