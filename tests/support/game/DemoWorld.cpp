// The demo content; see DemoWorld.h.
#include "tests/support/game/DemoWorld.h"

#include "tests/support/game/RecordBytes.h"
#include "tools/gamedata/ClothingSheetLayout.h"
#include "tools/gamedata/TileSheetLayout.h"

#include <algorithm>
#include <iterator>

namespace testsupport {

namespace {

constexpr int32_t kSolidCollision = 1;
constexpr int32_t kNoCollision = 0;
constexpr int32_t kBlockType = 17;
constexpr int32_t kBackgroundType = 18;
constexpr int32_t kDoorType = 2;
constexpr int32_t kSignType = 10;
constexpr int32_t kClothingType = 20;
constexpr int32_t kConsumableType = 8;
// The item the inventory's last cell shows, which asks for more room.
constexpr int32_t kBackpackUpgrade = 9412;
constexpr const char* kTileSheet = "tiles_page1.hxtex";
constexpr const char* kClothingSheet = "player_clothes.hxtex";
// A tile's flag for water standing in it.
constexpr uint16_t kWaterFlag = 0x400;
// The sign tile extra's type.
constexpr uint8_t kSignExtra = 2;

// The blocks: their material's 47 connection frames (spread 2) on the tile sheet.
struct DemoBlock {
    int32_t id;
    const char* name;
    TileMaterial material;
    int32_t type;
    int32_t collision;
    uint8_t breakHits;
};
constexpr DemoBlock kDemoBlocks[] = {
    {DemoItems::kDirt, "Dirt", TileMaterial::Dirt, kBlockType, kSolidCollision, 3},
    {DemoItems::kLava, "Lava", TileMaterial::Lava, kBlockType, kSolidCollision, 3},
    {DemoItems::kCave, "Cave Background", TileMaterial::CaveWall, kBackgroundType, kNoCollision, 2},
    {DemoItems::kRock, "Rock", TileMaterial::Rock, kBlockType, kSolidCollision, 4},
    {DemoItems::kSand, "Sand", TileMaterial::Sand, kBlockType, kSolidCollision, 2},
    {DemoItems::kBrick, "Brick", TileMaterial::Brick, kBlockType, kSolidCollision, 5},
    {DemoItems::kWood, "Wooden Planks", TileMaterial::WoodPlanks, kBlockType, kSolidCollision, 3},
    {DemoItems::kIce, "Ice", TileMaterial::Ice, kBlockType, kSolidCollision, 2},
    {DemoItems::kMetal, "Metal Plate", TileMaterial::Metal, kBlockType, kSolidCollision, 6},
    {DemoItems::kGlass, "Glass Pane", TileMaterial::Glass, kBlockType, kSolidCollision, 1},
    {DemoItems::kBackWall, "Wallpaper", TileMaterial::BackWall, kBackgroundType, kNoCollision, 2},
};

// The props: a single cell each (spread 1).
struct DemoProp {
    int32_t id;
    const char* name;
    TileProp prop;
    int32_t type;
    int32_t collision;
};
constexpr DemoProp kDemoProps[] = {
    {DemoItems::kDoor, "Door", TileProp::Door, kDoorType, kNoCollision},
    {DemoItems::kSign, "Sign", TileProp::Sign, kSignType, kNoCollision},
    {DemoItems::kChest, "Treasure Chest", TileProp::Chest, kBlockType, kNoCollision},
    {DemoItems::kLamp, "Lantern", TileProp::Lamp, kBlockType, kNoCollision},
    {DemoItems::kFlowers, "Flowers", TileProp::Flowers, kBlockType, kNoCollision},
    {DemoItems::kMushroom, "Mushroom", TileProp::Mushroom, kBlockType, kNoCollision},
    {DemoItems::kCrate, "Crate", TileProp::Crate, kBlockType, kSolidCollision},
    {DemoItems::kSmallLock, "Small Lock", TileProp::SmallLock, kBlockType, kSolidCollision},
    {DemoItems::kWorldLock, "World Lock", TileProp::WorldLock, kBlockType, kSolidCollision},
    {DemoItems::kToken, "Token", TileProp::Token, kConsumableType, kNoCollision},
};

// The clothes, each in the slot the server's clothing call puts it, with the colour its seed record
// gives (the renderer colours a shirt's sleeves and the legs under trousers by the seed's colour).
struct DemoGarment {
    int32_t id;
    const char* name;
    int32_t slot;
    ClothingCell cell;
    uint32_t seedColor;
};
constexpr DemoGarment kDemoGarments[] = {
    {DemoItems::kShortHair, "Short Hair", 7, kShortBrownHairCell, 0},
    {DemoItems::kLongHair, "Long Hair", 7, kLongBlondeHairCell, 0},
    {DemoItems::kCap, "Red Cap", 0, kRedCapCell, 0},
    {DemoItems::kStrawHat, "Straw Hat", 0, kStrawHatCell, 0},
    {DemoItems::kBlueShirt, "Blue Shirt", 1, kBlueShirtCell, EngineClothColor(kShirtColors[kBlueShirtCell.row])},
    {DemoItems::kRedShirt, "Red Shirt", 1, kRedShirtCell, EngineClothColor(kShirtColors[kRedShirtCell.row])},
    {DemoItems::kGreenShirt, "Green Hoodie", 1, kGreenShirtCell, EngineClothColor(kShirtColors[kGreenShirtCell.row])},
    {DemoItems::kJeans, "Jeans", 2, kJeansCell, EngineClothColor(kTrouserColors[kJeansCell.row])},
    {DemoItems::kBrownTrousers, "Brown Trousers", 2, kBrownTrousersCell,
     EngineClothColor(kTrouserColors[kBrownTrousersCell.row])},
    {DemoItems::kSneakers, "Sneakers", 3, kSneakersCell, 0},
    {DemoItems::kBoots, "Boots", 3, kBootsCell, 0},
    {DemoItems::kHammer, "Hammer", 5, kHammerCell, 0},
    {DemoItems::kBackpack, "Backpack", 6, kBackpackCell, 0},
    {DemoItems::kRainBoots, "Rain Boots", 3, kRainBootsCell, 0},
    {DemoItems::kMagicHat, "Magic Hat", 0, kMagicHatCell, 0},
    {DemoItems::kBareFeetSheet, "Bare Feet", 3, kBareFeetCell, 0},
    {DemoItems::kBareFeetCell, "Bare Feet Cells", 3, kBareFeetCell, 0},
};

// The clothes with looks of their own, which the demo's database holds when it shows them off.
constexpr DemoGarment kShowcaseClothes[] = {
    {DemoItems::kAquaWings, "Aqua Wings", 6, kBackpackCell, 0},
    {DemoItems::kChampionCape, "Champion Cape", 6, kBackpackCell, 0},
    {DemoItems::kSpruceGoose, "Spruce Goose", 5, kHammerCell, 0},
};

ItemInfo& PlaceSheetItem(ItemsDatBuilder& items, int32_t id, int32_t type, const char* name, const char* sheet)
{
    ItemInfo& item = items.Place(id, type);
    item.name = name;
    item.textureFile = sheet;
    return item;
}

// START's pond: its bed a dry step higher at each bank, so that a player in the water climbs out by
// hopping, first onto the step (a stroke in the water lifts less than a jump from dry ground) and
// from there onto the bank.
constexpr int32_t kPondFirstColumn = 15;
constexpr int32_t kPondBed[] = {16, 17, 17, 17, 16};
constexpr int32_t kPondWaterRow = 15;
constexpr int32_t kPondDeepBed = 17;
constexpr int32_t kPondLastColumn = kPondFirstColumn + static_cast<int32_t>(std::size(kPondBed)) - 1;
// START's hill, the first solid row of each column from its left foot, with the cave through it: a
// passage at the flat ground's level under either side's roof, stairs a tile at a time down to the
// lava floor in the middle and up again. Each column's hollow rows run from its ceiling to the row
// above its floor; every stair has three rows of room above it, so that a hop clears the step.
constexpr int32_t kHillFirstColumn = 23;
constexpr int32_t kHill[] = {11, 10, 9, 9, 9, 9, 9, 9, 10, 11};
struct CaveColumn {
    int32_t ceiling;
    int32_t floor;
};
constexpr CaveColumn kCave[] = {{12, 14}, {12, 15}, {13, 16}, {14, 17}, {14, 18},
                                {14, 18}, {14, 17}, {13, 16}, {12, 15}, {12, 14}};
static_assert(std::size(kCave) == std::size(kHill));
constexpr int32_t kHillLastColumn = kHillFirstColumn + static_cast<int32_t>(std::size(kHill)) - 1;
constexpr int32_t kLavaFirstColumn = 27;
constexpr int32_t kLavaLastColumn = 28;

// The world's shape: ground rows, what stands on and in it.
struct Terrain {
    bool start;

    // The first solid row of column x.
    int32_t GroundRow(int32_t x) const
    {
        if (!start)
            return 12 - (x / 10) % 3;
        // Flat by the house and the spawn, a pond, a hill holding a cave, flat again, a rocky rise.
        if (x >= kPondFirstColumn && x <= kPondLastColumn)
            return kPondBed[x - kPondFirstColumn];
        if (x >= kHillFirstColumn && x <= kHillLastColumn)
            return kHill[x - kHillFirstColumn];
        if (x >= 40 && x <= 47)
            return 14 - std::min({x - 39, 48 - x, 3});
        return 14;
    }

    // Inside the hill: the cave's hollow, its floor of rock and lava. The pond's water stands a row
    // below its banks, over the deep bed.
    bool InCave(int32_t x, int32_t y) const
    {
        if (!start || x < kHillFirstColumn || x > kHillLastColumn)
            return false;
        const CaveColumn& column = kCave[x - kHillFirstColumn];
        return y >= column.ceiling && y < column.floor;
    }
    bool InPond(int32_t x, int32_t y) const
    {
        return start && x >= kPondFirstColumn && x <= kPondLastColumn && GroundRow(x) == kPondDeepBed &&
               y >= kPondWaterRow && y < kPondDeepBed;
    }
    // The floor under the cave's column x.
    int32_t CaveFloor(int32_t x) const { return kCave[x - kHillFirstColumn].floor; }
};

uint16_t GroundMaterial(const Terrain& terrain, int32_t x, int32_t y)
{
    const int32_t depth = y - terrain.GroundRow(x);
    if (y >= kDemoWorldHeight - 2)
        return DemoItems::kRock;
    if (!terrain.start)
        return depth < 2 ? DemoItems::kSand : DemoItems::kRock;
    // The pond's banks and bed are sand on rock: a lip of grass belongs only on open earth.
    if (x >= 14 && x <= 20)
        return depth < 2 ? DemoItems::kSand : DemoItems::kRock;
    if (x >= 40 && x <= 47)
        return DemoItems::kRock;
    if (terrain.InCave(x, y - 1) && !terrain.InCave(x, y))
        return x >= kLavaFirstColumn && x <= kLavaLastColumn ? DemoItems::kLava : DemoItems::kRock;
    return depth < 4 + (x * 7) % 3 ? DemoItems::kDirt : DemoItems::kRock;
}

void BuildGround(WorldBlobBuilder& blob, const Terrain& terrain)
{
    for (int32_t x = 0; x < kDemoWorldWidth; ++x) {
        const int32_t ground = terrain.GroundRow(x);
        for (int32_t y = ground; y < kDemoWorldHeight; ++y) {
            WorldBlobBuilder::TileRecord& tile = blob.Tile(x, y);
            // The background starts a row down, so the sky shows round the ground's rounded edges.
            tile.background = y > ground ? DemoItems::kCave : 0;
            if (!terrain.InCave(x, y))
                tile.foreground = GroundMaterial(terrain, x, y);
        }
    }
}

void PlaceSign(WorldBlobBuilder& blob, int32_t x, int32_t y, const std::string& text)
{
    blob.TileWithExtra(x, y, DemoItems::kSign, RecordBytes().U8(kSignExtra).Str(text).I32(-1));
}

// The showcase's buildings and things: a brick house with glass windows, a door each side and a lit room, the
// cave's lantern and mushrooms, the pond, ice on the rocks, flowers, signs and items lying about.
void BuildStartScenery(WorldBlobBuilder& blob, const Terrain& terrain)
{
    for (int32_t y = 9; y < 14; ++y) {
        for (int32_t x = 2; x <= 9; ++x) {
            WorldBlobBuilder::TileRecord& tile = blob.Tile(x, y);
            const bool wall = x == 2 || x == 9;
            if (y == 9)
                tile.foreground = DemoItems::kWood;
            else if (wall)
                tile.foreground = (y == 11 || y == 12) && x == 2 ? DemoItems::kGlass : DemoItems::kBrick;
            else
                tile.background = DemoItems::kBackWall;
        }
    }
    // A door in each wall: the way west runs through the house.
    for (const int32_t x : {2, 9}) {
        blob.Tile(x, 13).foreground = DemoItems::kDoor;
        blob.Tile(x, 13).background = DemoItems::kBackWall;
    }
    blob.Tile(9, 12).foreground = DemoItems::kBrick;
    blob.Tile(4, 13).foreground = DemoItems::kChest;
    blob.Tile(7, 13).foreground = DemoItems::kLamp;
    blob.Tile(6, 12).foreground = DemoItems::kCrate;
    blob.Tile(6, 13).foreground = DemoItems::kCrate;
    for (int32_t x = kHillFirstColumn; x <= kHillLastColumn; ++x) {
        for (int32_t y = 0; y < kDemoWorldHeight; ++y) {
            if (terrain.InCave(x, y))
                blob.Tile(x, y).background = DemoItems::kCave;
        }
    }
    blob.Tile(26, terrain.CaveFloor(26) - 1).foreground = DemoItems::kLamp;
    blob.Tile(30, terrain.CaveFloor(30) - 1).foreground = DemoItems::kMushroom;
    blob.Tile(31, terrain.CaveFloor(31) - 1).foreground = DemoItems::kMushroom;
    for (int32_t x = kPondFirstColumn; x <= kPondLastColumn; ++x) {
        for (int32_t y = 15; y < kDemoWorldHeight; ++y) {
            if (terrain.InPond(x, y))
                blob.Tile(x, y).flags |= kWaterFlag;
        }
    }
    for (int32_t x = 35; x <= 37; ++x)
        blob.Tile(x, 11).foreground = DemoItems::kMetal;
    for (int32_t x = 42; x <= 45; ++x)
        blob.Tile(x, terrain.GroundRow(x) - 1).foreground = DemoItems::kIce;
    for (const int32_t x : {22, 34, 50})
        blob.Tile(x, terrain.GroundRow(x) - 1).foreground = DemoItems::kFlowers;
    blob.Tile(39, 13).foreground = DemoItems::kMushroom;
    PlaceSign(blob, kDemoSpawnColumn, 13, "Welcome to `2START``! Punch blocks, build, and say hi.");
    PlaceSign(blob, 21, terrain.GroundRow(21) - 1, "The pond. Mind your step!");
    // Out of the view at the spawn: a dropped item bobs by the game's clock, whose value when a
    // test's picture of the spawn is drawn depends on how many frames the logon took.
    blob.AddObject({DemoItems::kRock, 2.0f * kDemoTileSize + 8.0f, 13.0f * kDemoTileSize + 12.0f, 3, 0, 1});
    blob.AddObject({DemoItems::kWood, 36.0f * kDemoTileSize + 8.0f, 13.0f * kDemoTileSize + 12.0f, 5, 0, 2});
    blob.AddObject({DemoItems::kGlass, 52.0f * kDemoTileSize + 8.0f, 13.0f * kDemoTileSize + 12.0f, 2, 0, 3});
    blob.LastObjectID(3);
}

void PlaceGarment(ItemsDatBuilder& items, const DemoGarment& garment)
{
    ItemInfo& item = PlaceSheetItem(items, garment.id, kClothingType, garment.name, kClothingSheet);
    item.bodyPart = garment.slot;
    // Cut into cells, so the inventory finds its icon at its own cell.
    item.spreadType = 1;
    item.textureX = static_cast<uint8_t>(garment.cell.column);
    item.textureY = static_cast<uint8_t>(garment.cell.row);
    if (garment.seedColor != 0)
        items.Item(garment.id + 1).baseColor = garment.seedColor;
}

}  // namespace

ItemsDatBuilder BuildDemoItems(DemoLooks looks)
{
    ItemsDatBuilder items;
    // Item 0 is the empty tile. As in every real database it names a sheet, which the renderer
    // looks up for empty tiles too.
    ItemInfo& blank = PlaceSheetItem(items, 0, 0, "Blank", kTileSheet);
    blank.collisionType = kNoCollision;
    for (const DemoBlock& block : kDemoBlocks) {
        ItemInfo& item = PlaceSheetItem(items, block.id, block.type, block.name, kTileSheet);
        const TileBlock& cells = TileBlockOf(block.material);
        item.spreadType = 2;
        item.textureX = static_cast<uint8_t>(cells.cellX);
        item.textureY = static_cast<uint8_t>(cells.cellY);
        item.collisionType = block.collision;
        item.breakHits = block.breakHits;
        item.healTime = kDemoHealSeconds;
    }
    for (const DemoProp& prop : kDemoProps) {
        ItemInfo& item = PlaceSheetItem(items, prop.id, prop.type, prop.name, kTileSheet);
        const TilePropCell& cell = TilePropOf(prop.prop);
        item.spreadType = 1;
        item.textureX = static_cast<uint8_t>(cell.cellX);
        item.textureY = static_cast<uint8_t>(cell.cellY);
        item.collisionType = prop.collision;
        item.breakHits = 2;
        item.healTime = kDemoHealSeconds;
    }
    // The fist is drawn in the inventory and the hand from a cell of its own, as any item.
    ItemInfo& fist = PlaceSheetItem(items, DemoItems::kFist, 0, "Fist", kTileSheet);
    const TilePropCell& fistCell = TilePropOf(TileProp::Fist);
    fist.collisionType = kNoCollision;
    fist.spreadType = 1;
    fist.textureX = static_cast<uint8_t>(fistCell.cellX);
    fist.textureY = static_cast<uint8_t>(fistCell.cellY);
    for (const DemoGarment& garment : kDemoGarments)
        PlaceGarment(items, garment);
    if (looks == DemoLooks::Plain)
        return items;
    for (const DemoGarment& garment : kShowcaseClothes)
        PlaceGarment(items, garment);
    // The inventory's cell that asks for a bigger backpack shows a backpack.
    PlaceGarment(items, {kBackpackUpgrade, "Backpack Upgrade", 6, kBackpackCell, 0});
    // The looks of their own draw from these sheets of the game folder.
    items.Item(DemoItems::kAquaWings).extraFile = "game/wn_quaa.hxtex";
    // The goose is a pet (visual kind 6) that follows its owner's trail (movement kind 0).
    items.Item(DemoItems::kSpruceGoose).visualEffect = 6;
    items.Item(DemoItems::kSpruceGoose).animInterval = 0;
    // The ids between the demo's items name the tile sheet too, as in a real database: the renderer
    // asks for the sheet of whatever id an item's look refers to.
    for (int32_t id = 0; id < items.GetCount(); ++id) {
        if (items.Item(id).textureFile.empty())
            items.Item(id).textureFile = kTileSheet;
    }
    return items;
}

int32_t DemoGroundRow(const std::string& name, int32_t x)
{
    return Terrain{name == "START"}.GroundRow(std::clamp(x, 0, kDemoWorldWidth - 1));
}

float DemoStandingY(const std::string& name, int32_t x)
{
    return static_cast<float>(DemoGroundRow(name, x) * kDemoTileSize - kDemoAvatarHeight);
}

float DemoSpawnY(const std::string& name) { return DemoStandingY(name, kDemoSpawnColumn); }

WorldBlobBuilder NewDemoWorld(const std::string& name)
{
    WorldBlobBuilder blob(kDemoWorldWidth, kDemoWorldHeight);
    blob.Name(name);
    const Terrain terrain{name == "START"};
    BuildGround(blob, terrain);
    if (terrain.start)
        BuildStartScenery(blob, terrain);
    return blob;
}

std::vector<uint8_t> BuildDemoWorld(const std::string& name) { return NewDemoWorld(name).Build(); }

}  // namespace testsupport
