// The networked avatars' test worlds; see NetAvatarWorld.h.
#include "tests/support/avatar/NetAvatarWorld.h"

#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/WorldBlobBuilder.h"
#include "world/TileExtra.h"
#include "world/World.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {

using Items = NetAvatarWorldItems;

// One entry of the map legend: the character in a row, the item it puts in the tile's foreground
// and the flags the tile gets. Doors have no entry, because their tiles also carry an extra.
struct MapCharacter {
    char symbol;
    int32_t item;
    uint16_t flags;
};

// Two characters may share an item and differ in flags alone: '>' and '<' both place kGate, the
// second with 0x20. Each character must appear once, since the lookup runs through the whole table
// and a later match would overwrite an earlier one.
constexpr MapCharacter kMapCharacters[] = {
    {'#', Items::kBlock, 0},    {'-', Items::kPlatform, 0},  {'>', Items::kGate, 0},
    {'<', Items::kGate, 0x20},  {'^', Items::kSpikes, 0},    {'b', Items::kBounce, 0},
    {'p', Items::kPad, 0},      {'s', Items::kSpeedPad, 0},  {'c', Items::kConveyor, 0},
    {'C', Items::kConveyor, 0x20}, {'i', Items::kSlippery, 0}, {'w', Items::kClimbableWall, 0},
    {'k', Items::kCheckpoint, 0}, {'P', Items::kPullTile, 0x40}, {'n', Items::kStepNoticeBlock, 0},
};

// A door's extra in the client form: its type, an empty label and its flags.
RecordBytes DoorExtra() { return RecordBytes().U8(kExtraDoor).Str("").U8(0); }

}  // namespace

void LoadNetAvatarItems()
{
    ItemsDatBuilder items;
    // The count has to lie above the highest id placed below: 3586 + 2 = 3588.
    items.SetCount(Items::kClimbableWall + 2);
    items.Place(0, 0).collisionType = 0;
    items.Place(Items::kBlock, 17).collisionType = 1;
    items.Place(Items::kPlatform, 17).collisionType = 2;
    items.Place(Items::kGate, 17).collisionType = 5;
    items.Place(Items::kSpikes, 6).collisionType = 0;
    items.Place(Items::kBounce, 25).collisionType = 1;
    items.Place(Items::kPad, 7).collisionType = 1;
    items.Place(Items::kSpeedPad, 108).collisionType = 1;
    items.Place(Items::kFist, 0).collisionType = 0;
    items.Place(Items::kConveyor, 60).collisionType = 0;
    items.Place(Items::kSlippery, 29).collisionType = 1;
    items.Place(Items::kDoor, 13).collisionType = 0;
    items.Place(Items::kLabelTool, 1).collisionType = 0;
    items.Place(Items::kCheckpoint, 27).collisionType = 0;
    items.Place(Items::kPortalDoor, 26).collisionType = 0;
    items.Place(Items::kDyedPants, 20).collisionType = 0;
    // The colour record of the pants is the item after them, id 30 + 1 = 31.
    items.Place(Items::kDyedPants + 1, 20).baseColor = Items::kDyedPantsColor;
    ItemInfo& pull = items.Place(Items::kPullTile, 17);
    pull.collisionType = 0;
    pull.effectRange = Items::kPullTileRange;
    items.Place(Items::kSoundingBackground, 22).collisionType = 0;
    items.Place(Items::kStepNoticeBlock, 135).collisionType = 1;
    items.Place(Items::kClimbableWall, 17).collisionType = 1;
    // A fatal assertion leaves only this function, so a caller carries on after a failed load with
    // the failure recorded.
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
}

std::unique_ptr<World> BuildNetAvatarWorld(const std::vector<std::string>& rows)
{
    const int32_t height = static_cast<int32_t>(rows.size());
    // The first row sets the width for all rows, so no row may be shorter. With no rows the size
    // is 0 by 0 and front() is not called.
    const int32_t width = height > 0 ? static_cast<int32_t>(rows.front().size()) : 0;
    WorldBlobBuilder blob(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const char symbol = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            if (symbol == 'd' || symbol == 'o') {
                blob.TileWithExtra(x, y, symbol == 'd' ? Items::kDoor : Items::kPortalDoor, DoorExtra());
                continue;
            }
            // A character without an entry, such as '.', matches nothing, and its tile stays as
            // the builder made it.
            for (const MapCharacter& entry : kMapCharacters) {
                if (entry.symbol == symbol) {
                    blob.Tile(x, y).foreground = static_cast<uint16_t>(entry.item);
                    blob.Tile(x, y).flags = entry.flags;
                }
            }
        }
    }
    auto world = std::make_unique<World>();
    const std::vector<uint8_t> bytes = blob.Build();
    if (!world->LoadFromMem(bytes.data(), bytes.size(), kFormClient)) {
        // ASSERT_ macros return without a value and cannot be used in a function that returns a
        // pointer, so the failure is added by hand and the caller must handle null.
        ADD_FAILURE() << "the test world did not load";
        return nullptr;
    }
    return world;
}

}  // namespace testsupport
