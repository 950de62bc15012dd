// The demo content; see DemoWorld.h.
#include "tests/support/game/DemoWorld.h"

#include "tests/support/game/WorldBlobBuilder.h"

#include <iterator>
#include <tuple>

namespace testsupport {

namespace {

constexpr int32_t kDemoWorldWidth = 40;
constexpr int32_t kDemoWorldHeight = 24;
constexpr int32_t kDemoGroundRow = 11;
constexpr int32_t kSolidCollision = 1;
constexpr int32_t kNoCollision = 0;
constexpr int32_t kBlockType = 17;
constexpr int32_t kBackgroundType = 18;
constexpr int32_t kClothingType = 20;
constexpr int32_t kFeetSlot = 3;

struct DemoBlock {
    int32_t id;
    int32_t type;
    int32_t spreadType;
    uint8_t cellX;
    uint8_t cellY;
    int32_t collision;
    uint8_t breakHits;
};
constexpr DemoBlock kDemoBlocks[] = {
    {DemoItems::kDirt, kBlockType, 2, 0, 2, kSolidCollision, 3},
    {DemoItems::kLava, kBlockType, 2, 0, 2, kSolidCollision, 3},
    {DemoItems::kCave, kBackgroundType, 1, 1, 0, kNoCollision, 2},
    {DemoItems::kRock, kBlockType, 1, 7, 1, kSolidCollision, 4},
};

}  // namespace

ItemsDatBuilder BuildDemoItems()
{
    ItemsDatBuilder items;
    // Item 0 is the empty tile. As in every real database it names a sheet, which the renderer
    // looks up for empty tiles too.
    ItemInfo& blank = items.Place(0, 0);
    blank.name = "Blank";
    blank.textureFile = "tiles_page1.hxtex";
    blank.collisionType = kNoCollision;
    for (const DemoBlock& block : kDemoBlocks) {
        ItemInfo& item = items.Place(block.id, block.type);
        item.textureFile = "tiles_page1.hxtex";
        item.spreadType = block.spreadType;
        item.textureX = block.cellX;
        item.textureY = block.cellY;
        item.collisionType = block.collision;
        item.breakHits = block.breakHits;
        item.name = block.id == DemoItems::kRock ? "Rock" : block.id == DemoItems::kCave ? "Cave Background" : "Dirt";
    }
    // The fist is drawn in the inventory and the hand from a sheet of its own cells, as any item.
    ItemInfo& fist = items.Place(DemoItems::kFist, 0);
    fist.name = "Fist";
    fist.collisionType = kNoCollision;
    fist.textureFile = "tiles_page1.hxtex";
    fist.spreadType = 1;
    fist.textureX = 2;
    fist.textureY = 0;
    // The feet of every player without shoes, from the clothing sheet's shoe column.
    for (const auto& [id, cellX, cellY] : {std::tuple{DemoItems::kBareFeetSheet, 0, 0}, std::tuple{DemoItems::kBareFeetCell, 4, 2}}) {
        ItemInfo& feet = items.Place(id, kClothingType);
        feet.name = "Bare Feet";
        feet.bodyPart = kFeetSlot;
        feet.collisionType = kNoCollision;
        feet.textureFile = "player_clothes.hxtex";
        feet.textureX = static_cast<uint8_t>(cellX);
        feet.textureY = static_cast<uint8_t>(cellY);
        feet.material = 1;
    }
    return items;
}

std::vector<uint8_t> BuildDemoWorld(const std::string& name)
{
    WorldBlobBuilder blob(kDemoWorldWidth, kDemoWorldHeight);
    blob.Name(name);
    // Each world's ground has its own shape: the start is flat with a hill, others rise in steps.
    const bool start = name == "START";
    for (int32_t x = 0; x < kDemoWorldWidth; ++x) {
        int32_t ground = kDemoGroundRow;
        if (start && x >= 18 && x <= 22)
            ground -= 2;
        if (!start)
            ground -= (x / 8) % 3;
        for (int32_t y = ground; y < kDemoWorldHeight; ++y) {
            blob.Tile(x, y).background = DemoItems::kCave;
            blob.Tile(x, y).foreground = y + 2 >= kDemoWorldHeight ? DemoItems::kRock : DemoItems::kDirt;
        }
    }
    for (int32_t x : {5, 6, 30}) {
        blob.Tile(x, kDemoGroundRow - 1).foreground = DemoItems::kRock;
        blob.Tile(x, kDemoGroundRow - 1).background = DemoItems::kCave;
    }
    return blob.Build();
}

std::vector<uint8_t> BuildDemoInventory()
{
    struct Entry {
        uint16_t id;
        uint8_t count;
    };
    constexpr Entry kStart[] = {{DemoItems::kFist, 1}, {DemoItems::kDirt, 50}, {DemoItems::kRock, 20}};
    constexpr uint32_t kCapacity = 16;
    std::vector<uint8_t> record = {0, kCapacity & 0xFF, 0, 0, 0, static_cast<uint8_t>(std::size(kStart))};
    for (const Entry& entry : kStart) {
        record.push_back(static_cast<uint8_t>(entry.id & 0xFF));
        record.push_back(static_cast<uint8_t>(entry.id >> 8));
        record.push_back(entry.count);
        record.push_back(0);
    }
    return record;
}

}  // namespace testsupport
